/*
 * Drives the session's alert check through a real main window and a demo server, with the test
 * calling the timer's handler itself instead of waiting for it. The fixture logs in, and a tick
 * starts a check that ends in notices, which the helpers find among the application's top-level
 * windows. The tests cover when a check runs or is skipped, which action a notice carries and when
 * the timer is armed. Notices are separate windows that outlast the call that made them, so they
 * are closed between steps and drained before the main window goes.
 */
#include "session/AlertasSesion.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/TfgorbAviso.h"
#include "platform/remoting/BinMessage.h"
#include "session/TfReconexion.h"
#include "tests/session/SessionSupport.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// The demo with "TAlertas" at 300 seconds, logged in; the alerts timer driven by the test.
struct OnAlerts {
    OnAlerts() : s(Session::seeded(u"row\tCONS_VAR_GEN\tV_NOM=TAlertas\tV_VALOR=300\n"_s)), w(s.mainWindow())
    {
        w.show();
        // An exit also ends the wait, so a failed start does not cost the full 30 seconds; the
        // wait then passes, and a test that needs the login has to look at the exits itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    }
    ~OnAlerts()
    {
        // A notice closed while it still grows goes only once it has grown: wait for it, so that
        // none outlives the test.
        // Every notice, also one a late check has made but not yet shown, so that none outlives the test.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                // The wait ends only on a pass that finds no notice at all. One that is still
                // there is closed again on the next pass.
                bool alguno = false;
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* aviso = qobject_cast<TfgorbAviso*>(widget)) {
                        aviso->close();
                        alguno = true;
                    }
                // Runs the pending deletions now, so that notices already released are gone from
                // the top-level widgets when the next pass looks.
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !alguno;
            },
            10000));
        w.Alertas()->tiAlertas->stop();
        // The Yes is queued before the close, so that a question asked while closing finds its
        // answer waiting.
        boxes.queue(QMessageBox::Yes);
        w.close();
    }

    // One tick, and the check it started run to its end.
    void tick()
    {
        w.Alertas()->tiAlertasTimer();
        // The check runs apart from the handler, so its notices and server calls can be read only
        // after this wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Alertas()->HiloActivo(); }, 30000));
    }
    static QList<TfgorbAviso*> avisos()
    {
        QList<TfgorbAviso*> out;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Hidden notices are left out, unlike in the destructor, which has to find those too.
            if (auto* aviso = qobject_cast<TfgorbAviso*>(widget); aviso && aviso->isVisible())
                out.append(aviso);
        }
        return out;
    }
    static QStringList textos()
    {
        QStringList out;
        for (const TfgorbAviso* a : avisos())
            out.append(a->Texto);
        // The order of the top-level widgets is not fixed, so the texts are sorted; expected lists
        // must be written in sorted order.
        out.sort();
        return out;
    }
    static void cierraAvisos()
    {
        for (TfgorbAviso* a : avisos())
            a->close();
    }

    // The session comes first because the window reference is taken from it, and members are
    // initialised in this order.
    Session s;
    TfMainClient& w;
    MessageBoxRecorder boxes;
};

const QString IntervencionesDestino = u"Intervenciones destino:\n0 solicitadas\n2 en gestión\n0 finalizadas"_s;
const QString ActuacionesEnvios = u"Tiene 3 actuaciones sin resolver de incidencias en envíos"_s;

} // namespace

TEST(AlertasSesion, TheCheckLogsInOnItsOwnChannelAndShowsOneNoticePerKind)
{
    OnAlerts o;
    ASSERT_TRUE(o.s.exits.isEmpty());
    AlertasSesion& a = *o.w.Alertas();
    const std::array<bool, 11> all = a.Interruptores();
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](bool on) { return on; })) << "a branch user's defaults";
    EXPECT_TRUE(a.tiAlertas->isActive());
    EXPECT_EQ(a.tiAlertas->interval(), 300000);

    // Sixteen counters. The first, 3, gives the notice of 3 actuaciones; the eighth, 2, gives the
    // "2 en gestión" line, whose notice also prints its zero lines.
    o.s.server.control(u"alerts 3 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0"_s);
    o.s.server.clearCallLog();
    o.tick();
    EXPECT_TRUE(a.tiAlertas->isActive());
    EXPECT_EQ(OnAlerts::textos(), (QStringList{IntervencionesDestino, ActuacionesEnvios}));

    const QList<testsupport::VeldaServer::CallLogEntry> log = o.s.server.callLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].method, u"LoginSimple"_s);
    EXPECT_EQ(log[1].method, u"CompruebaAlertas"_s);
    // Both calls share one client id, which differs from the main message's, so the check has a
    // login of its own.
    EXPECT_EQ(log[0].clientId, log[1].clientId);
    EXPECT_NE(log[0].clientId, o.s.modulo->Message->clientId()) << "not the main message";

    // The same texts on screen are not shown twice.
    o.tick();
    EXPECT_EQ(OnAlerts::avisos().size(), 2);

    // No check while the reconnection window is open.
    {
        const std::unique_ptr<TfReconexion> reconexion(new TfReconexion);
        o.s.server.clearCallLog();
        // The handler is called directly, without the wait of a tick: no check may have started by
        // the time it returns, and the timer must stay armed for a later try.
        a.tiAlertasTimer();
        EXPECT_FALSE(a.HiloActivo());
        EXPECT_TRUE(a.tiAlertas->isActive());
    }
    EXPECT_TRUE(o.s.calls().isEmpty());

    // An error code shows nothing.
    OnAlerts::cierraAvisos();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The counters are those that gave two notices before; only the added 7 differs, so it alone
    // keeps the screen empty.
    o.s.server.control(u"alerts 3 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 7"_s);
    o.tick();
    EXPECT_TRUE(OnAlerts::avisos().isEmpty());

    // A failed silent login skips the check.
    o.s.server.control(u"alerts 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"_s);
    o.s.server.refuseLogins(1);
    o.s.server.clearCallLog();
    o.tick();
    o.s.server.refuseLogins(0);
    EXPECT_TRUE(OnAlerts::avisos().isEmpty());
    EXPECT_FALSE(o.s.calls().contains(u"MantenimientosService.CompruebaAlertas"_s));

    // Another server version ends the check before it asks, showing nothing.
    o.s.server.answerVersion(u"0.10.00"_s);
    o.s.server.clearCallLog();
    o.tick();
    o.s.server.answerVersion(QString());
    EXPECT_TRUE(OnAlerts::avisos().isEmpty());
    EXPECT_EQ(o.s.calls(), QStringList{u"LoginService.LoginSimple"_s});
    EXPECT_TRUE(o.boxes.boxes().isEmpty());

    // On a historical database the timer stays off after its tick.
    const QString base = SesionActiva.BaseDatosActiva;
    SesionActiva.BaseDatosActiva = u"HISTORICO"_s;
    o.tick();
    // The session is global, so its database is put back, and before the timer is activated again,
    // which is expected to work on the current one.
    SesionActiva.BaseDatosActiva = base;
    EXPECT_FALSE(a.tiAlertas->isActive());
    a.Activa(true);
    EXPECT_TRUE(a.tiAlertas->isActive()) << "back on the current database";
    a.Activa(false);
    EXPECT_FALSE(a.tiAlertas->isActive());
}

TEST(AlertasSesion, NoticesRunTheirActionUnlessAModalWindowIsOpen)
{
    OnAlerts o;
    AlertasSesion& a = *o.w.Alertas();
    auto* accion = new QAction(&o.w);
    accion->setObjectName(u"acInfAlertaEnvActuaciones"_s);
    int corridas = 0;
    QObject::connect(accion, &QAction::triggered, accion, [&] { ++corridas; });

    THiloCompruebaAlertas::Contadores c{};
    c[0] = 3;
    // Feeds the counters straight in, without server or thread, so the notices exist when the call
    // returns.
    a.MuestraAvisos(c);
    ASSERT_EQ(OnAlerts::avisos().size(), 1);
    EXPECT_EQ(OnAlerts::avisos()[0]->Accion, accion);
    OnAlerts::cierraAvisos();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QDialog modal;
    modal.setModal(true);
    modal.show();
    a.MuestraAvisos(c);
    // The window is closed before the notice is read, so a null action shows that the choice was
    // made when the notice was created.
    modal.close();
    ASSERT_EQ(OnAlerts::avisos().size(), 1);
    EXPECT_EQ(OnAlerts::avisos()[0]->Accion, nullptr);
    OnAlerts::cierraAvisos();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The actions as the main window's menus hold them.
    QAction otra;
    QStringList asked;
    a.setBuscaAccion([&](const QString& nombre) {
        asked.append(nombre);
        return &otra;
    });
    // The first counter is still 3, so two notices are due and the names are asked for in counter
    // order: index 0, then index 15.
    c[15] = 1;
    a.MuestraAvisos(c);
    EXPECT_EQ(asked, (QStringList{u"acInfAlertaEnvActuaciones"_s, u"acInfEnvios"_s}));
    ASSERT_EQ(OnAlerts::avisos().size(), 2);
    EXPECT_EQ(OnAlerts::avisos()[0]->Accion, &otra);
    OnAlerts::cierraAvisos();
}

TEST(AlertasSesion, WithEveryAlertOffNoCheckIsArmed)
{
    OnAlerts o;
    AlertasSesion& a = *o.w.Alertas();
    dataset::MemTable& conf = fcdmMantenimientos->tbConfUsuario;
    ASSERT_TRUE(conf.isActive());
    // The rows written below are test settings and are kept out of the table's change log.
    conf.setLogChanges(false);
    for (const QString& nombre : AlertasSesion::NombresInterruptores) {
        // The demo's settings may hold the switch already.
        if (conf.locate(u"V_NOM"_s, core::Variant(nombre))) {
            conf.edit();
        } else {
            conf.append();
            conf.setValue(u"V_NOM"_s, nombre);
        }
        conf.setValue(u"V_VALOR"_s, u"False"_s);
        conf.post();
    }
    // Reads the switches again from the table; with all of them off, the timer that the login had
    // armed must stop.
    a.LeeAlertas();
    EXPECT_FALSE(a.tiAlertas->isActive());
    a.Activa(true);
    EXPECT_FALSE(a.tiAlertas->isActive()) << "a timer never armed stays off on the current database";
    const std::array<bool, 11> all = a.Interruptores();
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](bool on) { return on; }));
}
