/*
 * Opens the read-only viewer on a one-row table and checks what it builds from an
 * EntidadModificaciones description. The description names the groups, the columns with their
 * labels, the check boxes and the key help, and a callback hands over the table. The test fills
 * that table first, shows the window, compares the controls with the row, then closes it and
 * checks that the row is unchanged.
 */
#include "framework/forms/TfModifDestBase.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

// The viewer over a second kind of record, on a local table of one row: its editors are named after
// their columns, show the row's values read-only and carry the entity's key help.
TEST(TfModifDestBaseTest, ShowsTheEntitysGroupsOfTheRecordReadOnly)
{
    MemTable tabla;
    tabla.setFields(dataset::FieldDefParser::parse(u"V_CP_ORI_ORIGINAL t10; D_FEC_REC_MOD_ORI dt; SD_HORA_INI_ORI dt; B_MARCA b"_s));
    // Fetching is turned off before open, because the row comes from the append below.
    tabla.setFetchEnabled(false);
    tabla.open();
    tabla.append();
    tabla.setValue(u"V_CP_ORI_ORIGINAL"_s, u"28001"_s);
    tabla.setValue(u"D_FEC_REC_MOD_ORI"_s, core::DateTime::fromDate(QDate(2024, 3, 1)));
    // The time column holds a full date and time; only the 9:30 part matters here, as the time
    // editor is compared through value().time().
    tabla.setValue(u"SD_HORA_INI_ORI"_s, *core::DateTime::fromParts(1899, 12, 30, 9, 30));
    tabla.setValue(u"B_MARCA"_s, true);
    tabla.post();

    // The callback captures tabla by reference, so the table has to outlive the window. Declaring
    // it first ensures that, since locals are destroyed in reverse order.
    const std::unique_ptr<TfModifDestBase> w(TfFormBase::Nuevo<TfModifDestBase>(EntidadModificaciones{
        u"Modificaciones de la cosa"_s,
        u"dsCosas"_s,
        {{u"gbOriginales"_s, u" Valores originales "_s, {{u"V_CP_ORI_ORIGINAL"_s, u"C.P."_s}, {u"D_FEC_REC_MOD_ORI"_s, u"Fecha"_s}}},
         {u"gbHorario"_s, u" Horario "_s, {{u"SD_HORA_INI_ORI"_s, u"Mañana"_s}}}},
        {{u"chbdbMarca"_s, u"Marcada"_s, u"B_MARCA"_s}},
        u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s,
        [&tabla] { return &tabla; }}));
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Modificaciones de la cosa"_s);
    EXPECT_EQ(w->FuenteDatos()->objectName(), u"dsCosas"_s);
    ASSERT_EQ(w->Grupos().size(), 2u);
    EXPECT_EQ(w->Grupos()[0]->objectName() + u'|' + w->Grupos()[0]->title(), u"gbOriginales| Valores originales "_s);
    EXPECT_EQ(w->Grupos()[1]->objectName() + u'|' + w->Grupos()[1]->title(), u"gbHorario| Horario "_s);

    // The column prefix tells the editor: V_ gives a TextEdit, D_ a DateEdit and SD_ a TimeEdit,
    // although the last two are both dt. The rest of the name loses its underscores and goes to
    // mixed case, so V_CP_ORI_ORIGINAL becomes CpOriOriginal, behind cdbe for the editor and lb
    // for the label.
    auto* cp = w->findChild<widgets::TextEdit*>(u"cdbeCpOriOriginal"_s);
    auto* fecha = w->findChild<widgets::DateEdit*>(u"cdbdeFecRecModOri"_s);
    auto* hora = w->findChild<widgets::TimeEdit*>(u"cdbteHoraIniOri"_s);
    ASSERT_TRUE(cp && fecha && hora);
    ASSERT_EQ(w->Marcas().size(), 1u);
    widgets::CheckBox* marca = w->Marcas()[0];
    EXPECT_EQ(marca->objectName() + u'|' + marca->text(), u"chbdbMarca|Marcada"_s);
    EXPECT_EQ(w->findChild<QLabel*>(u"lbCpOriOriginal"_s)->text(), u"C.P."_s);
    EXPECT_EQ(cp->text(), u"28001"_s);
    EXPECT_EQ(fecha->date(), core::DateTime::fromDate(QDate(2024, 3, 1)));
    EXPECT_EQ(hora->value().time(), QTime(9, 30));
    EXPECT_TRUE(marca->isChecked());
    for (QWidget* control : std::initializer_list<QWidget*>{cp, fecha, hora, marca}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->isEnabled());
        EXPECT_EQ(w->AyudaTeclado(control), u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    }
    EXPECT_EQ(w->AyudaTeclado(w->bCerrar), u"[Intro, Esc] Cerrar"_s);
    w->bCerrar->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(tabla.state(), MemTable::State::Browse);
    EXPECT_EQ(tabla.value(u"V_CP_ORI_ORIGINAL"_s).toString(), u"28001"_s);
}
