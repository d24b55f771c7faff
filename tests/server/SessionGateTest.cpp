/*
 * Checks from the client's side which calls a server accepts with and without a session. A small
 * table fetch serves as the probe: the tests put the server or the session in some state, run the
 * probe and compare the name of the error it raises, an empty name meaning the call went through.
 * Each test starts its own seeded server, so sessions, outages and logged calls do not carry over
 * from one test to the next. Sessions belong to a client id, which is why several tests connect a
 * second client.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"

#include <gtest/gtest.h>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Fetches one table by name. The result is dropped, because callers need just the call itself,
// either to see whether it throws or to leave an entry in the log.
void fetchBranchesByTables(ServerTestClient& client)
{
    remoting::StringArray names;
    names.AddValue(QStringLiteral("AGENCIAS"));
    client.mantenimientos->GetData(names, std::nullopt);
}

// Returns the name of the error the fetch raised, or an empty string when it succeeded; tests
// therefore check isEmpty() for an accepted call.
QString fetchError(ServerTestClient& client)
{
    return servertest::serverException([&] { fetchBranchesByTables(client); });
}

} // namespace

TEST(SessionGateTest, OnlyTheLoginMethodsWorkWithoutASession)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    EXPECT_EQ(fetchError(client), u"SessionNotFoundError");
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->Logout(QString(), QString()); }), u"SessionNotFoundError");
    EXPECT_EQ(servertest::serverException([&] { client.login->LogoutSincFactu(); }), u"SessionNotFoundError");
    // A method the stand-in does not serve is refused by the gate first.
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->SincFechaHora(); }), u"SessionNotFoundError");

    // The same two calls are repeated with a session. The fetch now passes, and SincFechaHora gets
    // past the gate and fails for its own reason, which shows that the earlier
    // SessionNotFoundError came from the missing session.
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    EXPECT_TRUE(fetchError(client).isEmpty());
    QString message;
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->SincFechaHora(); }, &message), u"NotImplementedError");
    EXPECT_TRUE(message.contains(u"SincFechaHora")) << message.toStdString();

    // Another client id has a session of its own.
    ServerTestClient other(server);
    EXPECT_EQ(fetchError(other), u"SessionNotFoundError");
}

TEST(SessionGateTest, ExpiredSessionsLeadToAnotherLogin)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient first(server);
    ServerTestClient second(server);
    // Both clients log in as the same user, so the checks below can tell a session tied to the
    // client id from one tied to the user.
    ASSERT_TRUE(first.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    ASSERT_TRUE(second.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));

    server.expireSession(first.clientId());
    EXPECT_EQ(fetchError(first), u"SessionNotFoundError");
    EXPECT_TRUE(fetchError(second).isEmpty());
    ASSERT_TRUE(first.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    EXPECT_TRUE(fetchError(first).isEmpty());

    server.expireAllSessions();
    EXPECT_EQ(fetchError(first), u"SessionNotFoundError");
    EXPECT_EQ(fetchError(second), u"SessionNotFoundError");
}

TEST(SessionGateTest, LogoutsEndTheSession)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    client.mantenimientos->Logout(QStringLiteral("PC-TEST"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(fetchError(client), u"SessionNotFoundError");
    // The first logout has ended the session, so a new login is needed before the second kind of
    // logout can be tested on a live one.
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    client.login->LogoutSincFactu();
    EXPECT_EQ(fetchError(client), u"SessionNotFoundError");
}

TEST(SessionGateTest, DatabaseDownRaisesEgoServNoConectaOnEveryCall)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    server.setDatabaseDown(true);
    EXPECT_EQ(fetchError(client), u"EgoServNoConecta");
    // Login raises the error too, instead of returning false as a plain refusal.
    EXPECT_EQ(servertest::serverException([&] { client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")); }),
              u"EgoServNoConecta");
    // No new login follows: the fetch passes on the session opened before the outage, so neither
    // the outage nor the failed login ended it.
    server.setDatabaseDown(false);
    EXPECT_TRUE(fetchError(client).isEmpty());
}

TEST(SessionGateTest, CallLogNamesLibraryServiceMethodAndClient)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    fetchBranchesByTables(client);
    ServerTestClient other(server);
    EXPECT_EQ(fetchError(other), u"SessionNotFoundError");

    const QList<VeldaServer::CallLogEntry> log = server.callLog();
    // One login, one accepted fetch and one refused fetch make three entries, so refused calls are
    // logged as well. The size is asserted because the loop indexes the log up to 2.
    ASSERT_EQ(log.size(), 3);
    const QString expected[3][4] = {
        {QStringLiteral("Velda"), QStringLiteral("LoginService"), QStringLiteral("LoginSimple"), client.clientId()},
        {QStringLiteral("DataAbstract4"), QStringLiteral("MantenimientosService"), QStringLiteral("GetData"), client.clientId()},
        {QStringLiteral("DataAbstract4"), QStringLiteral("MantenimientosService"), QStringLiteral("GetData"), other.clientId()},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].library, expected[i][0]);
        EXPECT_EQ(log[i].service, expected[i][1]);
        EXPECT_EQ(log[i].method, expected[i][2]);
        EXPECT_EQ(log[i].clientId, expected[i][3]);
    }
    server.clearCallLog();
    EXPECT_TRUE(server.callLog().isEmpty());
}
