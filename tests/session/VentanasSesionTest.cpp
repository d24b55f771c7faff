/*
 * Opens windows through the main window's actions and checks that each tried action brings up its
 * expected class, with the property value it lists, and shows as checked while that window is
 * open. Registration comes first, then a session whose main window must finish starting before its
 * actions are tried. Modal windows are inspected and rejected from inside their own run. The one
 * that stays open is fetched from the registry and closed by the test, which then waits for it to
 * be gone.
 */
#include "session/RegistraSesion.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/TfRepUsuAge.h"
#include "framework/forms/RegistroVentanas.h"
#include "session/AccionesMain.h"
#include "session/TfAccHistorico.h"
#include "tests/session/SessionSupport.h"
#include "tests/session/SessionTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Holds the result of RegistraCliente for the whole test, beside the class names that must then be
// found in the registry.
struct Registradas {
    core::Registrations registros = RegistraCliente();
    QStringList clases{u"TfRepDefecto"_s, u"TfRepUsuAge"_s, u"TfAccHistorico"_s, u"TfConfiguracionLocal"_s, u"TfManPerfilesAge"_s};
};

} // namespace

TEST(VentanasSesion, TheMainWindowsActionsOpenTheRegisteredWindows)
{
    // The program's registrations first: the session's test dialogs stand in front of its own.
    const Registradas registradas;
    Session s;
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    // Either outcome ends the wait, so a start that exits does not use up the 30 seconds; the next
    // check tells which of the two it was.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    ASSERT_TRUE(s.exits.isEmpty()) << boxes.texts().join(u'|').toStdString();
    for (const QString& clase : registradas.clases)
        EXPECT_TRUE(RegistroVentanas::global().estaRegistrada(clase)) << clase.toStdString();
    // A window nobody registered keeps its action disabled.
    EXPECT_FALSE(w.Acciones().accion(u"acInformes"_s)->isEnabled());

    // The modal windows, each with the properties its action lists.
    struct Case {
        const char* action;
        const char* clase;
        const char* property;
        QVariant value;
    };
    // acInfUsuario and acInfAgencia share one class, so the property value is what tells their
    // windows apart. A null property leaves the value unchecked.
    const Case cases[] = {
        {"acInfDefecto", "TfRepDefecto", nullptr, {}},
        {"acInfUsuario", "TfRepUsuAge", "ModoUsuAge", u"mouaUsuario"_s},
        {"acInfAgencia", "TfRepUsuAge", "ModoUsuAge", u"mouaAgencia"_s},
        {"acAccHistoricoAge", "TfAccHistorico", "TablaSisLiq", QVariant::fromValue<QObject*>(&fcdmConsultas->tbConsSisLiquidaciones)},
        {"acConfiguracionLocal", "TfConfiguracionLocal", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* accion = w.Acciones().accion(QString::fromLatin1(c.action));
        ASSERT_TRUE(accion->isEnabled());
        QString clase;
        QVariant valor;
        bool marcada = false;
        // Set up before ejecuta, because a modal window keeps that call from returning until it is
        // rejected. The findings go to outer variables, as the checks run after the form has
        // closed.
        whenShown<TfFormBase>([&](TfFormBase& form) {
            clase = QString::fromLatin1(form.metaObject()->className());
            if (c.property)
                valor = form.property(c.property);
            marcada = accion->isChecked();
            form.reject();
        });
        EXPECT_TRUE(w.Acciones().ejecuta(QString::fromLatin1(c.action)));
        EXPECT_EQ(clase, QString::fromLatin1(c.clase));
        if (c.property) {
            EXPECT_EQ(valor, c.value);
        }
        EXPECT_TRUE(marcada);
        EXPECT_FALSE(accion->isChecked());
    }
    EXPECT_EQ(fAccHistorico, nullptr);

    // The branch profiles stay open beside the main window, their action checked.
    QAction* perfiles = w.Acciones().accion(u"acPerfilesAge"_s);
    ASSERT_TRUE(perfiles->isEnabled());
    w.Acciones().ejecuta(u"acPerfilesAge"_s);
    TfFormBase* lista = RegistroVentanas::global().instancia(u"TfManPerfilesAge"_s);
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(perfiles->isChecked());
    lista->close();
    // The instance may outlive close() for a moment, so the wait keeps events running until the
    // registry no longer has it.
    EXPECT_TRUE(QTest::qWaitFor([] { return RegistroVentanas::global().instancia(u"TfManPerfilesAge"_s) == nullptr; }, 5000));
    EXPECT_FALSE(perfiles->isChecked());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}
