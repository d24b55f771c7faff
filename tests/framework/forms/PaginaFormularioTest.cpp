#include "framework/forms/PaginaFormulario.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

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
