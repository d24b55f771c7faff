// The client data module against the stand-in server on loopback: login, fetches, updates,
// procedures, and the failure roads with a server that drops, dies or forgets sessions.

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/FilteredRemoteAdapter.h"
#include "data/LoginSilencioso.h"
#include "data/PagedRemoteAdapter.h"
#include "data/RemoteCommand.h"
#include "data/TfClientDataModule.h"
#include "base/FicherosLocales.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/RemotingError.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace clienttest;
using dataset::MemTable;
using remoting::HttpChannel;
using testsupport::VeldaServer;

namespace {

const QString moduleCatalogue = u"table\tPRUEBAS\n"
                          "column\tI_ID\tinteger\tkey\n"
                          "column\tV_COD_AGE\tstring\t6\n"
                          "column\tV_TXT\tstring\t20\n"
                          "table\tPRUEBAS_DET\n"
                          "column\tI_ID_PRU\tinteger\tkey\n"
                          "column\tI_LIN\tinteger\tkey\n"
                          "column\tV_TXT\tstring\t20\n"_s;

QString moduleSeed()
{
    QString text;
    for (int id = 1; id <= 120; ++id)
        text += u"row\tPRUEBAS\tI_ID=%1\tV_COD_AGE=000001\tV_TXT=fila %1\n"_s.arg(id);
    text += u"row\tPRUEBAS_DET\tI_ID_PRU=1\tI_LIN=1\tV_TXT=a\n"
            "row\tPRUEBAS_DET\tI_ID_PRU=1\tI_LIN=2\tV_TXT=b\n"
            "row\tPRUEBAS_DET\tI_ID_PRU=1\tI_LIN=3\tV_TXT=c\n"
            "row\tPRUEBAS_DET\tI_ID_PRU=2\tI_LIN=1\tV_TXT=d\n"_s;
    return text;
}

VeldaServer::Options demo(bool https = false)
{
    VeldaServer::Options o;
    o.demo = true;
    o.https = https;
    o.catalogue = moduleCatalogue;
    // The test's tables, and the server list, which its branch user stores to read it back.
    o.rights = u"PRUEBAS\tbranch,region,admin\triud\t*\nPRUEBAS_DET\tbranch,region,admin\triud\t*\n"
               "SERVERLOCATORS\tbranch,region,admin\triud\t*\nSERVERLOCATORS\tcustomer,department\tr\t*\n"_s;
    o.seed = moduleSeed();
    return o;
}

using Registration = testsupport::ContractRegistration;

// The module on one or two servers (fault tolerant over both, the first current), the session
// dialogs registered, the short login logging in again on the main channel.
struct OnServer {
    explicit OnServer(int servers = 1)
    {
        for (int i = 0; i < servers; ++i)
            this->servers.push_back(std::make_unique<VeldaServer>(demo()));
        setDirectorioAplicacion(dir.path());
        handlers += core::registerOne<AbridorDialogosSesion*>(&dialogs);
        handlers += core::registerOne(ProcessEnd{[this](int code) { exitCodes.append(code); }});
        module.setEsperaReintento(std::chrono::milliseconds(1));
        HttpChannel& canal = *module.canalHTTP;
        QList<remoting::ServerLocator> locators;
        for (const auto& s : this->servers)
            locators.append(locator(s->binUrl(), true));
        canal.setServerLocators(locators);
        canal.setCurrentLocatorIndex(0);
        canal.setDispatchOptions(HttpChannel::DispatchOption::FaultTolerant);
        CanalPrincipal();
        dialogs.onLoginSimple = [this] { dialogs.loginAnswers = {loginSimple()}; };
    }

    VeldaServer& server(int i = 0) { return *servers[size_t(i)]; }

    bool login(QString* version = nullptr) { return loginDemo(module, version); }
    bool loginSimple()
    {
        QString version;
        return module.ServicioLogin()->LoginSimple(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, QString(), QString(),
                                                   version);
    }
    // PA_ES_AGE_PROPIA on the main channel: whether the branch is the company's own.
    bool agePropia(const QString& age = u"000001"_s)
    {
        remoting::DataParameterArray in;
        remoting::DataParameter& p = in.AddNew();
        p.Name = u"vCodAge"_s;
        p.Value = age;
        remoting::DataParameterArray out;
        EjecutaComandoServidor(u"PA_ES_AGE_PROPIA"_s, in, out, rcRemoteCommand);
        for (int i = 0; i < out.Count(); ++i)
            if (out.ItemAt(i)->Name == u"bAgePropia")
                return out.ItemAt(i)->Value.toBool();
        ADD_FAILURE() << "no bAgePropia";
        return false;
    }
    int calls(const QString& method, int server = 0)
    {
        int n = 0;
        for (const auto& e : this->server(server).callLog())
            n += e.method == method;
        return n;
    }

    ModuleGuard guard;
    Registration registration;
    testsupport::TempDir dir;
    std::vector<std::unique_ptr<VeldaServer>> servers;
    TfClientDataModule module;
    AbridorDialogosSesionFalso dialogs;
    QList<int> exitCodes;
    RemoteService rsMantenimientos{u"MantenimientosService"_s, module.Message, module.canalHTTP};
    RemoteService rsConsultas{u"ConsultasService"_s, module.Message, module.canalHTTP};
    RemoteCommand rcRemoteCommand{rsMantenimientos};
    core::Registrations handlers;
};

QList<int> intColumn(MemTable& t, const QString& field)
{
    QList<int> out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(field)).toInt());
    return out;
}

TSesion demoSession()
{
    TSesion s;
    s.TipoLogin = 0;
    s.CodUsuario = u"DEMO"_s;
    s.ClaveUsuario = u"demo"_s;
    s.BaseDatosActiva = u"ACTUAL"_s;
    s.ServidorBaseDatos = u"ACTUAL"_s;
    s.CodAgencia = u"000001"_s;
    return s;
}

} // namespace

TEST(TfClientDataModuleServer, LoginSettingsUpdateAndProcedure)
{
    OnServer o;
    QString version;
    ASSERT_TRUE(o.login(&version));
    EXPECT_EQ(version, u"0.09.04"_s);

    // The communication variables of the server, kept for the next start.
    GuardaVariablesCom();
    EXPECT_TRUE(o.module.tbComVariables.locate(u"V_NOM_VAR"_s, core::Variant(u"CodMoneda"_s)));
    EXPECT_TRUE(QFileInfo::exists(FicheroVariablesCom()));

    // A server locator stored through the adapter, then fetched as the server list.
    MemTable& locators = o.module.tbComServerLocators;
    locators.open();
    EXPECT_TRUE(locators.isEmpty());
    locators.append();
    locators.setValue(u"V_CANAL"_s, u"HTTP"_s);
    locators.setValue(u"V_HOST"_s, o.server().baseUrl());
    locators.setValue(u"I_PUERTO"_s, 0);
    locators.setValue(u"B_DESACTIVA_FALLO"_s, true);
    locators.setValue(u"B_BALANCEA"_s, false);
    locators.post();
    o.module.rdaComunicaciones.applyUpdates(locators);
    EXPECT_FALSE(locators.hasChanges());
    GuardaServidores();
    EXPECT_FALSE(locators.isActive());
    EXPECT_TRUE(QFileInfo::exists(FicheroServidores()));
    const auto applied = o.module.canalHTTP->serverLocators();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0].host, o.server().binUrl());
    EXPECT_TRUE(applied[0].disableOnFailure);
    EXPECT_FALSE(applied[0].loadBalance);

    EXPECT_TRUE(o.agePropia());
    EXPECT_FALSE(o.agePropia(u"999999"_s));
}

TEST(TfClientDataModuleServer, StandardAdapterFetchesAndApplies)
{
    OnServer o;
    ASSERT_TRUE(o.login());
    RemoteDataAdapter adapter(o.rsMantenimientos);
    MemTable lines;
    lines.setObjectName(u"tbPruebasDet"_s);
    lines.setLogicalName(u"PRUEBAS_DET"_s);
    lines.setFields(dataset::FieldDefParser::parse(u"I_ID_PRU i K; I_LIN i K; V_TXT t20"_s));
    lines.setFetcher(&adapter);
    lines.setParam(u"I_ID_PRU"_s, 2);
    lines.open();
    EXPECT_EQ(intColumn(lines, u"I_LIN"_s), QList<int>{1});
    lines.edit();
    lines.setValue(u"V_TXT"_s, u"cambiada"_s);
    lines.post();
    lines.append();
    lines.setValue(u"I_ID_PRU"_s, 2);
    lines.setValue(u"I_LIN"_s, 2);
    lines.setValue(u"V_TXT"_s, u"nueva"_s);
    lines.post();
    adapter.applyUpdates(lines);
    EXPECT_FALSE(lines.hasChanges());

    lines.close();
    lines.open();
    EXPECT_EQ(intColumn(lines, u"I_LIN"_s), (QList<int>{1, 2}));
    EXPECT_TRUE(lines.locate(u"I_LIN"_s, core::Variant(1)));
    EXPECT_EQ(lines.value(u"V_TXT"_s).toString(), u"cambiada"_s);

    // A change the server refuses stays logged and raises.
    lines.append();
    lines.setValue(u"I_ID_PRU"_s, 2);
    lines.setValue(u"I_LIN"_s, 1);
    lines.post();
    EXPECT_ANY_THROW(adapter.applyUpdates(lines));
    EXPECT_TRUE(lines.hasChanges());
}

TEST(TfClientDataModuleServer, PagedFilteredAndMultiTableFetches)
{
    OnServer o;
    ASSERT_TRUE(o.login());

    PagedRemoteAdapter paged(o.rsConsultas);
    MemTable list;
    list.setObjectName(u"tbPruebas"_s);
    list.setLogicalName(u"PRUEBAS"_s);
    list.setFetcher(&paged);
    list.setParams({{u"V_COD_AGE"_s, u"000001"_s}, {u"AddSQL"_s, u"ORDER BY I_ID"_s}});
    list.setBeforeOpen([&](MemTable& t) { o.module.PrimeraPagina(t); });
    const auto siguiente = [&](MemTable& t) { o.module.SiguientePagina(t); };
    list.setAfterScroll(siguiente);
    list.open();
    EXPECT_EQ(list.recordCount(), 50);
    list.last();
    EXPECT_EQ(list.recordCount(), 100) << "the next page at the end of the list";
    EXPECT_EQ(list.recNo(), 50) << "back on the row it was on";
    EXPECT_EQ(list.tag(), 1);
    // Editing at the end fetches nothing.
    const int pages = o.calls(u"TraeRegPaginacion"_s);
    list.setAfterScroll({});
    list.last();
    list.edit();
    o.module.SiguientePagina(list);
    list.cancel();
    EXPECT_EQ(o.calls(u"TraeRegPaginacion"_s), pages) << "nothing while a row is edited";
    list.setAfterScroll(siguiente);
    list.first();
    list.last();
    EXPECT_EQ(list.recordCount(), 120);
    EXPECT_EQ(list.recNo(), 100);
    EXPECT_EQ(intColumn(list, u"I_ID"_s).last(), 120);
    // The short page was the last: the end asks for nothing more, however often it is reached.
    const int todas = o.calls(u"TraeRegPaginacion"_s);
    list.next();
    list.first();
    list.last();
    while (!list.eof())
        list.next();
    EXPECT_EQ(list.recordCount(), 120);
    EXPECT_EQ(o.calls(u"TraeRegPaginacion"_s), todas);
    // Reopened: page 0 again.
    list.close();
    list.open();
    EXPECT_EQ(list.tag(), 0);
    EXPECT_EQ(list.recordCount(), 50);

    FilteredRemoteAdapter filtered(o.rsConsultas);
    MemTable report;
    report.setObjectName(u"tbPruebasInf"_s);
    report.setLogicalName(u"PRUEBAS"_s);
    report.setFetcher(&filtered);
    report.setParams({{u"AddSQL"_s, u" and I_ID <= 10"_s}, {u"V_COD_AGE"_s, u"000001"_s}});
    report.setBeforeOpen([&](MemTable& t) { o.module.PreparaAddSQLAlAbrir(t); });
    report.open();
    EXPECT_EQ(report.recordCount(), 10);
    EXPECT_EQ(o.calls(u"TraeRegAddSql"_s), 1);

    MemTable master;
    master.setObjectName(u"tbPru"_s);
    master.setLogicalName(u"PRUEBAS"_s);
    MemTable detail;
    detail.setObjectName(u"tbPruDet"_s);
    detail.setLogicalName(u"PRUEBAS_DET"_s);
    detail.setParam(u"I_ID_PRU"_s, 1);
    o.module.TraeMaestroDetalle({{&master, nullptr, u" and I_ID = 1"_s}, {&detail, &master, QString()}}, ServiceKind::ConsultasService);
    EXPECT_EQ(intColumn(master, u"I_ID"_s), QList<int>{1});
    EXPECT_EQ(intColumn(detail, u"I_LIN"_s), (QList<int>{1, 2, 3}));
    EXPECT_EQ(o.calls(u"GetDataTablas"_s), 1);
}

TEST(TfClientDataModuleServer, ADroppedRequestIsSentAgainOnceAServedOneNever)
{
    OnServer o;
    ASSERT_TRUE(o.login());
    o.module.setSesionIniciada(true);
    MessageBoxRecorder boxes;

    o.server().dropNext(VeldaServer::Drop::BeforeReply);
    EXPECT_TRUE(o.agePropia());
    EXPECT_EQ(o.calls(u"ExecuteCommandEx"_s), 1) << "the dropped request was not served";

    o.server().dropNext(VeldaServer::Drop::AfterFirstByte);
    EXPECT_THROW(o.agePropia(), remoting::ConnectionError);
    EXPECT_EQ(o.calls(u"ExecuteCommandEx"_s), 2) << "served once, not sent again";
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(o.dialogs.reconexiones, 0);

    // Before the post-login set-up: one quiet retry, then the channel's message.
    o.module.setSesionIniciada(false);
    o.server().dropNext(VeldaServer::Drop::BeforeReply, 2);
    EXPECT_THROW(o.agePropia(), EgoNoHayConexion);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, u"Error en el canal HTTP.\nPor favor, inténtelo de nuevo más tarde."_s);
}

namespace {

bool conCursorEspera()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

TEST(TfClientDataModuleServer, ACallToAStoppedServerGivesUpAfterTheLocalLimitAndTakesTheRoadOfALostConnection)
{
    OnServer o;
    ASSERT_TRUE(o.login());
    o.module.setSesionIniciada(true);
    EXPECT_EQ(o.module.canalHTTP->noAnswerTimeoutMs(), 30000) << "the default";
    o.dir.write(u"ini/general.ini"_s, "[Conexion]\r\nSegundosSinRespuesta=3\r\n");
    AplicaConfiguracionLocalCanal(*o.module.canalHTTP);
    ASSERT_EQ(o.module.canalHTTP->noAnswerTimeoutMs(), 3000);
    MessageBoxRecorder boxes;

    // A read: a quiet retry, then the reconnection dialog, which finds the server back.
    {
        VeldaServer::Paused parado(o.server());
        bool cursorEnDialogo = true;
        o.dialogs.onReconexion = [&] {
            cursorEnDialogo = conCursorEspera();
            o.server().resume();
        };
        o.dialogs.reconexionAnswers = {true};
        EXPECT_TRUE(o.agePropia());
        EXPECT_EQ(o.dialogs.reconexiones, 1);
        EXPECT_FALSE(cursorEnDialogo) << "the wait cursor went with the attempt";
    }
    EXPECT_FALSE(conCursorEspera());
    // The two attempts given up on reached the stopped server too, and it serves them once it
    // runs again, each on its connection's thread, perhaps after the answered one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.calls(u"ExecuteCommandEx"_s) >= 3; }, 10000));

    // A call that must not run twice: its failure reaches the caller, without a dialog.
    o.server().clearCallLog();
    {
        VeldaServer::Paused parado(o.server());
        TfClientDataModule::SinReenvio sinReenvio(o.module);
        try {
            o.agePropia();
            ADD_FAILURE() << "no failure";
        } catch (const remoting::ConnectionError& e) {
            EXPECT_TRUE(TfClientDataModule::PeticionPudoLlegar(e)) << e.what();
        }
    }
    EXPECT_FALSE(conCursorEspera());
    EXPECT_EQ(o.dialogs.reconexiones, 1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
    // The request that left reaches the server once it runs again, and only that one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.calls(u"ExecuteCommandEx"_s) > 0; }, 10000));
    EXPECT_TRUE(o.agePropia());
    EXPECT_EQ(o.calls(u"ExecuteCommandEx"_s), 2) << "the stopped call once, the last one once";
}

TEST(TfClientDataModuleServer, ASlowCallShowsTheWaitCursorUntilItEnds)
{
    OnServer o;
    ASSERT_TRUE(o.login());
    QList<bool> cambios;
    QList<bool> cursores;
    QObject::connect(&o.module, &TfClientDataModule::CursorEspera, &o.module, [&](bool activo) {
        cambios.append(activo);
        cursores.append(conCursorEspera());
    });
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "a reply cut after it was served" : "a reply");
        cambios.clear();
        cursores.clear();
        o.server().delayReplies(TfClientDataModule::EsperaCursorMs * 3);
        if (falla)
            o.server().dropNext(VeldaServer::Drop::AfterFirstByte);
        if (falla)
            EXPECT_THROW(o.agePropia(), remoting::ConnectionError);
        else
            EXPECT_TRUE(o.agePropia());
        EXPECT_EQ(cambios, (QList<bool>{true, false}));
        EXPECT_EQ(cursores, (QList<bool>{true, false}));
        EXPECT_FALSE(conCursorEspera());
    }
}

TEST(TfClientDataModuleServer, AServerKilledFailsOverToTheOtherWhichAsksForALogin)
{
    OnServer o(2);
    ASSERT_TRUE(o.login());
    o.module.setSesionIniciada(true);
    o.module.setRenovacionPermitida(true);
    EXPECT_TRUE(o.agePropia());
    EXPECT_EQ(o.module.canalHTTP->targetUrl(), o.server(0).binUrl());

    o.server(0).stop();
    EXPECT_TRUE(o.agePropia());
    EXPECT_EQ(o.module.canalHTTP->targetUrl(), o.server(1).binUrl());
    EXPECT_FALSE(o.module.canalHTTP->serverLocators()[0].enabled);
    EXPECT_EQ(o.dialogs.loginsSimples, 1) << "the other server knows no session of this client";
    EXPECT_EQ(o.dialogs.reconexiones, 0);
    EXPECT_EQ(o.calls(u"LoginSimple"_s, 1), 1);

    // Both gone: the reconnection dialog, then "No hay conexión".
    o.server(1).stop();
    EXPECT_THROW(o.agePropia(), EgoNoHayConexion);
    EXPECT_EQ(o.dialogs.reconexiones, 1);
}

TEST(TfClientDataModuleServer, AnExpiredSessionGoesThroughTheShortLogin)
{
    OnServer o;
    ASSERT_TRUE(o.login());
    o.module.setSesionIniciada(true);

    o.server().expireAllSessions();
    EXPECT_THROW(o.agePropia(), EgoNoHayConexion) << "renewal not yet allowed";
    EXPECT_EQ(o.dialogs.loginsSimples, 0);

    o.module.setRenovacionPermitida(true);
    o.server().clearCallLog();
    EXPECT_TRUE(o.agePropia());
    EXPECT_EQ(o.dialogs.loginsSimples, 1);
    QStringList methods;
    for (const auto& e : o.server().callLog())
        methods.append(e.method);
    EXPECT_EQ(methods, (QStringList{u"ExecuteCommandEx"_s, u"LoginSimple"_s, u"ExecuteCommandEx"_s}));
}

TEST(TfClientDataModuleServer, AWorkerLogsInWithItsCopyWhileTheUiThreadChangesTheSession)
{
    OnServer o;
    testsupport::SesionActivaGuard guard;
    SesionActiva.TipoLogin = 0;
    SesionActiva.CodUsuario = u"DEMO"_s;
    SesionActiva.ClaveUsuario = u"demo"_s;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodCentroRegional = u"000010"_s;
    const TSesion copia = takeSessionSnapshot();
    o.server().clearCallLog();

    constexpr int logins = 4;
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QList<bool> results;
    std::thread worker([&] {
        try {
            const auto canal = CreaCanalHilo(true, copia);
            const auto login = CoLoginService::Create(CreaMensajeHilo(*o.module.Message, u"msg"_s + canal->name()), canal);
            for (int i = 0; i < logins; ++i) {
                QString version;
                results.append(LoginSilencioso(*login, copia, version).value_or(false));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    // A login, a change of branch and of database on the UI thread meanwhile.
    for (int i = 0; !done; ++i) {
        SesionActiva.CodUsuario = u"OTRO"_s + QString::number(i);
        SesionActiva.ClaveUsuario = u"mala"_s;
        SesionActiva.CodAgencia = u"000999"_s;
        SesionActiva.CodCentroRegional.clear();
        SesionActiva.BaseDatosActiva = u"HIST"_s + QString::number(i);
        SesionActiva.ServidorBaseDatos = u"SRVH1"_s;
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);

    EXPECT_EQ(results, QList<bool>(logins, true));
    QStringList sent;
    for (const auto& e : o.server().callLog())
        if (e.method == u"LoginSimple")
            sent.append(e.detail);
    EXPECT_EQ(sent.join(u'|').toStdString(), QStringList(logins, u"DEMO;ACTUAL;ACTUAL;000001;000010"_s).join(u'|').toStdString())
        << "the user, database and branch of the copy";
    EXPECT_EQ(copia.CodUsuario, u"DEMO"_s);
    EXPECT_EQ(copia.BaseDatosActiva, u"ACTUAL"_s);
}

TEST(TfClientDataModuleServer, WorkersLogInAgainSilently)
{
    OnServer o;
    o.module.setRenovacionPermitida(true);
    const TSesion session = demoSession();
    // A worker's road: its channel and message, a silent login, a call, the session lost, the
    // call again.
    const auto work = [&](bool sinMarca, bool registered) {
        std::exception_ptr failure;
        bool result = false;
        std::thread worker([&] {
            try {
                const auto canal = CreaCanalHilo(sinMarca, session);
                const auto mensaje = registered ? CreaMensajeHilo(*o.module.Message, u"msg"_s + canal->name())
                                                : std::make_shared<remoting::BinMessage>();
                RemoteService service(u"MantenimientosService"_s, mensaje, canal);
                RemoteCommand command(service);
                QString version;
                if (!CoLoginService::Create(mensaje, canal)->LoginSimple(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false,
                                                                         QString(), QString(), version))
                    throw std::runtime_error("login refused");
                o.server().expireAllSessions();
                remoting::DataParameterArray in;
                in.AddNew().Name = u"vCodAge"_s;
                in.ItemAt(0)->Value = u"000001"_s;
                const remoting::DataParameterArray out = command.ExecuteCommandEx(u"PA_ES_AGE_PROPIA"_s, in);
                result = out.Count() == 1 && out.ItemAt(0)->Value.toBool();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        worker.join();
        if (failure)
            std::rethrow_exception(failure);
        return result;
    };

    o.server().clearCallLog();
    EXPECT_TRUE(work(true, true));
    EXPECT_EQ(o.calls(u"LoginSimple"_s), 2) << "the worker's own and the silent one";

    EXPECT_TRUE(work(true, false)) << "with a message of its own, renewed for the call's client id";

    o.server().clearCallLog();
    EXPECT_THROW(work(false, true), EgoNoHayConexion) << "a marked channel gives up even after a good login";
    EXPECT_EQ(o.calls(u"LoginSimple"_s), 2);

    o.module.setRenovacionPermitida(false);
    EXPECT_THROW(work(true, true), EgoNoHayConexion);
    o.module.setRenovacionPermitida(true);

    o.server().answerVersion(u"0.10.00"_s);
    EXPECT_THROW(work(true, true), EgoCambioVersion);
}

TEST(TfClientDataModuleServer, AWorkersCallOnAServerThatStoppedAnsweringEndsAsTheMainChannelsDoes)
{
    OnServer o;
    testsupport::SesionActivaGuard guard;
    o.module.canalHTTP->setNoAnswerTimeoutMs(1500);
    const TSesion copia = takeSessionSnapshot();
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QElapsedTimer reloj;
    {
        const VeldaServer::Paused paused(o.server());
        reloj.start();
        std::thread worker([&] {
            try {
                const auto canal = CreaCanalHilo(false, copia);
                QString version;
                LoginSilencioso(*CoLoginService::Create(CreaMensajeHilo(*o.module.Message, u"msg"_s + canal->name()), canal), copia, version);
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        // Far less than the channel's own limit of hours.
        const QDeadlineTimer limite(30000);
        while (!done && !limite.hasExpired())
            QTest::qWait(20);
        const bool ended = done;
        if (!ended)
            o.server().resume();
        worker.join();
        EXPECT_TRUE(ended) << "the worker still waits";
    }
    EXPECT_TRUE(failure) << "no answer is a failure";
    EXPECT_GE(reloj.elapsed(), 1500);
}
