/*
 * Drives the progress window through its free functions and through the IndicadorProgreso that the
 * data module hands out, and checks the server progress query and the wait on a worker thread. The
 * functions share one global window, fProcesando: MuestraProcesando creates or reuses it, the
 * Avanza, Posicion and Reinicia calls update its bars, and CierraProcesando resets the pointer to
 * null. The query is run over a loopback channel with a scripted service and also against a test
 * server.
 */
#include "framework/forms/TfProcesando.h"

#include "data/RemoteCommand.h"
#include "data/RemoteService.h"
#include "data/AppComCanales.h"
#include "data/IndicadorProgreso.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "base/gorbSistema.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every test leaves the window closed; the base form writes its layout into a working folder of
// the test's own.
class TfProcesandoTest : public ::testing::Test {
protected:
    void SetUp() override { setDirectorioAplicacion(m_dir.path()); }
    void TearDown() override
    {
        CierraProcesando();
        EXPECT_EQ(fProcesando, nullptr);
        setDirectorioAplicacion(m_folder);
    }

private:
    testsupport::TempDir m_dir;
    // Read when the fixture is constructed, which is before SetUp changes the folder, so TearDown
    // can put the earlier one back.
    QString m_folder = DirectorioAplicacion();
};

} // namespace

TEST_F(TfProcesandoTest, TheDriversDoNothingWhileTheWindowIsNotOpen)
{
    // Run once before a window has existed and once after one was closed, since a pointer left
    // behind by CierraProcesando would show up only the second time.
    auto runAll = [] {
        ReiniciaProgreso2(10, u"x"_s);
        AvanzaProgreso1(1, u"x"_s);
        AvanzaProgreso2(1, u"x"_s);
        PosicionProgreso1(50, u"x"_s);
        PosicionProgreso2(50, u"x"_s);
        AsignaProgresoHTTP(true);
        EXPECT_EQ(BarraProgresoHTTP(), nullptr);
        CierraProcesando();
        EXPECT_EQ(fProcesando, nullptr);
    };
    runAll();
    MuestraProcesando(u"Importación"_s, 3, u"Leyendo"_s, false, 0, QString(), false);
    ASSERT_NE(fProcesando, nullptr);
    CierraProcesando();
    runAll();
}

TEST_F(TfProcesandoTest, AdvancingStepByStepShowsPercentagesAndKeepsTheLabelOnEmptyText)
{
    MuestraProcesando(u"Importación de envíos"_s, 3, u"Leyendo fichero"_s, true, 4, u"Fila"_s, false);
    TfProcesando& w = *fProcesando;
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.lbTitulo->text(), u"Importación de envíos"_s);
    EXPECT_EQ(w.lbProgreso1->text(), u"Leyendo fichero"_s);

    // The value is the position as a percentage of the maximum, cut to a whole number: 1 of 3
    // gives 33, 2 of 3 gives 66 where rounding would give 67, and 3 of 3 gives 100.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        AvanzaProgreso1(1, QString());
        shown.push_back(w.pgbProcesando1->value());
    }
    EXPECT_EQ(shown, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(w.Posicion1, 3);
    EXPECT_EQ(w.lbProgreso1->text(), u"Leyendo fichero"_s) << "an empty text leaves the label";
    AvanzaProgreso1(1, QString());
    EXPECT_EQ(w.pgbProcesando1->value(), 100) << "past the maximum the bar stays full";

    AvanzaProgreso2(3, u"Fila 3"_s);
    EXPECT_EQ(w.pgbProcesando2->value(), 75);
    EXPECT_EQ(w.lbProgreso2->text(), u"Fila 3"_s);
    // PosicionProgreso2 takes the percentage itself, not a step: 40 fills the bar to 40 although
    // the maximum was given as 4, and Posicion2 keeps that 40.
    PosicionProgreso2(40, QString());
    EXPECT_EQ(w.pgbProcesando2->value(), 40);
    EXPECT_EQ(w.Posicion2, 40);
    EXPECT_EQ(w.lbProgreso2->text(), u"Fila 3"_s);
    PosicionProgreso1(10, u"Grabando"_s);
    EXPECT_EQ(w.pgbProcesando1->value(), 10);
    EXPECT_EQ(w.lbProgreso1->text(), u"Grabando"_s);

    // Here an empty text is written to the label, unlike in AvanzaProgreso2 and PosicionProgreso2,
    // where it leaves the old one.
    ReiniciaProgreso2(10, QString());
    EXPECT_EQ(w.lbProgreso2->text(), QString()) << "the restart empties the second label";
    EXPECT_EQ(w.Maximo2, 10);
    EXPECT_EQ(w.Posicion2, 0);
    EXPECT_EQ(w.pgbProcesando2->value(), 0);

    // A second MuestraProcesando reuses the window and starts again.
    MuestraProcesando(u"Otra"_s, 5, u"Uno"_s, false, 0, QString(), false);
    EXPECT_EQ(fProcesando, &w);
    EXPECT_EQ(w.Posicion1, 0);
    EXPECT_EQ(w.pgbProcesando1->value(), 0);
    EXPECT_EQ(w.Maximo1, 5);
    EXPECT_EQ(w.lbTitulo->text(), u"Otra"_s);
}

TEST_F(TfProcesandoTest, TheLayoutFollowsTheBarsAndTheCancelButton)
{
    struct Case {
        bool twoBars;
        bool cancel;
        int height;
    };
    // The heights add up from 141 for one bar: the second bar takes 80 more and the button 30, so
    // both give 141 + 80 + 30 = 251.
    for (const Case c : {Case{false, false, 141}, Case{true, false, 221}, Case{false, true, 171}, Case{true, true, 251}}) {
        SCOPED_TRACE(testing::Message() << "two bars " << c.twoBars << ", cancel " << c.cancel);
        MuestraProcesando(u"T"_s, 1, QString(), c.twoBars, 1, QString(), c.cancel);
        TfProcesando& w = *fProcesando;
        EXPECT_EQ(w.size(), QSize(TfProcesando::Ancho, c.height));
        EXPECT_EQ(w.pgbProcesando2->isVisible(), c.twoBars);
        EXPECT_EQ(w.lbProgreso2->isVisible(), c.twoBars);
        EXPECT_EQ(w.bCancela->isVisible(), c.cancel);
        if (c.cancel) {
            w.bCancela->click();
            EXPECT_TRUE(w.Cancelado);
        }
        EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(w.sbBase()->isVisible());
        EXPECT_EQ(w.pgbProcesando1->geometry(), QRect(24, 97, 421, w.pgbProcesando1->height()));
        // Closing here makes the next case start with a new window, so it cannot inherit the size
        // or the cancel of the one before.
        CierraProcesando();
    }
    // Shown again, the window forgets an earlier cancel.
    MuestraProcesando(u"T"_s, 1, QString(), false, 1, QString(), true);
    fProcesando->bCancela->click();
    // Hidden and not closed, so fProcesando stays set and the next call has an earlier cancel to
    // forget.
    fProcesando->hide();
    MuestraProcesando(u"T"_s, 1, QString(), false, 1, QString(), true);
    EXPECT_FALSE(fProcesando->Cancelado);
}

TEST_F(TfProcesandoTest, OtherWindowsAreDisabledWhileItIsOpenAndTheActiveOneGetsTheFocusBack)
{
    QWidget main;
    main.setWindowTitle(u"Principal"_s);
    QWidget disabledBefore;
    disabledBefore.setEnabled(false);
    main.show();
    disabledBefore.show();
    main.activateWindow();
    // The main window has to be active before the progress window opens, or there would be no
    // focus to hand back at the end.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    MuestraProcesando(u"T"_s, 1, QString(), false, 0, QString(), false);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(fProcesando->isEnabled());
    CierraProcesando();
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(disabledBefore.isEnabled()) << "only what it disabled is enabled again";
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
}

TEST_F(TfProcesandoTest, TheHttpBarIsTheOneAssignedAndReachesTheDataModule)
{
    TfClientDataModule module;
    const core::Registrations registrations = RegistraProcesando();
    MuestraProcesando(u"Actualizando tablas locales"_s, 1, QString(), true, 1, QString(), false);
    EXPECT_EQ(BarraProgresoHTTP(), nullptr) << "none until assigned";
    AsignaProgresoHTTP(true);
    EXPECT_EQ(BarraProgresoHTTP(), fProcesando->pgbProcesando2);
    AsignaProgresoHTTP(false);
    EXPECT_EQ(BarraProgresoHTTP(), fProcesando->pgbProcesando1);

    fProcesando->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fProcesando));
    // The arguments are the total and the amount done: 50 of 200 shows 25. When the two are equal
    // the bar goes back to 0 and does not stay at 100.
    module.canalHTTPProgress(200, 50);
    EXPECT_EQ(fProcesando->pgbProcesando1->value(), 25);
    module.canalHTTPProgress(200, 200);
    EXPECT_EQ(fProcesando->pgbProcesando1->value(), 0);

    MuestraProcesando(u"Otra vez"_s, 1, QString(), false, 1, QString(), false);
    EXPECT_EQ(BarraProgresoHTTP(), nullptr) << "a new MuestraProcesando clears it";
    CierraProcesando();
    EXPECT_EQ(BarraProgresoHTTP(), nullptr);
}

TEST_F(TfProcesandoTest, TheDataModuleDrivesTheWindowOnceRegistered)
{
    TfClientDataModule module;
    // Null is expected even if an earlier test in the same run registered the window, so a
    // registration has to end with the Registrations object that holds it.
    EXPECT_EQ(module.Progreso(), nullptr);
    const core::Registrations registrations = RegistraProcesando();
    IndicadorProgreso* progreso = module.Progreso();
    ASSERT_NE(progreso, nullptr);
    progreso->AvanzaProgreso1(1);
    EXPECT_EQ(fProcesando, nullptr) << "nothing before it is shown";

    progreso->MuestraProcesando(u"Tablas locales"_s, 4, u"Poblaciones"_s, true, 2, u"Calles"_s, false);
    ASSERT_NE(fProcesando, nullptr);
    EXPECT_TRUE(fProcesando->pgbProcesando2->isVisible());
    progreso->AvanzaProgreso1(1);
    EXPECT_EQ(fProcesando->pgbProcesando1->value(), 25);
    EXPECT_EQ(fProcesando->lbProgreso1->text(), u"Poblaciones"_s);
    progreso->PosicionProgreso1(60, u"Agencias"_s);
    EXPECT_EQ(fProcesando->pgbProcesando1->value(), 60);
    EXPECT_EQ(fProcesando->lbProgreso1->text(), u"Agencias"_s);
    progreso->PosicionProgreso1(70, std::nullopt);
    EXPECT_EQ(fProcesando->lbProgreso1->text(), u"Agencias"_s);
    progreso->ReiniciaProgreso2(4, u"Rutas"_s);
    progreso->AvanzaProgreso2(3);
    EXPECT_EQ(fProcesando->pgbProcesando2->value(), 75);
    progreso->PosicionProgreso2(10);
    EXPECT_EQ(fProcesando->pgbProcesando2->value(), 10);
    progreso->AsignaProgresoHTTP(IndicadorProgreso::Barra::Segunda);
    EXPECT_EQ(BarraProgresoHTTP(), fProcesando->pgbProcesando2);
    progreso->CierraProcesando();
    EXPECT_EQ(fProcesando, nullptr);
}

namespace {

// PA_SIS_PROGR_PROC_GET answering its outputs in another order and letter case; "X" fails.
class ProgressInvoker final : public remoting::ServiceInvoker {
public:
    QString serviceName() const override { return u"MantenimientosService"_s; }
    // Reads the name and inputs, records them for the test, then either throws or answers. The
    // throw comes before initializeReply, so no half-written reply exists when the error leaves
    // for the dispatcher.
    void invoke(remoting::BinMessage& msg) override
    {
        QString command;
        std::optional<remoting::DataParameterArray> inputs;
        msg.readUtf8String("aCommandName"_L1, command);
        msg.readArray("aInputParameters"_L1, inputs);
        msg.finishReading();
        commandName = command;
        for (int i = 0; inputs && i < inputs->Count(); ++i)
            received.append(inputs->ItemAt(i)->Name + u'=' + inputs->ItemAt(i)->Value.toString());
        if (received.contains(u"vIdSesion=X"_s))
            throw EgoClaveDuplicada(u"Clave duplicada"_s);
        std::optional<remoting::DataParameterArray> outputs(std::in_place);
        for (const auto& [name, value] : {std::pair{u"IPROGRESO"_s, 42}, std::pair{u"iCodErrorOut"_s, 0}, std::pair{u"iidmensaje"_s, 15}}) {
            remoting::DataParameter& p = outputs->AddNew();
            p.Name = name;
            p.Value = value;
        }
        msg.initializeReply();
        msg.writeInteger("Result"_L1, 0);
        msg.writeArray("aOutputParameters"_L1, outputs);
        msg.finalizeMessage();
    }

    QString commandName;
    // Grows with each call and is not emptied by invoke, so a test that calls twice clears it in
    // between.
    QStringList received;
};

} // namespace

TEST(ConsultaProgresoProceso, SendsTheSessionAndProcessAndReadsTheOutputsByName)
{
    auto invoker = std::make_shared<ProgressInvoker>();
    remoting::ServiceDispatcher dispatcher;
    dispatcher.registerService(invoker);
    // The registry lets the client turn a server error back into its own C++ type, which the
    // EXPECT_THROW below depends on.
    remoting::ServerExceptionRegistry exceptions;
    RegistraExcepciones(exceptions);
    // The channel hands the request bytes straight to the dispatcher, so the whole message path
    // runs in the test without a network.
    auto channel = std::make_shared<remoting::LoopbackChannel>([&](const QByteArray& r) { return dispatcher.dispatch(r); });
    auto message = std::make_shared<remoting::BinMessage>(remoting::ClassRegistry::instance(), exceptions);
    RemoteService service(u"MantenimientosService"_s, message, channel);
    RemoteCommand command(service);

    // Both start at 99, a value the service does not send, so the checks prove that the call wrote
    // them.
    int idMensaje = 99;
    int progreso = 99;
    ConsultaProgresoProceso(command, u"{SESION}"_s, 7, idMensaje, progreso);
    EXPECT_EQ(invoker->commandName, u"PA_SIS_PROGR_PROC_GET"_s);
    EXPECT_EQ(invoker->received, (QStringList{u"vIdSesion={SESION}"_s, u"iIdProceso=7"_s}));
    EXPECT_EQ(idMensaje, 15);
    EXPECT_EQ(progreso, 42);
    // The text comes back with its %s marks unfilled; putting in the part numbers is left to the
    // caller.
    EXPECT_EQ(MensajeProceso(idMensaje), u"Grabando albaranes (parte %s de %s)"_s);

    invoker->received.clear();
    idMensaje = 99;
    progreso = 99;
    // The outputs are reset before the error reaches the caller, so -1 and 0 replace the 99s;
    // MensajeProceso(-1) then gives an empty text.
    EXPECT_THROW(ConsultaProgresoProceso(command, u"X"_s, 1, idMensaje, progreso), EgoClaveDuplicada);
    EXPECT_EQ(idMensaje, -1) << "a failed call leaves no message";
    EXPECT_EQ(progreso, 0);
}

TEST(MensajesProceso, HoldsTheEightyEightMessagesByIndex)
{
    EXPECT_EQ(MensajesProcesoCount(), 88);
    EXPECT_EQ(MensajeProceso(0), u"Grabando envíos"_s);
    EXPECT_EQ(MensajeProceso(55), MensajeProceso(56));
    EXPECT_EQ(MensajeProceso(81), u"Grabando servicios de albaranes (parte %s de %s)"_s);
    EXPECT_EQ(MensajeProceso(87), u"Generando facturas"_s);
    // Index 79 lies inside the valid range of 0 to 87 yet has an empty text, so an empty result
    // does not prove that the index is out of range.
    EXPECT_EQ(MensajeProceso(79), QString());
    EXPECT_EQ(MensajeProceso(-1), QString());
    EXPECT_EQ(MensajeProceso(88), QString());
}

TEST(ConsultaProgresoProceso, OnTheStandInServerNoProcessReportsProgress)
{
    RegistraClasesServicio();
    const auto registration = qScopeGuard([] { DesregistraClasesServicio(); });
    RegistraExcepciones();
    testsupport::TempDir dir;
    const QString folder = DirectorioAplicacion();
    setDirectorioAplicacion(dir.path());
    // Declared after dir, so the old folder is restored before the temporary one is destroyed.
    auto restoreFolder = qScopeGuard([&folder] { setDirectorioAplicacion(folder); });
    testsupport::VeldaServer::Options options;
    options.demo = true;
    testsupport::VeldaServer server(options);
    TfClientDataModule client;
    TfcdmMantenimientos mantenimientos(client);
    client.canalHTTP->setTargetUrl(server.binUrl());
    CanalPrincipal();
    std::optional<QByteArray> perfil;
    QString cod, nom, age, cr, tipo, v, url, error;
    bool multi = false, demoMode = false;
    int days = 0, duration = 0;
    ASSERT_TRUE(client.ServicioLogin()->Login(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(),
                                              perfil, cod, nom, age, cr, tipo, multi, v, url, days, duration, demoMode, error));
    // The login leaves entries of its own, so the log is cleared to count just the progress query.
    server.clearCallLog();

    int idMensaje = 5;
    int progreso = 5;
    ConsultaProgresoProceso(mantenimientos.rcRemoteCommand, u"{SESION}"_s, 3, idMensaje, progreso);
    // With nothing to report the outputs match those of a failed call, so the caller cannot tell
    // the two apart by them.
    EXPECT_EQ(idMensaje, -1);
    EXPECT_EQ(progreso, 0);
    const QList<testsupport::VeldaServer::CallLogEntry> calls = server.callLog();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].method, u"ExecuteCommandEx"_s);
}

// The wait polls while the worker runs, ends when it finishes and survives a failing poll; a
// worker that already ended is joined without a pass.
TEST(EsperaHilo, PollsWhileTheWorkerRunsAndEndsWhenItFinishes)
{
    // The semaphore starts at zero, so the worker blocks until the third pass releases it; this
    // keeps it running through at least three polls.
    QSemaphore sigue;
    std::unique_ptr<QThread> hilo(QThread::create([&sigue] { sigue.acquire(); }));
    hilo->start();
    int pasadas = 0;
    EsperaHilo(
        *hilo,
        [&] {
            // The second pass throws. If the wait let the error out, the third pass would not come
            // and the worker would stay blocked.
            if (++pasadas == 2)
                throw std::runtime_error("sin servidor");
            if (pasadas == 3)
                sigue.release();
        },
        1);
    EXPECT_TRUE(hilo->isFinished());
    // More than three passes are possible, because the worker may need a moment to end after the
    // release.
    EXPECT_GE(pasadas, 3);

    std::unique_ptr<QThread> acabado(QThread::create([] {}));
    acabado->start();
    acabado->wait();
    int otras = 0;
    EsperaHilo(*acabado, [&] { ++otras; }, 1);
    EXPECT_EQ(otras, 0);
}
