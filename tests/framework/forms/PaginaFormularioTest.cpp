#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QDateTime>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <memory>
#include <utility>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// A page hidden by its rules stays out of reach of its Alt letter, also after a switch of the form
// enabled every tab again (which gives a hidden tab its mnemonic back); a visible page answers its own.
TEST(PaginaFormulario, AHiddenPagesAltLetterShowsNothingEvenAfterItsTabIsEnabledAgain)
{
    QTabWidget paginas;
    auto* primera = new PaginaFormulario(u"tsRecogida"_s, u"&Recogida"_s, &paginas);
    auto* oculta = new PaginaFormulario(u"tsCargos"_s, u"&Cargos"_s, &paginas);
    auto* visible = new PaginaFormulario(u"tsMensajes"_s, u"&Mensajes"_s, &paginas);
    for (PaginaFormulario* p : {primera, oculta, visible})
        p->AnadeA(paginas);
    auto* campo = new QLineEdit(primera);
    oculta->setVisibleEnPaginas(false);
    paginas.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&paginas));
    for (const bool habilitada : {false, true}) {
        SCOPED_TRACE(habilitada ? "enabled again" : "as hidden");
        paginas.setCurrentWidget(primera);
        paginas.setTabEnabled(paginas.indexOf(oculta), habilitada);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(paginas.currentWidget(), primera);
        QTest::keyClick(campo, Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(paginas.currentWidget(), visible);
    }
}

// A page's grid opens with columns that show a whole date and time, a short code and its caption,
// while a long text stays within a readable width.
TEST(PaginaFormulario, AGridsColumnsShowAWholeDateTimeAndTheirCaptions)
{
    dataset::MemTable tabla;
    tabla.addField(dataset::Field(u"D_FEC_HORA_ALTA"_s, dataset::FieldType::DateTime));
    tabla.addField(dataset::Field(u"V_COD_TIPO_INC"_s, dataset::FieldType::String, 3));
    tabla.addField(dataset::Field(u"B_RESUELTA"_s, dataset::FieldType::Boolean));
    tabla.addField(dataset::Field(u"V_OBS"_s, dataset::FieldType::String, 250));
    tabla.open();
    tabla.append();
    tabla.setValue(u"D_FEC_HORA_ALTA"_s, core::DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 20), QTime(10, 48, 58))));
    tabla.setValue(u"V_COD_TIPO_INC"_s, u"AUS"_s);
    tabla.setValue(u"B_RESUELTA"_s, true);
    tabla.setValue(u"V_OBS"_s, QString(250, u'n'));
    tabla.post();
    std::unique_ptr<widgets::Grid> rejilla(PaginaFormulario::NuevaRejilla(
        nullptr, u"grdIncidencias"_s, tabla, u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_COD_TIPO_INC:Tipo;B_RESUELTA:Resuelta;V_OBS:Observaciones"_s));
    rejilla->resize(1200, 300);
    rejilla->show();
    auto* vista = qobject_cast<widgets::GridTableView*>(rejilla->levels().first()->view());
    ASSERT_NE(vista, nullptr);
    vista->setIndicatorVisible(true);
    const QFontMetrics fm(vista->font());
    for (widgets::GridColumn* c : vista->columns()) {
        SCOPED_TRACE(c->caption().toStdString());
        EXPECT_GT(c->width(), fm.horizontalAdvance(c->caption()));
        // The first column shares its room with the row indicator.
        const int indicador = c == vista->columns().first() ? vista->site()->indentation() : 0;
        if (c->fieldName() != u"V_OBS"_s && c->fieldName() != u"B_RESUELTA"_s) {
            EXPECT_GT(c->width() - indicador, fm.horizontalAdvance(vista->cellText(0, c)));
        }
    }
    EXPECT_LT(vista->columnByField(u"V_OBS"_s)->width(), 400);
}

// The arrows of the tab bar pass over a hidden page, as over a disabled one, and stop at the last
// page shown.
TEST(PaginaFormulario, TheTabBarsArrowsPassOverAHiddenPage)
{
    QTabWidget paginas;
    QList<PaginaFormulario*> p;
    for (const auto& [nombre, caption] : {std::pair{u"tsRecogida"_s, u"&Recogida"_s}, std::pair{u"tsEstados"_s, u"&Estados"_s},
                                          std::pair{u"tsCargos"_s, u"&Cargos"_s}, std::pair{u"tsIntervencionesAC"_s, u"Intervenciones AC"_s},
                                          std::pair{u"tsMensajes"_s, u"&Mensajes"_s}}) {
        p.append(new PaginaFormulario(nombre, caption, &paginas));
        p.last()->AnadeA(paginas);
    }
    p[1]->setVisibleEnPaginas(false);
    paginas.setTabEnabled(2, false);
    p[3]->setVisibleEnPaginas(false);
    paginas.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&paginas));
    QTabBar* barra = paginas.tabBar();
    barra->setFocus();
    QStringList vistas;
    for (const Qt::Key tecla : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
        QTest::keyClick(barra, tecla);
        vistas.append(paginas.currentWidget()->objectName());
    }
    EXPECT_EQ(vistas.join(u',').toStdString(), "tsMensajes,tsMensajes,tsRecogida,tsRecogida");
}
