#include "framework/forms/PaginaFormulario.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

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
