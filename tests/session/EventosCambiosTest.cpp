/*
 * Drives the change-events timer of a logged-in main window by hand and checks which service calls
 * and table reloads a tick causes. Each test puts rows into the server through its control
 * channel, calls tiEventosTimer() itself, then looks at the timer, the shared fcdm tables or the
 * log of calls. The log is cleared just before a tick whose calls are counted, so that the counts
 * belong to that tick alone. The tables and SesionActiva are global, so the first test compares
 * with values read beforehand and the last puts back the database name it changes.
 */
#include "session/EventosCambios.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/remoting/BinMessage.h"
#include "tests/session/SessionSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// A logged-in main window whose events timer the test drives.
struct OnEvents {
    OnEvents() : w(s.mainWindow())
    {
        w.show();
        // The wait also ends on a recorded exit, so a refused login does not use up the 30
        // seconds. The tests then assert on exits or on the timer before going on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    }
    ~OnEvents()
    {
        // Queued before close(), because a box raised by closing needs its answer while close() is
        // still running.
        boxes.queue(QMessageBox::Yes);
        w.close();
    }

    void event(const QString& table, const QString& service)
    {
        s.server.control(u"row\tEVENTOS\tV_LOGICAL_NAME="_s + table + u"\tV_SERVICIO="_s + service);
    }
    // Counts whole entries equal to call, so the name must be given as "Service.Method".
    int count(const QString& call) const { return int(s.calls().count(call)); }

    // The order of declaration matters: s is built first because w refers to its window, and timer
    // is reached through w. Destruction runs the other way, so the session outlives the rest.
    Session s;
    TfMainClient& w;
    MessageBoxRecorder boxes;
    QTimer& timer = *w.Eventos()->tiEventos;
};

} // namespace

TEST(EventosCambios, EachTickRefreshesTheCachedTablesTheEventsName)
{
    OnEvents o;
    ASSERT_TRUE(o.s.exits.isEmpty());
    EXPECT_TRUE(o.timer.isActive()) << "armed by the set-up";
    EXPECT_EQ(o.timer.interval(), EventosCambios::IntervaloDisenno) << "without I_FRECUENCIA_EVENTOS";
    const int clientes = fcdmMantenimientos->tbClientes.recordCount();
    const int poblaciones = fcdmConsultas->tbConsPobla.recordCount();

    o.s.server.control(u"row\tCLIENTES\tV_COD_AGE=000001\tV_COD=0000000002\tV_NOM=Cliente nuevo"_s);
    o.s.server.control(u"row\tCONS_POBLA\tI_COD=7\tV_POB=Nueva\tV_COD_PRO=28\tV_CP=28007\tV_COD_AGE=000001\tF_KM=1"_s);
    o.event(u"CLIENTES"_s, u"MantenimientosService"_s);
    o.event(u"CONS_POBLA"_s, u"ConsultasService"_s);
    // The same event twice must cost one refresh: of the four events here, the counts below expect
    // one ActualizaTabla for each of the two known services.
    o.event(u"CONS_POBLA"_s, u"ConsultasService"_s);
    o.event(u"OTRA"_s, u"OtroService"_s);
    o.s.server.clearCallLog();
    // Serves two checks: the tick must raise the session's version above it, and must have sent
    // this older value as RV_VERSION.
    const qint64 before = SesionActiva.VersionEventos;
    o.w.Eventos()->tiEventosTimer();
    EXPECT_TRUE(o.timer.isActive());
    EXPECT_EQ(o.count(u"MantenimientosService.GetData"_s), 1) << "the events table";
    EXPECT_EQ(o.count(u"MantenimientosService.ActualizaTabla"_s), 1);
    EXPECT_EQ(o.count(u"ConsultasService.ActualizaTabla"_s), 1) << "one refresh per service";
    EXPECT_EQ(fcdmMantenimientos->tbClientes.recordCount(), clientes + 1);
    EXPECT_EQ(fcdmConsultas->tbConsPobla.recordCount(), poblaciones + 1);
    EXPECT_GT(SesionActiva.VersionEventos, before);

    // The identity travels with the seen version; the events seen are not acted on again.
    dataset::MemTable& eventos = fcdmMantenimientos->tbEventos;
    EXPECT_EQ(eventos.param(u"RV_VERSION"_s)->toInt64(), before);
    EXPECT_EQ(eventos.param(u"U_GUID_SESION"_s)->toString(), o.s.modulo->Message->clientId());
    EXPECT_EQ(eventos.param(u"V_COD_CLI"_s)->toString(), u" "_s);
    EXPECT_EQ(eventos.param(u"V_COD_CLI_DEP"_s)->toString(), u" "_s);
    EXPECT_EQ(eventos.param(u"V_COD_AGE"_s)->toString(), u"000001"_s);
    o.s.server.clearCallLog();
    o.w.Eventos()->tiEventosTimer();
    // Comparing the whole list, and not a count, makes any repeated ActualizaTabla fail: with
    // nothing new, a tick costs just the read of the events table.
    EXPECT_EQ(o.s.calls(), QStringList{u"MantenimientosService.GetData"_s});

    // A stopped timer's tick does nothing.
    o.timer.stop();
    o.s.server.clearCallLog();
    o.w.Eventos()->tiEventosTimer();
    EXPECT_TRUE(o.s.calls().isEmpty());
    EXPECT_FALSE(o.timer.isActive());
}

TEST(EventosCambios, TheFrequencyEventResetsTheInterval)
{
    OnEvents o;
    ASSERT_TRUE(o.timer.isActive());
    o.s.server.control(u"row\tVARIABLES\tV_NOM_VAR=I_FRECUENCIA_EVENTOS\tV_VALOR=60000"_s);
    // The event carries no number. The interval is taken from the VARIABLES row, which therefore
    // has to be there before the tick; 60000 ms is one minute.
    o.event(u"FRECUENCIA_EVENTOS"_s, u"ComunicacionesService"_s);
    o.w.Eventos()->tiEventosTimer();
    EXPECT_TRUE(o.timer.isActive());
    EXPECT_EQ(o.timer.interval(), 60000);

    // Armed again after a login, the interval comes from the communication variables.
    o.timer.stop();
    // Without this reset the 60000 left by the tick would satisfy the last check even if
    // ArmaEventos() read nothing.
    o.timer.setInterval(EventosCambios::IntervaloDisenno);
    o.w.Eventos()->ArmaEventos();
    EXPECT_EQ(o.timer.interval(), 60000);
}

TEST(EventosCambios, AFailedTickArmsTheTimerAgainOnTheCurrentDatabaseOnly)
{
    OnEvents o;
    ASSERT_TRUE(o.timer.isActive());
    o.s.server.dropNext(testsupport::VeldaServer::Drop::BeforeReply, -1);
    o.w.Eventos()->tiEventosTimer();
    // Cleared before the next tick, which has to reach the server to reload the bulletin board.
    o.s.server.resetFaults();
    EXPECT_GE(o.s.sessionDialogs.reconexiones, 1);
    EXPECT_TRUE(o.timer.isActive()) << "a failure does not stop the change events for the session";

    o.event(u"ANUNCIOS"_s, u"ConsultasService"_s);
    fcdmConsultas->tbTablonAnun.setParam(u"V_COD_AGE"_s, u"000001"_s);
    o.s.server.clearCallLog();
    o.w.Eventos()->tiEventosTimer();
    EXPECT_TRUE(fcdmConsultas->tbTablonAnun.isActive()) << "the bulletin board reloaded";
    EXPECT_EQ(fcdmConsultas->tbTablonAnun.recordCount(), 1);

    const QString base = SesionActiva.BaseDatosActiva;
    SesionActiva.BaseDatosActiva = u"HISTORICO"_s;
    o.w.Eventos()->tiEventosTimer();
    // Putting the name back does not start the timer: the next check still finds it stopped, and
    // it runs again after Activa(true).
    SesionActiva.BaseDatosActiva = base;
    EXPECT_FALSE(o.timer.isActive());
    o.w.Eventos()->Activa(true);
    EXPECT_TRUE(o.timer.isActive()) << "back on the current database";
}
