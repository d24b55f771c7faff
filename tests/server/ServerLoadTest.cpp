#include "tests/support/ServerTestClient.h"

#include "platform/remoting/HttpChannel.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/HttpClient.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

// The resident memory of a process, in kB, from /proc; its peak with "VmHWM:".
qint64 residentKb(qint64 pid, const QByteArray& field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Sixty routes of a branch: a fragment joining four copies of them counts some thirteen million rows.
VeldaServer::Options manyRoutes()
{
    VeldaServer::Options options = servertest::seeded();
    for (int i = 0; i < 60; ++i)
        options.seed += QStringLiteral("row\tRUTAS_DIARIAS\tV_COD_AGE=000003\tV_COD_RUTA=X%1\tD_FECHA=2024-02-01T00:00:00\n").arg(i);
    return options;
}

// Clients each logged in as the administrator, who reads every branch's routes.
std::vector<std::unique_ptr<ServerTestClient>> administrators(const VeldaServer& server, int count)
{
    std::vector<std::unique_ptr<ServerTestClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<ServerTestClient>(server));
        EXPECT_TRUE(clients.back()->loginSimple(s("ADM"), s("x")));
    }
    return clients;
}

// Runs the heavy fragment on each client, each on a thread of its own, counting those that ended.
struct HeavyFragments {
    HeavyFragments(const VeldaServer& server, std::vector<std::unique_ptr<ServerTestClient>>& clients) : server(server)
    {
        for (auto& client : clients) {
            ServerTestClient* c = client.get();
            threads.emplace_back([this, c] {
                // The server may end a fragment on its time budget: that is an ending too, which the
                // checks count, never an exception out of the thread.
                try {
                    c->consultas->TraeRegAddSQL(s("RUTAS_DIARIAS"), strings({}), std::nullopt,
                                                s(" where (select count(*) from RUTAS_DIARIAS a, RUTAS_DIARIAS b, RUTAS_DIARIAS c, RUTAS_DIARIAS d"
                                                  " where a.F_KMS is null and b.F_KMS is null and c.F_KMS is null and d.F_KMS is null) < 0"));
                } catch (const std::exception&) {
                }
                ++ended;
            });
        }
    }
    ~HeavyFragments()
    {
        for (std::thread& t : threads)
            t.join();
    }
    // Waits until count of them have reached the server's services.
    void waitForRunning(int count) const
    {
        const QDeadlineTimer deadline(20000);
        const auto running = [&] {
            int n = 0;
            for (const VeldaServer::CallLogEntry& entry : server.callLog())
                n += entry.method == u"TraeRegAddSQL" ? 1 : 0;
            return n;
        };
        while (running() < count && !deadline.hasExpired())
            std::this_thread::yield();
    }

    const VeldaServer& server;
    std::vector<std::thread> threads;
    std::atomic<int> ended{0};
};

} // namespace

TEST(ServerLoadTest, ASlowRequestDelaysOnlyItsOwnClient)
{
    VeldaServer server(manyRoutes());
    auto slow = administrators(server, 1);
    HeavyFragments heavy(server, slow);
    // The slow fetch has reached the server before the other client starts.
    heavy.waitForRunning(1);

    ServerTestClient quick(server);
    ASSERT_TRUE(quick.loginUser(s("ADM"), s("x")).ok);
    auto routes = servertest::loadTable(quick.mantenimientos->GetData(strings({s("RUTAS_DIARIAS")}), std::nullopt), s("RUTAS_DIARIAS"));
    EXPECT_EQ(routes->recordCount(), 63);
    EXPECT_EQ(heavy.ended.load(), 0) << "the other client waited for the slow request";
}

TEST(ServerLoadTest, EightHeavyFragmentsLeaveALoginAThread)
{
    VeldaServer server(manyRoutes());
    auto clients = administrators(server, 8);
    HeavyFragments heavy(server, clients);
    // Six of the eight threads serve them; the others wait their turn without a thread.
    heavy.waitForRunning(6);
    // A login that waited for a thread would reach the server's services only after a fragment
    // ended: the count is read when the login is first seen there, not when it ends, so that a
    // slow login (a sanitizer, a loaded machine) does not see the fragments end on their budget.
    const int antes = heavy.ended.load();
    ServerTestClient login(server);
    const QString id = login.clientId();
    std::atomic<bool> ok{false};
    std::thread loginThread([&] { ok = login.loginUser(s("USU1"), s("secreto")).ok; });
    const auto seen = [&] {
        for (const VeldaServer::CallLogEntry& entry : server.callLog())
            if (entry.clientId == id)
                return true;
        return false;
    };
    const QDeadlineTimer deadline(20000);
    while (!seen() && !deadline.hasExpired())
        std::this_thread::yield();
    const int alLlegar = heavy.ended.load();
    loginThread.join();
    EXPECT_TRUE(ok.load());
    EXPECT_EQ(alLlegar, antes) << "the login waited for a heavy fragment";
}

TEST(ServerLoadTest, OneSessionsHeavyFragmentsLeaveTheOtherSessionsTheirTurn)
{
    VeldaServer server(manyRoutes());
    auto clients = administrators(server, 1);
    const QUuid session = QUuid::fromString(clients.back()->clientId());
    for (int i = 1; i < 8; ++i) {
        clients.push_back(std::make_unique<ServerTestClient>(server));
        clients.back()->message->setClientId(session);
    }
    HeavyFragments heavy(server, clients);
    // Two of them run at once; another session's table read runs beside them.
    heavy.waitForRunning(2);
    const int antes = heavy.ended.load();
    ServerTestClient other(server);
    ASSERT_TRUE(other.loginSimple(s("USU1"), s("secreto")));
    auto routes = servertest::loadTable(other.mantenimientos->GetData(strings({s("RUTAS_DIARIAS")}), std::nullopt), s("RUTAS_DIARIAS"));
    EXPECT_EQ(routes->recordCount(), 2);
    EXPECT_EQ(heavy.ended.load(), antes) << "the other session waited for the heavy fragments";
}

TEST(ServerLoadTest, AFragmentThatBuildsAHugeTextFailsWithinItsMemoryBudget)
{
    VeldaServer server(manyRoutes());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    const qint64 peak = residentKb(server.processId(), "VmHWM:");
    ASSERT_GT(peak, 0);
    // Some fifteen million joined codes: a text of some two hundred megabytes.
    QString message;
    EXPECT_EQ(servertest::serverException(
                  [&] {
                      client.consultas->TraeRegAddSQL(
                          s("RUTAS_DIARIAS"), strings({}), std::nullopt,
                          s(" where (select length(group_concat(a.V_COD_RUTA || b.V_COD_RUTA || c.V_COD_RUTA || d.V_COD_RUTA))"
                            " from RUTAS_DIARIAS a, RUTAS_DIARIAS b, RUTAS_DIARIAS c, RUTAS_DIARIAS d) > 0"));
                  },
                  &message),
              u"ServerError");
    // Slowed down (a sanitizer, a loaded machine), the read may reach its time budget before its
    // size budget; either way it stops before the text grows.
    EXPECT_TRUE(message.contains(u"too big") || message.contains(u"interrupted")) << message.toStdString();
#if !VELDA_ADDRESS_SANITIZER
    EXPECT_LE(residentKb(server.processId(), "VmHWM:"), peak + 96 * 1024) << "the peak was " << peak << " kB before";
#endif
    ServerTestClient after(server);
    EXPECT_TRUE(after.loginUser(s("USU1"), s("secreto")).ok);
}

// A fragment past the bound fails the fetch before it is read, the server's memory as it was; one
// longer than the client's longest (the print rows of 60,000 pickups' codes, some 1.6 million
// characters) is fetched, a declared fragment's list of 120,000 codes matched as a short one.
TEST(ServerLoadTest, AFragmentPastItsBoundFailsAndTheServersMemoryStaysAsItWas)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    const auto fetch = [&](const QString& table, const QString& fragment, QString* message) {
        return servertest::serverException([&] { client.consultas->TraeRegAddSQL(table, strings({}), std::nullopt, fragment); }, message);
    };
    QStringList codes;
    for (int i = 0; i < 120000; ++i)
        codes.append(s("'%1'").arg(i, 10, 10, QChar(u'0')));
    const QString types = s(" and E.V_COD_TIPO_INC in (") + codes.join(s(", ")) + u')';
    ASSERT_GT(types.size(), 1600000);
    QString message;
    EXPECT_EQ(fetch(s("ENV_INCIDENCIAS"), types, &message), QString()) << message.toStdString();

    const qint64 start = residentKb(server.processId());
    [[maybe_unused]] const qint64 peak = residentKb(server.processId(), "VmHWM:");
    ASSERT_GT(start, 0);
    const QString huge = s(" where V_COD_RUTA = '") + QString(48 * 1024 * 1024, u'x') + u'\'';
    EXPECT_EQ(fetch(s("RUTAS_DIARIAS"), huge, &message), u"ServerError");
    EXPECT_TRUE(message.contains(u"longer than the 4000000")) << message.left(200).toStdString();
    EXPECT_EQ(fetch(s("RUTAS_DIARIAS"), huge.left(4000001), &message), u"ServerError");
    EXPECT_TRUE(message.contains(u"of 4000001 characters")) << message.left(200).toStdString();
#if !VELDA_ADDRESS_SANITIZER
    EXPECT_LE(residentKb(server.processId()), start + 16 * 1024) << "started at " << start << " kB";
    // The request's body and its decoded text (some 150 MB) and no more.
    EXPECT_LE(residentKb(server.processId(), "VmHWM:"), peak + 256 * 1024) << "the peak was " << peak << " kB before";
#endif
    ServerTestClient after(server);
    EXPECT_TRUE(after.loginUser(s("USU1"), s("secreto")).ok);
}

TEST(ServerLoadTest, ABodyAboveTheLimitGets413AndTheServerKeepsServing)
{
    VeldaServer server(servertest::seeded());
    const QByteArray body(65 * 1024 * 1024, char(0x85));
    // The client waits for the server's word on the head: a body sent at once could race the
    // refusal by length and meet a closed connection.
    testsupport::HttpOptions continua;
    continua.waitForContinue = true;
    const testsupport::HttpResponse response = testsupport::httpPost(server.binUrl(), body, continua);
    EXPECT_EQ(response.status, 413);
    ServerTestClient client(server);
    EXPECT_TRUE(client.loginUser(s("USU1"), s("secreto")).ok);
}

TEST(ServerLoadTest, LargeRequestsWithoutASessionLeaveTheServersMemoryAsItWas)
{
    VeldaServer server(servertest::seeded());
    // A request of a client id without a session, named by a method of a megabyte.
    const auto request = [] {
        remoting::BinMessage msg;
        msg.setClientId(QUuid::createUuid());
        msg.initializeRequest(u"Velda", u"MantenimientosService", QString(1024 * 1024, u'X'));
        msg.finalizeMessage();
        return msg.body();
    };
    const auto send = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const testsupport::HttpResponse response = testsupport::httpPost(server.binUrl(), request());
            ASSERT_EQ(response.status, 200);
            ASSERT_TRUE(response.body.contains("SessionNotFoundError"));
        }
    };
    // Every thread of the server has served one: its buffers are there.
    send(16);
    const qint64 start = residentKb(server.processId());
    ASSERT_GT(start, 0);
    send(200);
    const qint64 after = residentKb(server.processId());
#if VELDA_ADDRESS_SANITIZER
    std::printf("under AddressSanitizer: %lld kB at the start, %lld kB after\n", start, after);
#else
    EXPECT_LE(after, start * 11 / 10) << "started at " << start << " kB";
#endif
    // The call log keeps each refused call by a name of bounded length.
    const QList<VeldaServer::CallLogEntry> log = server.callLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_LE(log.last().method.size(), 128);
}

// The entries of a directory of /proc of the process ("fd": its open files, "task": its threads).
int procEntries(qint64 pid, const char* what)
{
    return int(QDir(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1StringView(what))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

TEST(ServerLoadTest, ConnectionsKeptOpenAndClosedLeaveTheServersFilesAndThreadsAsTheyWere)
{
    VeldaServer server(servertest::seeded());
    const qint64 pid = server.processId();
    // The count once the connections being closed are gone.
    const auto settled = [pid](const char* what, int bound) {
        const QDeadlineTimer deadline(20000);
        int now = procEntries(pid, what);
        while (now > bound && !deadline.hasExpired()) {
            std::this_thread::yield();
            now = procEntries(pid, what);
        }
        return now;
    };
    // Logins, each on a connection of its own that stays open while its client lives: a login
    // reads the users on the database.
    const auto clients = [&server](int count) {
        std::vector<std::unique_ptr<ServerTestClient>> out;
        for (int i = 0; i < count; ++i) {
            auto channel = std::make_shared<remoting::HttpChannel>(s("canalHTTP"));
            channel->setTargetUrl(server.binUrl());
            out.push_back(std::make_unique<ServerTestClient>(channel));
            EXPECT_TRUE(out.back()->loginSimple(s("USU1"), s("secreto")));
        }
        return out;
    };
    clients(4);
    const int files = settled("fd", 1 << 20);
    const int threads = settled("task", 1 << 20);
    ASSERT_GT(files, 0);
    {
        const auto open = clients(40);
        // Their sockets, and no database connections of their own: the calls took turns.
        EXPECT_LE(procEntries(pid, "fd"), files + 40 + 4);
    }
    // A few connections may still be closing.
    EXPECT_LE(settled("fd", files + 4), files + 4);
    EXPECT_LE(settled("task", threads + 2), threads + 2);
    EXPECT_EQ(clients(1).size(), 1u);
}

TEST(ServerLoadTest, TheBodiesBeingReadAreBoundedTogether)
{
    VeldaServer::Options options = servertest::seeded();
    options.arguments = {s("--max-body"), s("4000000"), s("--max-buffered"), s("2000000")};
    VeldaServer server(options);
    // Within both bounds a body is served; one that the total cannot hold beside the others is
    // refused as the server being busy, before it is read. The client waits for the server's word on
    // the head: a body sent at once could race the refusal and meet a closed connection.
    testsupport::HttpOptions continua;
    continua.waitForContinue = true;
    EXPECT_EQ(testsupport::httpPost(server.binUrl(), QByteArray(1000000, char(0x85)), continua).status, 200);
    EXPECT_EQ(testsupport::httpPost(server.binUrl(), QByteArray(3000000, char(0x85)), continua).status, 503);
    EXPECT_EQ(testsupport::httpPost(server.binUrl(), QByteArray(4000001, char(0x85)), continua).status, 413);
    ServerTestClient client(server);
    EXPECT_TRUE(client.loginUser(s("USU1"), s("secreto")).ok);
}

namespace {

// What may stay of the memory the sessions took once they expired, in kB: a tenth of the server's
// (the database's caches their calls warmed); sessions kept would keep all they took.
qint64 sessionMemoryAllowed(qint64 start)
{
    return start / 10;
}

} // namespace

TEST(ServerLoadTest, AbandonedSessionsExpireAndGiveTheirMemoryBack)
{
    VeldaServer::Options options = servertest::seeded();
    options.arguments = {s("--session-timeout"), s("5")};
    // 50,000 logins take minutes under the sanitizers.
    options.timeLimitSeconds = 280;
    VeldaServer server(options);
    constexpr int threads = 8;
    std::atomic<int> opened{0};
    // Each client logs in count times, under a new client id each time when asked.
    const auto logIns = [&](int count, bool newIds) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                ServerTestClient client(server);
                for (int i = 0; i < count; ++i) {
                    if (newIds)
                        client.message->setClientId(QUuid::createUuid());
                    if (client.loginSimple(s("USU1"), s("secreto")))
                        ++opened;
                }
            });
        }
        for (std::thread& worker : workers)
            worker.join();
    };
    // Every thread of the server has served a few logins: its connections are open.
    logIns(200, false);
    server.clearCallLog();
    const qint64 start = residentKb(server.processId());
    ASSERT_GT(start, 0);

    // The call log, kept for tests, is emptied as the sessions open, so that it is not what grows.
    opened = 0;
    for (int round = 0; round < 10; ++round) {
        logIns(5000 / threads, true);
        server.clearCallLog();
    }
    ASSERT_EQ(opened, 50000);
    const qint64 full = residentKb(server.processId());
#if !VELDA_ADDRESS_SANITIZER
    // (Under AddressSanitizer the threads of the connections that came and went weigh more.)
    EXPECT_GT(full, start);
#endif

    // Calls go on; the sessions left expire and their memory goes back.
    ServerTestClient probe(server);
    const QDeadlineTimer deadline(60000);
    qint64 now = full;
    while (!deadline.hasExpired()) {
        probe.loginSimple(s("USU1"), s("secreto"));
        server.clearCallLog();
        now = residentKb(server.processId());
        if (now - start <= sessionMemoryAllowed(start))
            break;
        std::this_thread::yield();
    }
#if VELDA_ADDRESS_SANITIZER
    // AddressSanitizer holds freed memory in quarantine: the resident size says nothing here.
    std::printf("under AddressSanitizer: %lld kB at the start, %lld kB with the sessions, %lld kB after\n", start, full, now);
#else
    EXPECT_LE(now - start, sessionMemoryAllowed(start)) << "started at " << start << " kB, " << full << " kB with the sessions";
#endif
}

TEST(ServerLoadTest, TheClientIdOfZerosOpensNoSession)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    client.message->setClientId(QUuid());
    EXPECT_EQ(servertest::serverException([&] { client.loginSimple(s("USU1"), s("secreto")); }), u"SessionNotFoundError");
    EXPECT_EQ(servertest::serverException([&] { client.loginUser(s("USU1"), s("secreto")); }), u"SessionNotFoundError");
}

TEST(ServerLoadTest, AProcedureAddedAsDataRunsEndToEnd)
{
    VeldaServer::Options options = servertest::seeded();
    options.procedures = s(
        "procedure\tPA_RUTA_KMS_SET\n"
        "in\tvCodRuta\tstring\n"
        "in\tfKms\tfloat\n"
        "out\tiRutas\tinteger\n"
        "out\tfTotalKms\tfloat\n"
        "out\tiCodErrorOut\tinteger\n"
        "check\tSELECT CASE WHEN :fKms < 0 THEN 3 WHEN NOT EXISTS (SELECT 1 FROM RUTAS_DIARIAS WHERE V_COD_RUTA = :vCodRuta) THEN 4 ELSE 0 END\n"
        "sql\tUPDATE RUTAS_DIARIAS SET F_KMS = :fKms WHERE V_COD_RUTA = :vCodRuta\n"
        "sql\tSELECT count(*) AS iRutas, sum(F_KMS) AS fTotalKms, 0 AS iCodErrorOut FROM RUTAS_DIARIAS WHERE V_COD_AGE = velda_session('branch')\n");
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    const auto call = [&](const QList<std::pair<QString, core::Variant>>& list) {
        std::optional<remoting::DataParameterArray> outputs;
        client.mantenimientos->ExecuteCommandEx(s("pa_ruta_kms_set"), servertest::parameters(list), outputs);
        QList<std::pair<QString, core::Variant>> out;
        for (int i = 0; outputs && i < outputs->Count(); ++i)
            out.append({outputs->ItemAt(i)->Name, outputs->ItemAt(i)->Value});
        return out;
    };
    using Outputs = QList<std::pair<QString, core::Variant>>;
    EXPECT_EQ(call({{s("vCodRuta"), s("R01")}, {s("fKms"), 10.5}}),
              (Outputs{{s("iRutas"), 2}, {s("fTotalKms"), 27.5}, {s("iCodErrorOut"), 0}}));
    // The validation's code, and nothing changed.
    EXPECT_EQ(call({{s("vCodRuta"), s("R01")}, {s("fKms"), -1.0}}),
              (Outputs{{s("iRutas"), core::Variant::null()}, {s("fTotalKms"), core::Variant::null()}, {s("iCodErrorOut"), 3}}));
    EXPECT_EQ(call({{s("vCodRuta"), s("R99")}, {s("fKms"), 1.0}}).value(2).second, core::Variant(4));
    auto routes = servertest::loadTable(client.mantenimientos->GetData(strings({s("RUTAS_DIARIAS")}), std::nullopt), s("RUTAS_DIARIAS"));
    ASSERT_TRUE(routes->locate(s("V_COD_RUTA"), s("R01")));
    EXPECT_DOUBLE_EQ(routes->value(s("F_KMS")).toDouble(), 10.5);

    QString message;
    EXPECT_EQ(servertest::serverException([&] { call({{s("vCodRuta"), s("R01")}, {s("vOtro"), 1}}); }, &message), u"ServerError");
    EXPECT_TRUE(message.contains(u"has no input \"vOtro\"")) << message.toStdString();
}
