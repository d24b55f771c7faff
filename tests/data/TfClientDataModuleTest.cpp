#include "data/TfClientDataModule.h"

#include "data/AppComCanales.h"
#include "data/ErroresHTTP.h"
#include "base/AppCom.h"
#include "base/gorbDevExpressStrs.h"
#include "platform/widgets/UiTexts.h"
#include "platform/remoting/RemotingError.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <thread>

using namespace clienttest;
using remoting::HttpChannel;

namespace {

const QString info = u"Información"_s;

// The client data module on two echo servers, its main channel fault tolerant over both with the
// first one current, and the session dialogs registered.
struct Connected {
    Connected()
    {
        handlers += core::registerOne<AbridorDialogosSesion*>(&dialogs);
        handlers += core::registerOne(ProcessEnd{[this](int code) { exitCodes.append(code); }});
        HttpChannel& canal = *module.canalHTTP;
        canal.setDispatchOptions(HttpChannel::DispatchOption::FaultTolerant);
        canal.setServerLocators({locator(a.url()), locator(b.url())});
        canal.setCurrentLocatorIndex(0);
        AplicaServidorActivo(canal);
    }
    QString call(const QString& text = u"x"_s, const QString& method = u"Repeat"_s)
    {
        return echo(*module.canalHTTP, *module.Message, text, method);
    }

    ModuleGuard guard;
    EchoServer a;
    EchoServer b;
    TfClientDataModule module;
    AbridorDialogosSesionFalso dialogs;
    QList<int> exitCodes;
    core::Registrations handlers;
};

} // namespace

TEST(TfClientDataModule, CreationSetsTheFlagsAndClearsTheChannel)
{
    ModuleGuard guard;
    VaciaErroresHTTP();
    {
        TfClientDataModule module;
        EXPECT_EQ(fClientDataModule, &module);
        EXPECT_FALSE(module.SesionIniciada());
        EXPECT_FALSE(module.RenovacionPermitida());
        EXPECT_TRUE(module.ReconexionPermitida());
        EXPECT_TRUE(module.ReintentoDisponible());
        EXPECT_FALSE(module.RespuestaRecibida());
        EXPECT_EQ(module.canalHTTP->name(), u"canalHTTP"_s);
        EXPECT_EQ(module.canalHTTP->timeoutMs(), 43'200'000);
        EXPECT_EQ(module.canalHTTP->userAgent(), u"RemObjects SDK"_s);
        EXPECT_TRUE(module.canalHTTP->targetUrl().isEmpty());
        EXPECT_FALSE(module.canalHTTP->probeServers());
        EXPECT_EQ(module.canalHTTP->dispatchOptions(), HttpChannel::DispatchOptions());
        EXPECT_FALSE(ErroresHTTP().isEmpty());
        EXPECT_EQ(module.tbComVariables.logicalName(), u"VARIABLES"_s);
        EXPECT_EQ(module.tbComServerLocators.logicalName(), u"SERVERLOCATORS"_s);
        EXPECT_EQ(dataset::TableAdapter::of(module.tbComVariables)->serviceName(), u"ComunicacionesService"_s);
        EXPECT_EQ(module.tbComServerLocators.keyFieldIndexes().size(), 3);
        EXPECT_FALSE(module.ServicioLogin());

        // The main channel is bound once: the login proxy is made then, and kept after.
        EXPECT_EQ(CanalPrincipal(), module.canalHTTP);
        const auto login = module.ServicioLogin();
        ASSERT_TRUE(login);
        EXPECT_EQ(CanalPrincipal(), module.canalHTTP);
        EXPECT_EQ(module.ServicioLogin(), login);
        module.CreaServicioLogin(false, module.canalHTTP);
        EXPECT_EQ(module.ServicioLogin(), login);
        module.CreaServicioLogin(true, module.canalHTTP);
        EXPECT_NE(module.ServicioLogin(), login);
    }
    EXPECT_EQ(fClientDataModule, nullptr);
}

TEST(TfClientDataModule, CreationPutsTheSpanishTextsOfThePlatformAndOfQtInForce)
{
    ModuleGuard guard;
    {
        TfClientDataModule module;
        EXPECT_EQ(widgets::uiText(widgets::UiText::GridNoDataToDisplay), u"<No hay datos a mostrar>"_s);
        EXPECT_EQ(widgets::uiText(widgets::UiText::FilterFilterBuilder), u"Constructor de filtros"_s);
        EXPECT_EQ(widgets::uiText(widgets::UiText::BoolTrue), u"Verdadero"_s);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Sí"_s);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Ver en:"_s);
    }
    widgets::clearUiTexts();
    removeQtSpanishTranslations();
}

TEST(TfClientDataModule, BeforeLoginOneQuietRetryThenTheChannelMessage)
{
    Connected c;
    MessageBoxRecorder boxes;
    c.a.queue(Fault::CloseBeforeReply);
    EXPECT_EQ(c.call(), u"xx"_s);
    EXPECT_EQ(c.a.requests(), 2);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    c.a.queue(Fault::CloseBeforeReply, 2);
    EXPECT_THROW(c.call(), EgoNoHayConexion);
    EXPECT_EQ(c.a.requests(), 4);
    EXPECT_EQ(c.b.requests(), 0) << "no failover before login";
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, info);
    EXPECT_EQ(boxes.boxes()[0].text, u"Error en el canal HTTP.\nPor favor, inténtelo de nuevo más tarde."_s);
    EXPECT_EQ(c.dialogs.reconexiones, 0);
}

TEST(TfClientDataModule, AfterLoginRetryThenSilentFailover)
{
    Connected c;
    c.module.setSesionIniciada(true);
    MessageBoxRecorder boxes;

    // A alive but dropping: a quick retry on it, then the next locator.
    c.a.queue(Fault::CloseBeforeReply, 2);
    EXPECT_EQ(c.call(), u"xx"_s);
    EXPECT_EQ(c.a.requests(), 2);
    EXPECT_EQ(c.b.requests(), 1);
    EXPECT_EQ(c.module.canalHTTP->targetUrl(), c.b.url());

    // B gone: the reset's probe disables it and the retry goes to A at once.
    c.b.stop();
    EXPECT_EQ(c.call(), u"xx"_s);
    EXPECT_EQ(c.a.requests(), 3);
    EXPECT_FALSE(c.module.canalHTTP->serverLocators()[1].enabled);
    EXPECT_EQ(c.dialogs.reconexiones, 0);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(TfClientDataModule, WithNoLocatorLeftTheReconnectionDialogDecides)
{
    const struct {
        const char* name;
        std::deque<bool> answers;
        bool heal;
        bool succeeds;
        int dialogs;
    } cases[] = {
        {"user gives up", {false}, false, false, 1},
        {"reconnects to a server that came back", {true}, true, true, 1},
        {"reconnects in vain, then gives up", {true, false}, false, false, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Connected c;
        c.module.setSesionIniciada(true);
        c.a.failAlways(true);
        c.b.failAlways(true);
        c.dialogs.reconexionAnswers = k.answers;
        c.dialogs.onReconexion = [&] {
            if (k.heal) {
                c.a.failAlways(false);
                c.b.failAlways(false);
            }
        };
        if (k.succeeds)
            EXPECT_EQ(c.call(), u"xx"_s);
        else
            EXPECT_THROW(c.call(), EgoNoHayConexion);
        EXPECT_EQ(c.dialogs.reconexiones, k.dialogs);
    }
}

TEST(TfClientDataModule, ReconnectionDialogForStaffOnly)
{
    Connected c;
    c.module.setSesionIniciada(true);
    c.a.failAlways(true);
    c.b.failAlways(true);
    SesionActiva.TipoLogin = 3;
    c.dialogs.reconexionAnswers = {true};
    c.dialogs.onReconexion = [&] {
        c.a.failAlways(false);
        c.b.failAlways(false);
    };
    // Chosen to reconnect, but not repeated for another kind of login: the failure travels on.
    EXPECT_THROW(c.call(), remoting::ConnectionError);
    EXPECT_EQ(c.dialogs.reconexiones, 1);
}

TEST(TfClientDataModule, NothingIsResentOnceTheReplyBegan)
{
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "after login" : "before login");
        Connected c;
        c.module.setSesionIniciada(loggedIn);
        MessageBoxRecorder boxes;
        c.a.queue(Fault::CutAfterHeaders);
        EXPECT_THROW(c.call(), remoting::ConnectionError);
        EXPECT_EQ(c.a.requests() + c.b.requests(), 1);
        EXPECT_TRUE(c.module.RespuestaRecibida());
        EXPECT_TRUE(c.module.ReintentoDisponible());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(c.dialogs.reconexiones, 0);
        // The next failure is retried quietly again.
        c.a.queue(Fault::CloseBeforeReply);
        EXPECT_EQ(c.call(), u"xx"_s);
    }
}

TEST(TfClientDataModule, ClosingTheMainWindowStopsReconnection)
{
    Connected c;
    c.module.setSesionIniciada(true);
    c.module.setReconexionPermitida(false);
    c.a.failAlways(true);
    c.b.failAlways(true);
    EXPECT_THROW(c.call(), EgoNoHayConexion);
    EXPECT_EQ(c.a.requests() + c.b.requests(), 2) << "only the quick retry";
    EXPECT_EQ(c.dialogs.reconexiones, 0);
}

TEST(TfClientDataModule, ServerWithoutItsDatabase)
{
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "after login" : "before login");
        Connected c;
        c.module.setSesionIniciada(loggedIn);
        MessageBoxRecorder boxes;
        EXPECT_THROW(c.call(u"x"_s, u"NoDb"_s), EgoServNoConecta);
        EXPECT_EQ(c.a.requests(), 1);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, info);
        const QString second = loggedIn ? u"Se cerrará la aplicación."_s : u"Por favor, inténtelo de nuevo más tarde."_s;
        EXPECT_EQ(boxes.boxes()[0].text, u"Error del servidor al conectar con la base de datos.\n"_s + second +
                                             u"\n\nAn exception was raised on the server: base de datos caída"_s);
        EXPECT_EQ(c.exitCodes, loggedIn ? QList<int>{0} : QList<int>{});
    }
}

TEST(TfClientDataModule, OtherErrorsPassUntouched)
{
    Connected c;
    c.module.setSesionIniciada(true);
    MessageBoxRecorder boxes;
    EXPECT_THROW(c.call(u"x"_s, u"Other"_s), EgoClaveDuplicada);
    EXPECT_EQ(c.a.requests(), 1);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Refused before any connection: not a connection failure either.
    c.module.canalHTTP->setServerLocators({});
    c.module.canalHTTP->setTargetUrl(u"http://velda.example.net/bin"_s);
    EXPECT_THROW(c.call(), remoting::RemotingError);
    EXPECT_EQ(c.dialogs.reconexiones, 0);
}

TEST(TfClientDataModule, ALostSessionOpensTheShortLoginOnceRenewalIsAllowed)
{
    {
        SCOPED_TRACE("before the post-login set-up");
        Connected c;
        EXPECT_THROW(c.call(u"x"_s, u"Lost"_s), EgoNoHayConexion);
        EXPECT_EQ(c.dialogs.loginsSimples, 0);
    }
    {
        SCOPED_TRACE("logged in again");
        Connected c;
        c.module.setRenovacionPermitida(true);
        c.dialogs.loginAnswers = {true};
        c.dialogs.onLoginSimple = [&] { c.a.echo->sessionLost = false; };
        EXPECT_EQ(c.call(u"y"_s, u"Lost"_s), u"yy"_s);
        EXPECT_EQ(c.dialogs.loginsSimples, 1);
        EXPECT_EQ(c.a.requests(), 2);
    }
    {
        SCOPED_TRACE("cancelled");
        Connected c;
        c.module.setRenovacionPermitida(true);
        try {
            c.call(u"y"_s, u"Lost"_s);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_TRUE(HttpChannel::isSessionNotFound(e)) << e.what();
        }
        EXPECT_EQ(c.dialogs.loginsSimples, 1);
    }
    {
        SCOPED_TRACE("another call loses its session while the window is open");
        Connected c;
        c.module.setRenovacionPermitida(true);
        c.dialogs.loginAnswers = {true};
        bool innerLost = false;
        c.dialogs.onLoginSimple = [&] {
            try {
                c.call(u"z"_s, u"Lost"_s);
            } catch (const std::exception& e) {
                innerLost = HttpChannel::isSessionNotFound(e);
            }
            c.a.echo->sessionLost = false;
        };
        EXPECT_EQ(c.call(u"y"_s, u"Lost"_s), u"yy"_s);
        EXPECT_TRUE(innerLost);
        EXPECT_EQ(c.dialogs.loginsSimples, 1);
    }
}

TEST(TfClientDataModule, TransferProgressMovesTheActiveFormsBar)
{
    ModuleGuard guard;
    TfClientDataModule module;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* bar = new QProgressBar(&form);
    bar->setObjectName(u"pgbBase"_s);
    layout->addWidget(bar);
    bar->setValue(50);

    module.canalHTTPProgress(200, 50);
    EXPECT_EQ(bar->value(), 50) << "no active form: nothing";

    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        qint64 total;
        qint64 transferred;
        int value;
    } cases[] = {{200, 50, 25}, {3, 2, 67}, {0, 0, 0}, {0, 5, 0}, {1000, 999, 100}, {100, 100, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.total) + "/" + std::to_string(k.transferred));
        bar->setValue(10);
        module.canalHTTPProgress(k.total, k.transferred);
        EXPECT_EQ(bar->value(), k.value);
    }

    // The shared progress window's HTTP bar comes first while it is shown.
    QProgressBar shared;
    core::Registration registrada = core::registerOne(BarraProgresoCompartida{[&shared] { return &shared; }});
    bar->setValue(10);
    module.canalHTTPProgress(4, 1);
    EXPECT_EQ(shared.value(), 25);
    EXPECT_EQ(bar->value(), 10);

    // From a worker: only the shared bar, through the UI thread.
    std::thread worker([&] { module.ProgresoHilo(4, 3); });
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shared.value() == 75; }, 5000));
    registrada.withdraw();
}

TEST(TfClientDataModule, WorkerChannelsRetryOnlyWhenUnmarked)
{
    Connected c;
    c.module.setEsperaReintento(std::chrono::milliseconds(1));
    const TSesion session = takeSessionSnapshot();
    const auto work = [&](bool sinMarca) {
        std::exception_ptr failure;
        QString result;
        std::thread worker([&] {
            try {
                const auto canal = CreaCanalHilo(sinMarca, session);
                const auto mensaje = CreaMensajeHilo(*c.module.Message, u"msg"_s + canal->name());
                result = echo(*canal, *mensaje, u"w"_s);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        worker.join();
        if (failure)
            std::rethrow_exception(failure);
        return result;
    };
    const auto requests = [&] { return c.a.requests() + c.b.requests(); };
    // The clone's locators are shuffled: whichever it starts on drops the first request.
    const auto dropNext = [&] {
        for (EchoServer* s : {&c.a, &c.b}) {
            s->failAlways(false);
            s->queue(Fault::CloseBeforeReply);
        }
    };

    dropNext();
    EXPECT_THROW(work(false), EgoNoHayConexion);
    EXPECT_EQ(requests(), 1) << "a marked channel gives up at once";

    dropNext();
    EXPECT_EQ(work(true), u"ww"_s);
    EXPECT_EQ(requests(), 3) << "the unmarked one waits and sends again";

    c.module.setReconexionPermitida(false);
    dropNext();
    EXPECT_THROW(work(true), EgoNoHayConexion);
    EXPECT_EQ(requests(), 4);
    c.module.setReconexionPermitida(true);
    c.a.failAlways(false);
    c.b.failAlways(false);

    // Failures of another kind pass through untouched.
    const auto other = [&](bool sinMarca) {
        std::exception_ptr failure;
        std::thread worker([&] {
            try {
                const auto canal = CreaCanalHilo(sinMarca, session);
                const auto mensaje = CreaMensajeHilo(*c.module.Message, u"msg"_s + canal->name());
                echo(*canal, *mensaje, u"w"_s, u"Other"_s);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        worker.join();
        std::rethrow_exception(failure);
    };
    EXPECT_THROW(other(true), EgoClaveDuplicada);
    EXPECT_THROW(other(false), EgoClaveDuplicada);
}

TEST(TfClientDataModule, WorkerOnAServerWithoutItsDatabase)
{
    Connected c;
    MessageBoxRecorder boxes;
    const TSesion session = takeSessionSnapshot();
    for (const bool sinMarca : {false, true}) {
        SCOPED_TRACE(sinMarca ? "unmarked" : "marked");
        boxes.clear();
        std::exception_ptr failure;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            try {
                const auto canal = CreaCanalHilo(sinMarca, session);
                const auto mensaje = CreaMensajeHilo(*c.module.Message, u"msg"_s + canal->name());
                echo(*canal, *mensaje, u"w"_s, u"NoDb"_s);
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        // The message box is the UI thread's.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        worker.join();
        ASSERT_TRUE(failure);
        if (sinMarca) {
            EXPECT_THROW(std::rethrow_exception(failure), EgoServNoConecta);
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_TRUE(boxes.boxes()[0].text.startsWith(u"Error del servidor al conectar con la base de datos.\nPor favor"_s));
        } else {
            EXPECT_THROW(std::rethrow_exception(failure), EgoNoHayConexion);
            EXPECT_TRUE(boxes.boxes().isEmpty());
        }
    }
}
