/*
 * Starts server processes with different options and checks from outside how they let clients in,
 * read their data files and end. The catalogue, seed and rights go in as tab-separated text in
 * VeldaServer::Options, and a text the server rejects comes back as a std::runtime_error from the
 * VeldaServer constructor. The last two tests are a pair: the second runs the first in a process
 * of its own, reads the server's process id from its output and watches that id after the process
 * has died.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "tests/support/ChildTest.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

} // namespace

TEST(VeldaServerTest, DemoDatabaseLetsEachKindOfLoginIn)
{
    VeldaServer::Options options;
    options.demo = true;
    VeldaServer server(options);
    ServerTestClient client(server);
    const ServerTestClient::LoginReply reply = client.loginUser(s("DEMO"), s("demo"));
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(reply.codAge, u"000001");
    EXPECT_TRUE(reply.demo);

    remoting::StringArray names;
    for (const char* table : {"AGENCIAS", "CLIENTES", "CLI_DEP", "RUTAS_DIARIAS", "TABLON_ANUN", "VARIABLES", "SERVERLOCATORS"})
        names.AddValue(s(table));
    // One call fetches all seven tables in a single stream, and loadTable then picks one out by
    // name. CLI_DEP, VARIABLES and SERVERLOCATORS are only asked for; their rows are not compared.
    const std::optional<QByteArray> stream = client.mantenimientos->GetData(names, std::nullopt);
    EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("AGENCIAS")), s("V_COD")), QStringList({s("000001")}));
    EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("CLIENTES")), s("V_COD")), QStringList({s("00001")}));
    EXPECT_EQ(servertest::loadTable(stream, s("RUTAS_DIARIAS"))->recordCount(), 2);
    EXPECT_EQ(servertest::loadTable(stream, s("TABLON_ANUN"))->recordCount(), 1);

    std::optional<QByteArray> perfil;
    QString codAgeOut, codCliOut, cod, nom, codCR, version, url, error;
    int dias = 0, duration = 0;
    bool demo = false;
    // A client of its own for each login keeps the three sessions apart. The output variables are
    // shared, since just the returned success counts here.
    ServerTestClient customer(server);
    EXPECT_TRUE(customer.login->LoginCli(s("000001"), s("00001"), s("demo"), false, {}, {}, perfil, codAgeOut, cod, nom, codCR,
                                         version, url, dias, duration, demo, error));
    ServerTestClient department(server);
    EXPECT_TRUE(department.login->LoginDep(s("000001"), s("00001"), s("DEP1"), s("demo"), false, {}, {}, perfil, codAgeOut,
                                           codCliOut, cod, nom, codCR, version, url, dias, duration, demo, error));
}

TEST(VeldaServerTest, ExtraTablesComeFromACatalogue)
{
    VeldaServer::Options options = servertest::seeded();
    options.catalogue = s("table\tPRUEBA\tRV_VERSION_PRUEBA\ncolumn\tV_COD\tstring\t4\tkey\ncolumn\tB_SI\tboolean\n");
    options.rights = s("PRUEBA\tbranch\tr\t*\n");
    options.seed += s("row\tPRUEBA\tV_COD=P1\tB_SI=True\n");
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    remoting::StringArray names;
    // Asked for in lower case and looked up in upper case below, so the test also shows that the
    // case of a requested table name does not matter.
    names.AddValue(s("prueba"));
    auto table = servertest::loadTable(client.mantenimientos->GetData(names, std::nullopt), s("PRUEBA"));
    ASSERT_EQ(table->recordCount(), 1);
    EXPECT_EQ(table->fields().size(), 4); // V_COD, B_SI, U_GUID, RV_VERSION_PRUEBA
    EXPECT_TRUE(table->value(s("B_SI")).toBool());
    EXPECT_GT(table->value(s("RV_VERSION_PRUEBA")).toInt64(), 0);
    EXPECT_TRUE(table->field(s("V_COD")).isKey());
}

TEST(VeldaServerTest, BadDataFilesStopTheServerWithTheirLine)
{
    struct Case {
        const char* name;
        QString catalogue;
        QString seed;
        const char* message;
        QString rights;
    };
    const Case cases[] = {
        {"bad table name", s("table\tNO VALE\n"), {}, "line 1", {}},
        {"unknown type", s("table\tT\ncolumn\tC\tnumber\n"), {}, "unknown type", {}},
        {"column before table", s("column\tC\tstring\n"), {}, "column before any table", {}},
        {"server's prefix", s("table\tsrv_x\n"), {}, "srv_", {}},
        {"row of an unknown table", {}, s("row\tNO_EXISTE\tV_COD=1\n"), "test.seed, line 1", {}},
        {"login without password", {}, s("login\tx\tkind=user\tcod=X\n"), "pass=", {}},
        {"unknown item", {}, s("# comment\nfila\tX\n"), "line 2", {}},
        {"a table without rights", s("table\tSIN_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {}, "No rights for the tables SIN_DERECHOS", {}},
        {"rights of every other table", s("table\tSIN_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {}, "bad table name",
         s("*\tbranch,region,admin\triud\t*\n")},
        {"rights on a column the table lacks", s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {}, "V_COD_AGE, which it lacks",
         s("CON_DERECHOS\tbranch\tr\tV_COD_AGE=branch\n")},
        {"a detail condition without its detail's column", s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {},
         "is no !DETAIL=COLUMN:COLUMN=VALUE", s("CON_DERECHOS\tbranch\tr\t!REC_ESTADOS=V_COD_REC\n")},
        {"a detail condition on columns the detail lacks", s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {},
         "REC_ESTADOS.V_COD and REC_ESTADOS.V_NADA", s("CON_DERECHOS\tbranch\tr\t!REC_ESTADOS=V_COD:V_NADA=var:EstLeido\n")},
        {"a read-only copy's lines that write",
         s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\ntable\tCOPIA\nreads\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {},
         "COPIA, a read-only copy, may only read", s("CON_DERECHOS\tbranch\triud\t*\nCOPIA\tbranch\tru\t@CON_DERECHOS\n")},
        {"a copy that deletes its details", s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\ntable\tCOPIA\nreads\tCON_DERECHOS\ncascade\n"), {},
         "expected: cascade, after a stored table", {}},
        {"a view of no stored table", s("table\tVISTA\ncolumn\tV_COD\tstring\t4\tkey\nview\tNO_EXISTE\tSELECT V_COD FROM NO_EXISTE\n"), {},
         "VISTA is a view of NO_EXISTE, which is no stored table", {}},
        {"a view with indexes of its own",
         s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\ntable\tVISTA\ncolumn\tV_COD\tstring\t4\tkey\n"
           "view\tCON_DERECHOS\tSELECT V_COD FROM CON_DERECHOS\nindex\tV_COD\n"),
         {}, "or has indexes of its own", {}},
        {"a copy that is a view", s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\ntable\tCOPIA\nreads\tCON_DERECHOS\n"
                                    "view\tCON_DERECHOS\tSELECT V_COD FROM CON_DERECHOS\n"),
         {}, "expected: view STORED SQL, after a stored table", {}},
        {"a table its own master", s("table\tCON_DERECHOS\ncolumn\tV_COD\tstring\t4\tkey\n"), {}, "CON_DERECHOS name it as its own master",
         s("CON_DERECHOS\tbranch\tr\t@CON_DERECHOS\n")},
        {"a master found by fewer columns than its key",
         s("table\tMAESTRO\ncolumn\tV_COD\tstring\t4\tkey\ncolumn\tV_SERIE\tstring\t1\tkey\n"
           "table\tDETALLE\ncolumn\tV_COD_M\tstring\t4\tkey\ncolumn\tV_SERIE_M\tstring\t1\tkey\ncolumn\tV_COD_AGE\tstring\t6\n"),
         {}, "find MAESTRO by 3 columns, but its key has 2",
         s("MAESTRO\tbranch\tr\t*\nDETALLE\tbranch\tr\t@MAESTRO=V_COD_M,V_SERIE_M,V_COD_AGE\n")},
        {"a master found by a column the row lacks",
         s("table\tMAESTRO\ncolumn\tV_COD\tstring\t4\tkey\ncolumn\tV_SERIE\tstring\t1\tkey\n"
           "table\tDETALLE\ncolumn\tV_COD_M\tstring\t4\tkey\n"),
         {}, "DETALLE name its column V_SERIE_M, which it lacks", s("MAESTRO\tbranch\tr\t*\nDETALLE\tbranch\tr\t@MAESTRO=V_COD_M,V_SERIE_M\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeldaServer::Options options;
        options.catalogue = c.catalogue;
        options.seed = c.seed;
        options.rights = c.rights;
        try {
            // The constructor has to throw by itself. When it returns, ADD_FAILURE records the
            // case without leaving the loop, so the later cases are still tried.
            VeldaServer server(options);
            ADD_FAILURE() << "the server started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(VeldaServerTest, TheServerEndsAtItsTimeLimit)
{
    VeldaServer::Options options;
    options.timeLimitSeconds = 1;
    VeldaServer server(options);
    EXPECT_TRUE(server.isRunning());
    // The wait of 10000 ms leaves ample room over the limit of 1 second. Exit code 0 shows an
    // orderly end, and the text on standard error tells that the limit was its cause.
    EXPECT_TRUE(server.waitForExit(10000));
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_TRUE(server.standardError().contains("time limit"));
}

namespace {

// Set by the parent test to "abort" or "kill"; unset or empty, it makes the child test skip itself
// in an ordinary run.
constexpr const char* CallerEndVariable = "VELDA_SERVER_CALLER_END";

// True when the process has ended within the time (or was gone already).
bool endsWithin(pid_t pid, int timeoutMs)
{
    // The server is started by the caller's process, not by this one, so waitpid could not wait
    // for it; a pidfd can be opened for a process that is no child.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    // ESRCH means that no such process exists, which counts as ended. Another error, such as a
    // kernel without this call, gives false, so the test fails instead of passing unseen.
    if (fd < 0)
        return errno == ESRCH;
    pollfd watch{fd, POLLIN, 0};
    // A pidfd turns readable when its process ends, so 1 means ended; 0 is the timeout and -1 a
    // failed poll, and both count as not ended.
    const bool ended = ::poll(&watch, 1, timeoutMs) == 1;
    ::close(fd);
    return ended;
}

} // namespace

TEST(VeldaServerCallerChild, StartsAServerAndEndsAsTold)
{
    const QString end = qEnvironmentVariable(CallerEndVariable);
    if (end.isEmpty())
        GTEST_SKIP() << "runs only when started by VeldaServerTest";
    VeldaServer::Options options;
    options.endsWithCaller = true;
    // A fallback that ends a server left behind. It is far longer than the 20 seconds the parent
    // waits, so it cannot be what makes that wait succeed.
    options.timeLimitSeconds = 600;
    VeldaServer server(options);
    const QByteArray line = "SERVER:" + QByteArray::number(server.processId()) + '\n';
    // write() goes straight to the descriptor: text left in a stdio buffer could be lost in the
    // abort that follows.
    ASSERT_EQ(::write(STDOUT_FILENO, line.constData(), size_t(line.size())), line.size());
    // abort() runs no destructors, so the VeldaServer object gets no chance to stop the server and
    // the ending has to come from endsWithCaller.
    if (end == u"abort")
        std::abort();
    char byte;
    // Holds the process, and with it the server, until the parent kills it; the loop also ends
    // when standard input closes.
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

TEST(VeldaServerTest, AServerThatEndsWithItsCallerGoesWhenTheCallerAbortsOrIsKilled)
{
    for (const char* end : {"abort", "kill"}) {
        SCOPED_TRACE(end);
        testsupport::ChildTest caller(QStringLiteral("VeldaServerCallerChild.*"), {{QString::fromLatin1(CallerEndVariable), s(end)}});
        bool ok = false;
        const pid_t server = pid_t(caller.answer("SERVER:").toLongLong(&ok));
        ASSERT_TRUE(ok && server > 0);
        // The "kill" child waits in its read loop and has to be ended here, while the "abort"
        // child ends by itself and is checked for -1 instead of a normal exit code.
        if (qstrcmp(end, "kill") == 0)
            caller.kill();
        else
            EXPECT_EQ(caller.exitCode(), -1);
        EXPECT_TRUE(endsWithin(server, 20000));
    }
}
