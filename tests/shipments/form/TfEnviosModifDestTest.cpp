/*
 * Shows the dialog with a shipment's kept values and checks that each bound editor displays its
 * field and refuses changes. Two maps hold the expected texts and dates by field name; the seed
 * row is built from the text map, with the dates and the check mark written out by hand. The test
 * loads that shipment into tbEnvios, walks the editors of the dialog's data source inside the
 * modal loop and counts them. At the end the count must match the maps, and the table must be
 * untouched.
 */
#include "shipments/form/TfEnviosModifDest.h"

#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/routines/CargasEnvio.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// A shipment of branch 000001 whose destination was changed: each kept value names its field.
const std::map<QString, QString> tfEnviosModifDestTextos = {
    {u"V_PERS_CONTACTO_ANT"_s, u"Ana Antes"_s},       {u"V_TLF_DES_ANT"_s, u"910000001"_s},      {u"V_CP_DES_ANT"_s, u"28001"_s},
    {u"V_POB_DES_ANT"_s, u"Madrid"_s},                {u"V_DIR_DES_ANT"_s, u"Mayor"_s},          {u"V_TIPO_VIA_DES_ANT"_s, u"CL"_s},
    {u"V_NUM_DES_ANT"_s, u"1"_s},                     {u"V_PISO_DES_ANT"_s, u"1A"_s},            {u"V_COD_TIPO_SERV_ANT"_s, u"24"_s},
    {u"V_PERS_CONTACTO_MOD_DES"_s, u"Mario Mod"_s},   {u"V_TLF_DES_MOD_DES"_s, u"910000002"_s},  {u"V_CP_DES_MOD_DES"_s, u"28002"_s},
    {u"V_POB_DES_MOD_DES"_s, u"Getafe"_s},            {u"V_DIR_DES_MOD_DES"_s, u"Toledo"_s},     {u"V_TIPO_VIA_DES_MOD_DES"_s, u"AV"_s},
    {u"V_NUM_DES_MOD_DES"_s, u"2"_s},                 {u"V_PISO_DES_MOD_DES"_s, u"2B"_s},        {u"V_CP_DES_ORIGINAL"_s, u"28003"_s},
    {u"V_POB_DES_ORIGINAL"_s, u"Leganés"_s},          {u"V_DIR_DES_ORIGINAL"_s, u"Sol"_s},       {u"V_TIPO_VIA_DES_ORIGINAL"_s, u"PZ"_s},
    {u"V_NUM_DES_ORIGINAL"_s, u"3"_s},                {u"V_PISO_DES_ORIGINAL"_s, u"3C"_s},
};
// Made when first asked for: DateTime's epoch is another unit's static.
const std::map<QString, core::DateTime>& tfEnviosModifDestFechas()
{
    // Date entries are compared as whole dates and hour entries by their time alone, so the day
    // 1899-12-30 that the hours carry plays no part. The hours are dereferenced because fromParts
    // does not hand back a plain value, and the parts given here form valid dates.
    static const std::map<QString, core::DateTime> fechas = {
        {u"D_FEC_ENTR_ANT"_s, core::DateTime::fromDate(QDate(2024, 3, 1))},
        {u"D_FEC_ENTR_MOD_DES"_s, core::DateTime::fromDate(QDate(2024, 3, 4))},
        {u"SD_HORA_ENV_INI_ORIGINAL"_s, *core::DateTime::fromParts(1899, 12, 30, 9, 30)},
        {u"SD_HORA_ENV_FIN_ORIGINAL"_s, *core::DateTime::fromParts(1899, 12, 30, 14, 0)},
    };
    return fechas;
}

QString tfEnviosModifDestSeed()
{
    // These dates must agree with the map of dates by hand, since nothing links the two.
    // B_REC_DEL_DES is the check box, which has an entry in neither map.
    QString fila = u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000009\tV_COD_AGE_DES=000001"
                   "\tB_REC_DEL_DES=1\tD_FEC_ENTR_ANT=2024-03-01T00:00:00\tD_FEC_ENTR_MOD_DES=2024-03-04T00:00:00"
                   "\tSD_HORA_ENV_INI_ORIGINAL=1899-12-30T09:30:00\tSD_HORA_ENV_FIN_ORIGINAL=1899-12-30T14:00:00"_s;
    // Each text goes into the seed under its own field name, so a new text field needs an entry in
    // the map and nothing here.
    for (const auto& [campo, valor] : tfEnviosModifDestTextos)
        fila += u'\t' + campo + u'=' + valor;
    return fila + u'\n';
}

} // namespace

TEST(TfEnviosModifDestTest, ShowsTheCurrentShipmentsKeptValuesReadOnly)
{
    OnShipmentServer o(Login::Staff, tfEnviosModifDestSeed());
    ASSERT_TRUE(o.loggedIn);
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    CargasEnvio::AsignaClaveEnvio({u"000001"_s, u"000001"_s, u"0000000009"_s}, envios, false);
    envios.open();
    // Stops here if the key matched no row; otherwise each comparison below would fail without
    // telling why.
    ASSERT_EQ(envios.recordCount(), 1);

    const std::unique_ptr<TfEnviosModifDest> w(TfFormBase::Nuevo<TfEnviosModifDest>());
    w->setNomMenu(u"bbtnEnviosAge"_s);
    // Counts the editors visited, because a loop over an empty list would pass in silence.
    int vistos = 0;
    QTimer::singleShot(0, w.get(), [&, v = w.get()] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        EXPECT_EQ(v->windowTitle(), u"Modificaciones del envío"_s);
        EXPECT_EQ(v->gbValoresAnteriores->title(), u" Valores originales del envío antes de realizarse la primera modificación "_s);
        EXPECT_EQ(v->gbValoresModDes->title(), u" Valores de la última modificación de destinatario del envío "_s);
        EXPECT_EQ(v->gbValoresDireccionOriginal->title(),
                  u" Valores originales del envío antes de meter actuación requiere dirección destino "_s);
        EXPECT_EQ(v->gbValoresHorarioOriginal->title(),
                  u" Valores originales del envío antes de meter actuación requiere horario concertado "_s);
        // Walks what is linked to the data source and not a list of names, so an editor added to
        // the dialog is checked as soon as it is bound.
        for (widgets::Editor* editor : v->dsEnvios->editors()) {
            const QString campo = editor->dataLink()->fieldName();
            SCOPED_TRACE(campo.toStdString());
            EXPECT_EQ(editor->dataLink()->table(), &envios);
            // The cast goes from the editor interface to the widget side of the same object, as
            // isEnabled belongs to QWidget.
            EXPECT_FALSE(dynamic_cast<QWidget*>(editor)->isEnabled()) << "shown, not edited";
            ++vistos;
            if (auto* texto = dynamic_cast<widgets::TextEdit*>(editor)) {
                // at throws when the field is not in the map, so an editor bound to an unexpected
                // field cannot pass unnoticed.
                EXPECT_EQ(texto->text(), tfEnviosModifDestTextos.at(campo));
                QTest::keyClicks(texto, u"x"_s);
                EXPECT_EQ(texto->text(), tfEnviosModifDestTextos.at(campo)) << "typing changes nothing";
            } else if (auto* fecha = dynamic_cast<widgets::DateEdit*>(editor)) {
                EXPECT_EQ(fecha->date(), tfEnviosModifDestFechas().at(campo));
            } else if (auto* hora = dynamic_cast<widgets::TimeEdit*>(editor)) {
                // Only the time of day is compared: 09:30 for the start and 14:00 for the end.
                EXPECT_EQ(hora->value().time(), tfEnviosModifDestFechas().at(campo).time());
            } else if (auto* marca = dynamic_cast<widgets::CheckBox*>(editor)) {
                EXPECT_EQ(campo, u"B_REC_DEL_DES"_s);
                EXPECT_TRUE(marca->isChecked());
                // The box starts checked, so a click that got through would clear it.
                QTest::mouseClick(marca, Qt::LeftButton);
                EXPECT_TRUE(marca->isChecked());
            } else {
                // An editor of a new kind fails here, so it cannot be counted without its value
                // being compared.
                ADD_FAILURE() << "an editor of another kind";
            }
        }
        EXPECT_EQ(v->AyudaTeclado(v->bCerrar), u"[Intro, Esc] Cerrar"_s);
        v->bCerrar->setFocus(Qt::OtherFocusReason);
        // Return on the focused close button ends the modal loop, and the dialog answers Rejected
        // because there is nothing to accept.
        QTest::keyClick(v->bCerrar, Qt::Key_Return);
    });
    EXPECT_EQ(w->exec(), QDialog::Rejected);
    // 23 texts, 4 dates and hours and the one check box make 28. An expected field without an
    // editor lowers the count, and a field shown twice raises it.
    EXPECT_EQ(vistos, int(tfEnviosModifDestTextos.size() + tfEnviosModifDestFechas().size()) + 1);
    // Neither the typing nor the click may have put the shipment row into edit.
    EXPECT_EQ(envios.state(), MemTable::State::Browse);
    EXPECT_FALSE(envios.hasChanges());
    EXPECT_EQ(envios.value(u"V_CP_DES_ANT"_s).toString(), u"28001"_s);
}
