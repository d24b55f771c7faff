/*
 * Checks the object that ties a window's buttons and actions, found by object name, to the
 * commands they run. A command can be reached by a click, by a trigger or by pulsa, and the tests
 * count its runs to show that each way obeys the same conditions. A command may also depend on
 * window classes, and then its control cannot be enabled until they are registered. The last tests
 * cover the check that a table has a current row and the number that stands for a letter.
 */
#include "framework/forms/ComandosFormulario.h"

#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ComandosFormulario, ACommandRunsOnlyWhileItsButtonIsVisibleAndEnabled)
{
    QWidget ventana;
    auto* boton = new QPushButton(u"Nuevo"_s, &ventana);
    // This name is the key that pulsa, disponible and reemplaza take.
    boton->setObjectName(u"bNuevo"_s);
    auto* accion = new QAction(u"Grabar"_s, &ventana);
    accion->setObjectName(u"tbtnGrabar"_s);
    ComandosFormulario comandos(&ventana);
    int nuevos = 0, grabados = 0;
    comandos.registra(boton, [&] { ++nuevos; });
    comandos.registra(accion, [&] { ++grabados; });

    EXPECT_TRUE(comandos.pulsa(u"bNuevo"_s));
    boton->click();
    accion->trigger();
    // pulsa and the click ran the button's command once each, which gives 2.
    EXPECT_EQ(nuevos, 2);
    EXPECT_EQ(grabados, 1);

    // A button on a page that is not showing is still visible: only its own state counts.
    ventana.hide();
    EXPECT_TRUE(comandos.disponible(u"bNuevo"_s));
    // In Qt a disabled parent makes isEnabled() of its children false, so that call alone would
    // give the wrong answer for the button here.
    ventana.setEnabled(false);
    EXPECT_TRUE(comandos.disponible(u"bNuevo"_s)) << "its window's state is not the button's";
    ventana.setEnabled(true);

    boton->setEnabled(false);
    accion->setVisible(false);
    EXPECT_FALSE(comandos.pulsa(u"bNuevo"_s));
    EXPECT_FALSE(comandos.pulsa(u"tbtnGrabar"_s));
    // Hidden before it is enabled again, so that being hidden is the only reason left for the
    // refusal.
    boton->hide();
    boton->setEnabled(true);
    EXPECT_FALSE(comandos.pulsa(u"bNuevo"_s)) << "hidden";
    EXPECT_FALSE(comandos.pulsa(u"bOtro"_s)) << "no such button";
    EXPECT_EQ(nuevos, 2);
    EXPECT_EQ(grabados, 1);

    boton->show();
    // The new command takes the place of the old one: 2 + 10 gives 12, where running both would
    // give 13.
    comandos.reemplaza(u"bNuevo"_s, [&] { nuevos += 10; });
    EXPECT_TRUE(comandos.pulsa(u"bNuevo"_s));
    EXPECT_EQ(nuevos, 12);
}

// Whatever enables them, a button and an action whose command opens a window nobody registered
// stay disabled and run nothing; once the window's class is registered the next enabling holds.
TEST(ComandosFormulario, ACommandWhoseWindowIsNotRegisteredIsDisabled)
{
    QWidget ventana;
    auto* boton = new QPushButton(u"Ver"_s, &ventana);
    boton->setObjectName(u"bVer"_s);
    auto* accion = new QAction(u"Abrir"_s, &ventana);
    accion->setObjectName(u"tbtnAbrir"_s);
    auto* otra = new QAction(u"Refrescar"_s, &ventana);
    otra->setObjectName(u"tbtnRefrescar"_s);
    ComandosFormulario comandos(&ventana);
    int corridas = 0;
    for (QAction* a : {accion, otra})
        comandos.registra(a, [&] { ++corridas; });
    comandos.registra(boton, [&] { ++corridas; });
    comandos.abreVentana(u"bVer"_s, u"TfPruebaVer"_s);
    comandos.abreVentana(u"tbtnAbrir"_s, u"TfPruebaVer"_s);
    // A second window for the same action is added to the first, and the action needs both.
    comandos.abreVentana(u"tbtnAbrir"_s, u"TfPruebaAbrir"_s);

    // The second round repeats the checks after an attempt to enable the controls, to show that
    // the attempt left nothing behind.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        EXPECT_FALSE(boton->isEnabled());
        EXPECT_FALSE(accion->isEnabled());
        boton->setEnabled(true);
        accion->setEnabled(true);
        EXPECT_FALSE(boton->isEnabled()) << "a rule enabling it does not override the missing window";
        EXPECT_FALSE(accion->isEnabled());
        boton->click();
        accion->trigger();
        EXPECT_FALSE(comandos.pulsa(u"bVer"_s));
        EXPECT_FALSE(comandos.pulsa(u"tbtnAbrir"_s));
        EXPECT_EQ(corridas, 0);
    }
    EXPECT_TRUE(comandos.pulsa(u"tbtnRefrescar"_s)) << "a command that opens no window is not touched";
    EXPECT_TRUE(comandos.ventanasRegistradas(u"tbtnRefrescar"_s));

    // The registration lasts as long as this object, here to the end of the test.
    const core::Registration ver =
        RegistroVentanas::global().registra(u"TfPruebaVer"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
    // The earlier attempts to enable the controls did not hold, so they are enabled again now that
    // the class is known.
    boton->setEnabled(true);
    accion->setEnabled(true);
    EXPECT_TRUE(boton->isEnabled());
    EXPECT_FALSE(accion->isEnabled()) << "its second window is still missing";
    EXPECT_TRUE(comandos.pulsa(u"bVer"_s));
    {
        // Held only inside this block. On leaving it the class is no longer registered, and the
        // action's command is refused again although it ran a moment before.
        const core::Registration abrir =
            RegistroVentanas::global().registra(u"TfPruebaAbrir"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
        accion->setEnabled(true);
        EXPECT_TRUE(accion->isEnabled());
        EXPECT_TRUE(comandos.pulsa(u"tbtnAbrir"_s));
    }
    EXPECT_FALSE(comandos.pulsa(u"tbtnAbrir"_s)) << "its window went with its folder";
    // One run each for tbtnRefrescar, bVer and tbtnAbrir; the refused attempts added none.
    EXPECT_EQ(corridas, 3);
}

TEST(ComandosFormulario, TheCommonOpeningNeedsACurrentRow)
{
    QWidget ventana;
    auto* foco = new QLineEdit(&ventana);
    // The same table goes through three states: closed, open without rows, and open with one row.
    // Only the last one lets the command go on.
    dataset::MemTable tabla;
    tabla.setFields(dataset::FieldDefParser::parse(u"I_ID i K"_s));
    tabla.setFetchEnabled(false);
    EXPECT_FALSE(ComandosFormulario::PreparaComando(foco, tabla)) << "closed";
    tabla.open();
    EXPECT_FALSE(ComandosFormulario::PreparaComando(foco, tabla)) << "empty";
    tabla.insertRows({{{u"I_ID"_s, 1}}}, false);
    EXPECT_TRUE(ComandosFormulario::PreparaComando(foco, tabla));
}

TEST(AbridorAuxiliares, TheCollectionKindOfALetter)
{
    // The text has to be exactly one of the capital letters R, P, A or C. Lower case, two letters
    // or empty text give no value, which is different from the 0 of R.
    const std::pair<const char*, std::optional<int>> casos[] = {{"R", 0}, {"P", 1}, {"A", 2}, {"C", 3}, {"X", std::nullopt},
                                                                 {"", std::nullopt}, {"RP", std::nullopt}, {"r", std::nullopt}};
    for (const auto& [letra, tipo] : casos)
        EXPECT_EQ(TipoAuxiliar(QString::fromLatin1(letra)), tipo) << letra;
    AbreAuxiliares(u"000001"_s, u"000001"_s, u"0000001001"_s, u"R"_s, true); // nothing registered: nothing happens
}
