/*
 * Checks the server's login calls from the client's side: each test starts a seeded VeldaServer,
 * logs in through a ServerTestClient and compares the answered values and the numeric refusal
 * codes. A login's own answer does not prove what the server holds, so fetchBranchesByLogin makes
 * a call that fails with SessionNotFoundError when no session is open, and sessionOwner asks the
 * server whose session it is. State belongs to the pair of server and client: a client keeps its
 * session from one call to the next, so tests take a new client, or log out, before another user's
 * turn.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"

#include <gtest/gtest.h>

#include <functional>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Wraps the names in the optional array that GetData takes, in the order of the list. The result
// holds a value even for an empty list, which is not the same as passing std::nullopt.
std::optional<remoting::StringArray> names(const QStringList& list)
{
    remoting::StringArray array;
    for (const QString& name : list)
        array.AddValue(name);
    return array;
}

// A call that needs a session.
void fetchBranchesByLogin(ServerTestClient& client)
{
    // The answer is dropped because only the exception counts. Callers run this inside
    // serverException, where an empty name means the session was accepted and SessionNotFoundError
    // means there was none.
    client.login->GetData(names({QStringLiteral("AGENCIAS")}), std::nullopt);
}

// Who the client's session is, as its own calls see it.
QString sessionOwner(ServerTestClient& client)
{
    // PA_PRUEBA_QUIEN exists only on a server whose Options::procedures define it, so a test has
    // to set that text before it starts the server.
    std::optional<remoting::DataParameterArray> outputs;
    client.mantenimientos->ExecuteCommandEx(QStringLiteral("PA_PRUEBA_QUIEN"), servertest::parameters({}), outputs);
    // Anything but exactly one output gives an empty string. Two empty strings would compare as
    // the same owner, so the caller first asserts that the owner it compares with is not empty.
    return outputs && outputs->Count() == 1 ? outputs->ItemAt(0)->Value.toString() : QString();
}

} // namespace

TEST(LoginServiceTest, BranchUserLoginAnswersTheSessionValuesAndTheProfile)
{
    // The server is declared before the client because locals are destroyed in reverse order: the
    // client goes first, while its server still exists. The other tests keep the same order.
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    const ServerTestClient::LoginReply reply = client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto"));
    // An ASSERT, not an EXPECT: the values below have a meaning only after a successful login. On
    // failure the message shows the refusal number.
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(reply.cod, u"USU1");
    EXPECT_EQ(reply.nom, QStringLiteral("Usuaria Núñez"));
    EXPECT_EQ(reply.codAge, u"000001");
    EXPECT_EQ(reply.codCR, u"CR0001");
    EXPECT_EQ(reply.tipo, u"1");
    EXPECT_TRUE(reply.multiDel);
    EXPECT_EQ(reply.version, u"0.09.04");
    EXPECT_EQ(reply.diasUltSinc, 15);
    EXPECT_EQ(reply.sessionDuration, 60);
    EXPECT_FALSE(reply.demo);
    EXPECT_TRUE(reply.error.isEmpty());

    // Both profile tables come in the one stream, under the names of a branch user's tables.
    ASSERT_TRUE(reply.perfil.has_value());
    // The list comparison covers the order of the tables in the stream as well as their names, so
    // a table added or moved on the server's side fails here.
    EXPECT_EQ(dataset::TableStream(*reply.perfil).names(), QStringList({QStringLiteral("PERFILES_AGE"), QStringLiteral("PERFILES_AGE_AV")}));
    // The two columns are checked one after the other, but they describe the same rows: the first
    // is miEnvios with LE, the second miRecogidas with SL. Row order matters in both comparisons.
    auto rights = servertest::loadTable(reply.perfil, QStringLiteral("PERFILES_AGE"));
    EXPECT_EQ(servertest::column(*rights, QStringLiteral("V_NOM_MENU")), QStringList({QStringLiteral("miEnvios"), QStringLiteral("miRecogidas")}));
    EXPECT_EQ(servertest::column(*rights, QStringLiteral("V_TIPO")), QStringList({QStringLiteral("LE"), QStringLiteral("SL")}));
    auto advanced = servertest::loadTable(reply.perfil, QStringLiteral("PERFILES_AGE_AV"));
    EXPECT_EQ(servertest::column(*advanced, QStringLiteral("V_NOM")), QStringList({QStringLiteral("GestSolicitudAC")}));
    EXPECT_EQ(servertest::column(*advanced, QStringLiteral("V_VALOR")), QStringList({QStringLiteral("True")}));

    // The message is collected only to explain an unexpected refusal; the check itself is that the
    // exception's name is empty, that is, that the login left a usable session.
    QString message;
    EXPECT_TRUE(servertest::serverException([&] { fetchBranchesByLogin(client); }, &message).isEmpty()) << message.toStdString();
}

TEST(LoginServiceTest, RefusedBranchLoginsCarryTheirCodeAndOpenNoSession)
{
    // One refused login. The code is sent along with the verify flag, so a row with verify false
    // leaves it empty, and expected is the number the reply's error must carry as text.
    struct Case {
        const char* name;
        QString user, password, mode;
        bool verify;
        QString code;
        int expected;
    };
    const QString client = QStringLiteral("CLIENT");
    const QString admin = QStringLiteral("ADMIN");
    // An unknown user answers 1 just like a wrong password, so the reply does not tell which of
    // the two was wrong. The row "usu1" shows that user codes are case-sensitive: with the right
    // password for USU1 it still counts as unknown. Codes 2 to 9 belong to users whose credentials
    // are right but who fail a later check.
    const Case cases[] = {
        {"wrong password", QStringLiteral("USU1"), QStringLiteral("malo"), client, false, {}, 1},
        {"unknown user", QStringLiteral("NADIE"), QStringLiteral("x"), client, false, {}, 1},
        {"user code in another case", QStringLiteral("usu1"), QStringLiteral("secreto"), client, false, {}, 1},
        {"inactive", QStringLiteral("INACT"), QStringLiteral("x"), client, false, {}, 2},
        {"no branch", QStringLiteral("NOAGE"), QStringLiteral("x"), client, false, {}, 3},
        {"branch without regional centre", QStringLiteral("NOCR"), QStringLiteral("x"), client, false, {}, 4},
        {"administrator mode of a plain user", QStringLiteral("USU1"), QStringLiteral("secreto"), admin, false, {}, 5},
        {"expired password", QStringLiteral("CADUCA"), QStringLiteral("viejo"), client, false, {}, 6},
        {"verification needed", QStringLiteral("VERIF"), QStringLiteral("x"), client, false, {}, 7},
        {"wrong verification code", QStringLiteral("VERIF"), QStringLiteral("x"), client, true, QStringLiteral("1111"), 8},
        {"verification without e-mail", QStringLiteral("VERIF2"), QStringLiteral("x"), client, false, {}, 9},
    };
    VeldaServer server(servertest::seeded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each row, so that the session check at the end of the loop speaks of
        // this row's login alone.
        ServerTestClient session(server);
        const ServerTestClient::LoginReply reply = session.loginUser(c.user, c.password, c.mode, false, c.verify, c.code);
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.error, QString::number(c.expected));
        // The version is answered on a refusal too, so a client can compare it with its own before
        // anyone has managed to log in.
        EXPECT_EQ(reply.version, u"0.09.04");
        EXPECT_FALSE(reply.perfil.has_value());
        // A refusal must leave nothing behind: had the server opened a session before one of its
        // later checks, this call would go through.
        EXPECT_EQ(servertest::serverException([&] { fetchBranchesByLogin(session); }), u"SessionNotFoundError");
    }
}

TEST(LoginServiceTest, ExpiredPasswordIsReplacedByTheNewOne)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    // This attempt is also a needed step. The server takes a new password only from a client that
    // has just sent the right expired one, so without it the next line would be refused with 1.
    EXPECT_EQ(client.loginUser(QStringLiteral("CADUCA"), QStringLiteral("viejo")).error, u"6");
    // With the last argument true, the password sent is the new one to store, not the current one.
    // The same call also logs the user in.
    EXPECT_TRUE(client.loginUser(QStringLiteral("CADUCA"), QStringLiteral("nueva"), QStringLiteral("CLIENT"), true).ok);
    EXPECT_TRUE(client.loginUser(QStringLiteral("CADUCA"), QStringLiteral("nueva")).ok);
    // The old password now answers 1, a plain wrong password, and no longer 6: the expiry went
    // away together with the password it belonged to.
    EXPECT_EQ(client.loginUser(QStringLiteral("CADUCA"), QStringLiteral("viejo")).error, u"1");
    // Once replaced, a password is no longer taken as a new one without the right one.
    EXPECT_EQ(client.loginUser(QStringLiteral("CADUCA"), QStringLiteral("otra"), QStringLiteral("CLIENT"), true).error, u"1");
}

TEST(LoginServiceTest, AnExpiredPasswordIsReplacedOnlyAfterTheRightCurrentOne)
{
    VeldaServer server(servertest::seeded());
    const QString client = QStringLiteral("CLIENT");
    // One attempt to renew the password without having earned it. The rows differ in what was sent
    // before and in which client sent it.
    struct Case {
        const char* name;
        const char* current; // sent first, without the flag; null: nothing sent first
        bool sameClient;     // the new password comes from the client that sent the current one
    };
    const Case cases[] = {
        {"no current password given", nullptr, true},
        {"a wrong current password", "malo", true},
        {"the right current password, from another client", "viejo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both clients exist in every row, even where second stays idle. What the server remembers
        // about the expired password has to be tied to the client that sent it, and only two
        // clients can show that.
        ServerTestClient first(server);
        ServerTestClient second(server);
        // The reply is not checked here, since it differs between rows: "malo" is a wrong
        // password, while "viejo" is the right but expired one.
        if (c.current)
            first.loginUser(QStringLiteral("CADUCA"), QString::fromLatin1(c.current));
        // In the third row first sends "viejo" and second asks for the change; in the other two
        // rows first does both.
        ServerTestClient& renewing = c.sameClient ? first : second;
        // The answer is 1, the same as for a wrong password, so the reply does not reveal that the
        // account is waiting for a new one.
        EXPECT_EQ(renewing.loginUser(QStringLiteral("CADUCA"), QStringLiteral("tomada"), client, true).error, u"1");
        EXPECT_EQ(servertest::serverException([&] { fetchBranchesByLogin(renewing); }), u"SessionNotFoundError");
    }
    // The password is still the expired one.
    ServerTestClient owner(server);
    // The rows above share one server, so a "tomada" stored by any of them would be accepted here.
    // One check after the loop covers the three.
    EXPECT_EQ(owner.loginUser(QStringLiteral("CADUCA"), QStringLiteral("tomada")).error, u"1");
    // Code 6 proves that "viejo" is still stored. It is also the step that entitles this client to
    // the renewal on the next line, so the two cannot change places.
    EXPECT_EQ(owner.loginUser(QStringLiteral("CADUCA"), QStringLiteral("viejo")).error, u"6");
    EXPECT_TRUE(owner.loginUser(QStringLiteral("CADUCA"), QStringLiteral("nueva"), client, true).ok);
}

TEST(LoginServiceTest, VerificationCodeAndAdministratorModes)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    // The same user is refused with 7 without a code and with 8 for the code 1111. Only verify
    // true together with the expected code opens the session.
    EXPECT_TRUE(client.loginUser(QStringLiteral("VERIF"), QStringLiteral("x"), QStringLiteral("CLIENT"), false, true, QStringLiteral("4321")).ok);

    // The logout is required: VERIF's session is still live on this client, and a login of another
    // user on it would be refused with 1.
    client.mantenimientos->Logout(QString(), QString());
    const ServerTestClient::LoginReply centre = client.loginUser(QStringLiteral("ADMCR"), QStringLiteral("x"), QStringLiteral("ADMIN"));
    // The profile is dereferenced below without a check, so the test has to stop here if the login
    // failed.
    ASSERT_TRUE(centre.ok);
    EXPECT_EQ(centre.tipo, u"2");
    // The kind of user decides the table names: the suffix is CR for a regional centre, ADM for an
    // administrator and AGE for a branch user, each with a second table ending in _AV.
    EXPECT_EQ(dataset::TableStream(*centre.perfil).names(), QStringList({QStringLiteral("PERFILES_CR"), QStringLiteral("PERFILES_CR_AV")}));
    EXPECT_EQ(servertest::column(*servertest::loadTable(centre.perfil, QStringLiteral("PERFILES_CR")), QStringLiteral("V_NOM_MENU")),
              QStringList({QStringLiteral("miCentro")}));

    client.mantenimientos->Logout(QString(), QString());
    const ServerTestClient::LoginReply administrator = client.loginUser(QStringLiteral("ADM"), QStringLiteral("x"), QStringLiteral("ADMIN"));
    ASSERT_TRUE(administrator.ok);
    EXPECT_EQ(dataset::TableStream(*administrator.perfil).names(),
              QStringList({QStringLiteral("PERFILES_ADM"), QStringLiteral("PERFILES_ADM_AV")}));
}

TEST(LoginServiceTest, CustomerAndDepartmentLogins)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    // These outputs are shared by every login call in this test, so each check has to come before
    // the next call overwrites the value.
    std::optional<QByteArray> perfil;
    QString codAgeOut, codCliOut, cod, nom, codCR, version, url, error;
    int dias = 0, duration = 0;
    // Starts as true so that the EXPECT_FALSE after the first login proves that the server's
    // answer was written; a start value of false would pass by itself.
    bool demo = true;

    EXPECT_TRUE(client.login->LoginCli(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"), false, QString(), QString(),
                                       perfil, codAgeOut, cod, nom, codCR, version, url, dias, duration, demo, error));
    EXPECT_EQ(codAgeOut, u"000001");
    EXPECT_EQ(cod, u"CLI1");
    EXPECT_EQ(nom, u"Cliente Uno");
    EXPECT_EQ(codCR, u"CR0001");
    EXPECT_FALSE(demo);
    EXPECT_EQ(dataset::TableStream(*perfil).names(), QStringList({QStringLiteral("PERFILES_CLI"), QStringLiteral("PERFILES_CLI_AV")}));
    EXPECT_TRUE(servertest::serverException([&] { fetchBranchesByLogin(client); }).isEmpty());

    // A department needs a client of its own. On the customer's client the login would meet a live
    // session of another login and be refused, even though DEP1 belongs to CLI1.
    ServerTestClient departmentClient(server);
    EXPECT_TRUE(departmentClient.login->LoginDep(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("d"), false,
                                       QString(), QString(), perfil, codAgeOut, codCliOut, cod, nom, codCR, version, url, dias, duration,
                                       demo, error));
    EXPECT_EQ(codCliOut, u"CLI1");
    EXPECT_EQ(cod, u"DEP1");
    EXPECT_EQ(nom, u"Compras");
    EXPECT_EQ(dataset::TableStream(*perfil).names(),
              QStringList({QStringLiteral("PERFILES_CLI_DEP"), QStringLiteral("PERFILES_CLI_DEP_AV")}));

    // A refused login by either method. The customer rows leave cli empty because LoginCli has no
    // such argument; there cod is the customer itself, while in a department row it is the
    // department.
    struct Refusal {
        const char* name;
        bool department;
        QString age, cli, cod, pass;
        int code;
    };
    // Code 1 covers any mismatch in the whole key, not just the password: CLI1 with its right
    // password is refused under branch 000002, and so is DEP1 under CLI2. Code 2 means that the
    // key and password match but the login is not permitted.
    const Refusal refusals[] = {
        {"customer, wrong password", false, QStringLiteral("000001"), {}, QStringLiteral("CLI1"), QStringLiteral("x"), 1},
        {"customer of another branch", false, QStringLiteral("000002"), {}, QStringLiteral("CLI1"), QStringLiteral("c"), 1},
        {"customer without permission", false, QStringLiteral("000001"), {}, QStringLiteral("CLI2"), QStringLiteral("c"), 2},
        {"department, wrong password", true, QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("x"), 1},
        {"department of another customer", true, QStringLiteral("000001"), QStringLiteral("CLI2"), QStringLiteral("DEP1"), QStringLiteral("d"), 1},
        {"department without permission", true, QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP2"), QStringLiteral("d"), 2},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ServerTestClient other(server);
        // Without the clearing, a code left by the row before could pass for this row's: the first
        // two rows both expect 1.
        error.clear();
        // The output lists differ by one place: LoginDep answers the customer's code right after
        // the branch's, which LoginCli does not have. Every argument after it shifts, and the
        // neighbours are strings too, so the compiler would not notice a swap.
        const bool ok = r.department
                            ? other.login->LoginDep(r.age, r.cli, r.cod, r.pass, false, QString(), QString(), perfil, codAgeOut, codCliOut,
                                                    cod, nom, codCR, version, url, dias, duration, demo, error)
                            : other.login->LoginCli(r.age, r.cod, r.pass, false, QString(), QString(), perfil, codAgeOut, cod, nom, codCR,
                                                    version, url, dias, duration, demo, error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QString::number(r.code));
        EXPECT_EQ(servertest::serverException([&] { fetchBranchesByLogin(other); }), u"SessionNotFoundError");
    }
}

TEST(LoginServiceTest, SimpleLoginsOpenASessionWithoutTheInteractiveChecks)
{
    VeldaServer server(servertest::seeded());
    QString version;
    // The call holds one short login with its arguments already bound, so the loop can treat the
    // three methods alike and hand each a new client.
    struct Case {
        const char* name;
        std::function<bool(ServerTestClient&)> call;
        bool expected;
    };
    // The credentials are captured by value because the strings passed in are temporaries that are
    // gone by the time the loop makes the call. The version is captured by reference so that the
    // loop sees what the call wrote; it has to outlive the table.
    const auto simple = [&version](const QString& user, const QString& pass) {
        return [&version, user, pass](ServerTestClient& c) { return c.loginSimple(user, pass, &version); };
    };
    const auto customer = [&version](const QString& age, const QString& cod, const QString& pass) {
        return [&version, age, cod, pass](ServerTestClient& c) {
            return c.login->LoginCliSimple(age, cod, pass, QStringLiteral("ACTUAL"), QStringLiteral("ACTUAL"), version);
        };
    };
    const auto department = [&version](const QString& cli, const QString& cod, const QString& pass) {
        return [&version, cli, cod, pass](ServerTestClient& c) {
            return c.login->LoginDepSimple(QStringLiteral("000001"), cli, cod, pass, QStringLiteral("ACTUAL"), QStringLiteral("ACTUAL"), version);
        };
    };
    // CADUCA gets in with the expired password that the full login answers with 6, so the short
    // login skips the expiry check. It still refuses an inactive user, a wrong password, a wrong
    // branch and a customer without permission.
    const Case cases[] = {
        {"user", simple(QStringLiteral("USU1"), QStringLiteral("secreto")), true},
        {"user, wrong password", simple(QStringLiteral("USU1"), QStringLiteral("x")), false},
        {"inactive user", simple(QStringLiteral("INACT"), QStringLiteral("x")), false},
        {"user with expired password", simple(QStringLiteral("CADUCA"), QStringLiteral("viejo")), true},
        {"customer", customer(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c")), true},
        {"customer, wrong branch", customer(QStringLiteral("000002"), QStringLiteral("CLI1"), QStringLiteral("c")), false},
        {"customer without permission", customer(QStringLiteral("000001"), QStringLiteral("CLI2"), QStringLiteral("c")), false},
        {"department", department(QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("d")), true},
        {"department, wrong password", department(QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("c")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTestClient client(server);
        // Cleared for each row, so the version compared below was written by this call, also when
        // the login was refused.
        version.clear();
        EXPECT_EQ(c.call(client), c.expected);
        EXPECT_EQ(version, u"0.09.04");
        // The same flag decides both checks: a session exists exactly when the login returned
        // true.
        EXPECT_EQ(servertest::serverException([&] { fetchBranchesByLogin(client); }).isEmpty(), c.expected);
    }
}

TEST(LoginServiceTest, RefusalAndVersionFaults)
{
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    // The credentials below are good ones, so the 3 can only come from this setting and not from
    // the checks that normally give that code.
    server.refuseLogins(3);
    EXPECT_EQ(client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).error, u"3");
    // The short login has no code to answer with, so the same setting shows up as a plain false.
    EXPECT_FALSE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")));
    EXPECT_EQ(servertest::serverException([&] { fetchBranchesByLogin(client); }), u"SessionNotFoundError");
    // Zero turns the refusals off again; otherwise the version checks below would never reach a
    // successful login.
    server.refuseLogins(0);

    server.answerVersion(QStringLiteral("0.09.05"));
    const ServerTestClient::LoginReply reply = client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto"));
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.version, u"0.09.05");
    QString version;
    // The client is already logged in as USU1 here. A second login of the same user on a live
    // session is accepted, so no logout is needed in between.
    EXPECT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"), &version));
    EXPECT_EQ(version, u"0.09.05");
    // Resetting brings back the version the server answers by itself, which the next login shows.
    server.resetFaults();
    EXPECT_EQ(client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto")).version, u"0.09.04");
}

TEST(LoginServiceTest, CommandLineSetsVersionUpdaterAndFaults)
{
    VeldaServer::Options options = servertest::seeded();
    // An option and its value are two separate arguments, but the fault is one: its name and its
    // number travel together in a single string with a space between them.
    options.arguments = {QStringLiteral("--version-text"), QStringLiteral("1.2.3"), QStringLiteral("--updater-url"),
                         QStringLiteral("https://updates.example/velda.zip"), QStringLiteral("--fault"), QStringLiteral("refuse-logins 4")};
    VeldaServer server(options);
    ServerTestClient client(server);
    ServerTestClient::LoginReply reply = client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto"));
    EXPECT_EQ(reply.error, u"4");
    // A fault set on the command line can be lifted while the server runs, just like one set by a
    // call. The version and the updater's address come from their own options and stay.
    server.refuseLogins(0);
    reply = client.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto"));
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.version, u"1.2.3");
    EXPECT_EQ(reply.updaterUrl, u"https://updates.example/velda.zip");
}

TEST(LoginServiceTest, ALoginNeverTakesOverAnotherLoginsLiveSession)
{
    VeldaServer::Options options = servertest::seeded();
    // Each line is a tab-separated entry. The single "out" line is what sessionOwner counts, and
    // its name matches the alias in the SELECT. The four session values are joined with colons so
    // that a customer and its own department, which share most of them, still give different
    // strings.
    options.procedures = QStringLiteral("procedure\tPA_PRUEBA_QUIEN\n"
                                        "out\tvQuien\tstring\n"
                                        "sql\tSELECT velda_session('who') || ':' || velda_session('user') || ':' || velda_session('customer') "
                                        "|| ':' || velda_session('department') AS vQuien\n");
    VeldaServer server(options);
    using Login = std::function<bool(ServerTestClient&, QString&)>;
    // A full login hands its refusal code back through error, so the loop can compare it with the
    // row's refusal. The customer and department versions pass error straight to the server call
    // instead.
    const Login user = [](ServerTestClient& c, QString& error) {
        const ServerTestClient::LoginReply reply = c.loginUser(QStringLiteral("USU1"), QStringLiteral("secreto"));
        error = reply.error;
        return reply.ok;
    };
    const Login customer = [](ServerTestClient& c, QString& error) {
        std::optional<QByteArray> perfil;
        QString codAge, cod, nom, codCR, version, url;
        int dias = 0, duration = 0;
        bool demo = false;
        return c.login->LoginCli(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"), false, QString(), QString(), perfil,
                                 codAge, cod, nom, codCR, version, url, dias, duration, demo, error);
    };
    const Login department = [](ServerTestClient& c, QString& error) {
        std::optional<QByteArray> perfil;
        QString codAge, codCli, cod, nom, codCR, version, url;
        int dias = 0, duration = 0;
        bool demo = false;
        return c.login->LoginDep(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("d"), false,
                                 QString(), QString(), perfil, codAge, codCli, cod, nom, codCR, version, url, dias, duration, demo, error);
    };
    const Login admin = [](ServerTestClient& c, QString& error) {
        const ServerTestClient::LoginReply reply = c.loginUser(QStringLiteral("ADM"), QStringLiteral("x"));
        error = reply.error;
        return reply.ok;
    };
    // The short logins leave error untouched, which is why their rows expect an empty refusal.
    const Login userSimple = [](ServerTestClient& c, QString&) { return c.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto")); };
    const Login customerSimple = [](ServerTestClient& c, QString&) {
        QString version;
        return c.login->LoginCliSimple(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("c"), QStringLiteral("ACTUAL"),
                                       QStringLiteral("ACTUAL"), version);
    };
    const Login departmentSimple = [](ServerTestClient& c, QString&) {
        QString version;
        return c.login->LoginDepSimple(QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1"), QStringLiteral("d"),
                                       QStringLiteral("ACTUAL"), QStringLiteral("ACTUAL"), version);
    };
    // Two logins meet on one client id: first owns the live session and another tries to take it
    // over.
    struct Case {
        const char* name;
        Login first;   // the live session's login
        Login another; // another login's, by the method under test
        QString refusal; // strError of the refused login; empty for the short logins
    };
    // The rows cover each login method in the role of the second login. Those with a customer and
    // its own department show that being related does not help: a different login is refused even
    // when it belongs to the session's customer.
    const Case cases[] = {
        {"Login of another user", user, admin, QStringLiteral("1")},
        {"Login of a user on a customer's session", customer, user, QStringLiteral("1")},
        {"LoginCli on a user's session", user, customer, QStringLiteral("1")},
        {"LoginDep on its customer's session", customer, department, QStringLiteral("1")},
        {"LoginSimple on a department's session", department, userSimple, {}},
        {"LoginCliSimple on a user's session", user, customerSimple, {}},
        {"LoginDepSimple on its customer's session", customer, departmentSimple, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTestClient client(server);
        QString error;
        ASSERT_TRUE(c.first(client, error)) << error.toStdString();
        // The owner is read before the second login, as the reference for the checks that follow.
        const QString owner = sessionOwner(client);
        ASSERT_FALSE(owner.isEmpty());

        // Whatever the first login wrote must not be mistaken for the answer of the second, least
        // of all in the rows that expect an empty error.
        error.clear();
        EXPECT_FALSE(c.another(client, error));
        EXPECT_EQ(error, c.refusal);
        // The refusal alone is not enough: the session must still be there and still belong to the
        // first login.
        EXPECT_EQ(sessionOwner(client), owner);

        // The same login again keeps its session.
        EXPECT_TRUE(c.first(client, error)) << error.toStdString();
        // Logging in again as the owner must not change whose session it is.
        EXPECT_EQ(sessionOwner(client), owner);
        // Another login of the method under test works on an id of its own, again and again.
        ServerTestClient own(server);
        // Shows that the earlier refusal was due to the occupied id and not to the credentials,
        // which work here on a client without a session. The second call repeats the login on its
        // own live session.
        EXPECT_TRUE(c.another(own, error)) << error.toStdString();
        EXPECT_TRUE(c.another(own, error)) << error.toStdString();
        const QString otherOwner = sessionOwner(own);
        // Guards the test itself: if both logins gave the same string, the comparisons of owners
        // would prove nothing.
        EXPECT_NE(otherOwner, owner);

        // After a logout, and after an expiry, the id is free.
        client.mantenimientos->Logout(QStringLiteral("PC-TEST"), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(c.another(client, error)) << error.toStdString();
        EXPECT_EQ(sessionOwner(client), otherOwner);
        // The session that expires is the second login's, opened just above on this same client
        // id. The roles are now swapped, so the first login is the one that needs the id to be
        // free.
        server.expireSession(client.clientId());
        EXPECT_TRUE(c.first(client, error)) << error.toStdString();
        EXPECT_EQ(sessionOwner(client), owner);
    }
}
