#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

// Every row of the seeded tables, as text, to compare before and after. The tests read as the
// administrator, who reads every branch's rows.
QString snapshot(ServerTestClient& client)
{
    QString text;
    for (const QString& table : {s("AGENCIAS"), s("CLIENTES"), s("CLI_DEP"), s("RUTAS_DIARIAS")}) {
        remoting::StringArray names;
        names.AddValue(table);
        auto rows = servertest::loadTable(client.mantenimientos->GetData(names, std::nullopt), table);
        for (rows->first(); !rows->eof(); rows->next()) {
            for (int i = 0; i < rows->fieldCount(); ++i)
                text += rows->value(i).toString() + u'|';
            text += u'\n';
        }
    }
    return text;
}

} // namespace

TEST(DatabaseTest, ClientFragmentsOnlyEverRead)
{
    testsupport::TempDir dir;
    const QString marker = dir.file(s("written-by-sql"));
    const QString attached = dir.file(s("attached.db"));
    struct Case {
        const char* name;
        QString fragment;
        bool refused;
        const char* why = ""; // in the server's message
        int rows = -1;        // of an accepted fragment
    };
    const Case cases[] = {
        {"quote doubled inside a literal", s(" where V_COD_RUTA = 'it''s'"), false, "", 0},
        {"a closing quote and a tautology stay a literal", s(" where V_COD_RUTA = 'x'' or ''1''=''1'"), false, "", 0},
        {"unbalanced quote", s(" where V_COD_RUTA = 'R01"), true},
        {"second statement", s(" where 1=1; DELETE FROM RUTAS_DIARIAS"), true},
        {"closing the subquery", s(") ; DROP TABLE RUTAS_DIARIAS; --"), true, "only one statement"},
        {"attach", s("; ATTACH DATABASE '") + attached + s("' AS x"), true},
        {"attach inside a statement", s(" where 1 = (ATTACH DATABASE 'x.db' AS x)"), true},
        {"write through a subquery", s(" where V_COD_RUTA in (DELETE FROM RUTAS_DIARIAS RETURNING V_COD_RUTA)"), true},
        {"load_extension", s(" where load_extension('libsqlite3ext') is null"), true, "not authorized to use function"},
        {"writefile", s(" where writefile('") + marker + s("', 'x') is null"), true},
        {"randomblob", s(" where length(randomblob(1000000000)) > 0"), true, "not authorized to use function"},
        {"the server's own tables", s(" where V_COD_RUTA in (select cod from srv_logins)"), true, "prohibited"},
        {"the schema", s(" where V_COD_RUTA in (select name from sqlite_master)"), true, "prohibited"},
        {"a pragma function", s(" where V_COD_RUTA in (select name from pragma_table_info('RUTAS_DIARIAS'))"), true, "not authorized"},
        {"recursion", s(" where V_COD_RUTA in (with recursive n(i) as (select 1 union all select i + 1 from n) select i from n)"), true,
         "common table"},
        {"a parameter of its own", s(" where V_COD_RUTA = ?1"), true, "parameters"},
        {"a named parameter", s(" where V_COD_RUTA = :ruta"), true, "parameters"},
        {"a line comment ends the fragment", s(" where V_COD_RUTA = 'R01' -- and the rest"), false, "", 1},
        {"an open block comment", s(" where 1=1 /* to the end"), true},
        {"a subquery on a catalogue table", s(" where V_COD_AGE in (select V_COD from AGENCIAS where B_PROPIA <> 0)"), false, "", 2},
        {"functions of the allowed set", s(" where upper(substr(V_COD_RUTA, 1, 1)) = 'R' and coalesce(F_KMS, 0) >= 0"), false, "", 3},
    };
    VeldaServer server(servertest::seeded());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    const QString before = snapshot(client);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool viaUserFilter : {false, true}) {
            SCOPED_TRACE(viaUserFilter ? "GetData" : "TraeRegAddSQL");
            QString message;
            const QString error = servertest::serverException(
                [&] {
                    std::optional<QByteArray> stream;
                    if (viaUserFilter) {
                        remoting::StringArray names;
                        names.AddValue(s("RUTAS_DIARIAS"));
                        remoting::TableRequestInfoArray requests;
                        requests.AddNew().UserFilter = c.fragment;
                        stream = client.mantenimientos->GetData(names, requests);
                    } else {
                        stream = client.mantenimientos->TraeRegAddSQL(s("RUTAS_DIARIAS"), std::nullopt, std::nullopt, c.fragment);
                    }
                    EXPECT_EQ(servertest::loadTable(stream, s("RUTAS_DIARIAS"))->recordCount(), c.rows);
                },
                &message);
            EXPECT_EQ(error, c.refused ? QStringLiteral("ServerError") : QString()) << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1StringView(c.why))) << message.toStdString();
        }
        EXPECT_EQ(snapshot(client), before);
    }
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_FALSE(QFileInfo::exists(attached));
    ServerTestClient again(server);
    EXPECT_TRUE(again.loginUser(s("USU1"), s("secreto")).ok);
}

TEST(DatabaseTest, AFileDatabaseKeepsItsDataAndIsSeededOnce)
{
    testsupport::TempDir dir;
    VeldaServer::Options options = servertest::seeded();
    options.arguments = {s("--database"), dir.file(s("velda.db"))};
    const auto routes = [](ServerTestClient& client) {
        return servertest::column(*servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("RUTAS_DIARIAS"), std::nullopt, std::nullopt, {}),
                                                          s("RUTAS_DIARIAS")),
                                  s("V_COD_RUTA"));
    };
    {
        VeldaServer server(options);
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
        dataset::Delta delta;
        delta.tableName = s("RUTAS_DIARIAS");
        delta.fields = {dataset::Field(s("V_COD_RUTA"), dataset::FieldType::String, 10)};
        delta.changes = {dataset::DeltaChange{1, dataset::ChangeType::Insert, dataset::ChangeStatus::Pending, {}, {}, {s("R99")}}};
        client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta));
        EXPECT_EQ(routes(client), QStringList({s("R01"), s("R02"), s("R03"), s("R99")}));
    }
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    EXPECT_EQ(routes(client), QStringList({s("R01"), s("R02"), s("R03"), s("R99")}));
}

// A file of before the reports' readings were a view of the recorded ones: its readings table's
// rows join the recorded readings, and the name reads them through the view.
TEST(DatabaseTest, AnOlderFilesReadingsJoinTheRecordedOnes)
{
    testsupport::TempDir dir;
    const QString file = dir.file(s("velda.db"));
    VeldaServer::Options options = servertest::seeded();
    options.arguments = {s("--database"), file};
    { VeldaServer server(options); }
    testsupport::storedExec(file, s("DROP VIEW ENV_TRAZ;"
                                    "CREATE TABLE ENV_TRAZ (V_COD_AGE_CARGO TEXT, V_COD_AGE_ORI TEXT, V_ALBARAN TEXT, I_ID INTEGER,"
                                    " V_BUL TEXT, V_COD_PUN_LEC TEXT, D_FEC_HORA_LEC REAL, U_GUID TEXT, RV_VERSION INTEGER);"
                                    "INSERT INTO ENV_TRAZ VALUES ('000001', '000001', '0000000777', 1, '002', 'PL0001', 45000.5,"
                                    " '{6A1C0E52-3F3B-4C1A-9E61-2B7D1F00A777}', 1)"));
    VeldaServer server(options);
    EXPECT_EQ(testsupport::storedBlob(file, s("SELECT type FROM sqlite_master WHERE name = 'ENV_TRAZ'")), QByteArray("view"));
    EXPECT_EQ(testsupport::storedBlob(file, s("SELECT V_BUL || ' ' || V_COD_PUN_LEC FROM ENV_TRAZ_DET_BUL WHERE V_ALBARAN = '0000000777'")),
              QByteArray("002 PL0001"));
    EXPECT_EQ(testsupport::storedBlob(file, s("SELECT count(*) FROM ENV_TRAZ WHERE V_ALBARAN = '0000000777' AND D_FEC_HORA_LEC = 45000.5")),
              QByteArray("1"));
}

TEST(DatabaseTest, AStatementCompiledBeforeASchemaChangeIsNotReused)
{
    VeldaServer::Options options = servertest::seeded();
    options.catalogue = s("table\tPRUEBA_ESQUEMA\tRV_VERSION_PRUEBA\ncolumn\tV_COD\tstring\t4\tkey\n"
                          "column\tV_NOM\tstring\t20\ncolumn\tV_EXTRA\tstring\t20\n");
    // Read whole by every kind: no view of the session's rows stands over its columns. The
    // administrator runs the procedures that write it.
    options.rights = s("PRUEBA_ESQUEMA\tlookup\n");
    options.seed += s("row\tPRUEBA_ESQUEMA\tV_COD=P1\tV_NOM=Uno\tV_EXTRA=x1\n"
                      "row\tPRUEBA_ESQUEMA\tV_COD=P2\tV_NOM=Dos\tV_EXTRA=x2\n");
    options.procedures = s("procedure\tPA_PRUEBA_SIN_EXTRA\nout\tiHecho\tinteger\n"
                           "sql\tALTER TABLE PRUEBA_ESQUEMA DROP COLUMN V_EXTRA\nsql\tSELECT 1 AS iHecho\n"
                           "procedure\tPA_PRUEBA_DE_NUEVO\nout\tiHecho\tinteger\n"
                           "sql\tDROP TABLE PRUEBA_ESQUEMA\n"
                           "sql\tCREATE TABLE PRUEBA_ESQUEMA (V_COD TEXT, V_NOM TEXT, U_GUID TEXT, RV_VERSION_PRUEBA INTEGER)\n"
                           "sql\tINSERT INTO PRUEBA_ESQUEMA (V_COD, V_NOM) VALUES ('P9', 'Nueve')\nsql\tSELECT 1 AS iHecho\n");
    // One thread: the same connection compiles each text once and keeps it.
    options.arguments = {s("--threads"), s("1")};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    // The row source's columns decide which of the table's columns the answer takes from it.
    const auto rows = [&] {
        auto table = servertest::loadTable(
            client.consultas->TraeRegAddSQL(s("PRUEBA_ESQUEMA"), std::nullopt, std::nullopt, s("from PRUEBA_ESQUEMA order by V_COD")),
            s("PRUEBA_ESQUEMA"));
        QStringList text;
        for (table->first(); !table->eof(); table->next())
            text.append(table->value(s("V_COD")).toString() + u'|' + table->value(s("V_NOM")).toString() + u'|' +
                        (table->value(s("V_EXTRA")).isNull() ? s("null") : table->value(s("V_EXTRA")).toString()));
        return text;
    };
    const auto run = [&](const QString& procedure) {
        std::optional<remoting::DataParameterArray> outputs;
        client.mantenimientos->ExecuteCommandEx(procedure, servertest::parameters({}), outputs);
    };
    EXPECT_EQ(rows(), QStringList({s("P1|Uno|x1"), s("P2|Dos|x2")}));
    EXPECT_EQ(rows(), QStringList({s("P1|Uno|x1"), s("P2|Dos|x2")}));
    run(s("PA_PRUEBA_SIN_EXTRA"));
    EXPECT_EQ(rows(), QStringList({s("P1|Uno|null"), s("P2|Dos|null")}));
    run(s("PA_PRUEBA_DE_NUEVO"));
    EXPECT_EQ(rows(), QStringList({s("P9|Nueve|null")}));
}

// One connection keeps fewer statements than the texts read here: read forward and then back, the
// texts it keeps are found among the others and those it dropped compile again, each answering
// its own rows.
TEST(DatabaseTest, ReadsOfMoreTextsThanAreKeptAnswerTheirOwnRows)
{
    VeldaServer::Options options = servertest::seeded();
    options.arguments = {s("--threads"), s("1")};
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    constexpr int texts = 300;
    QList<int> order;
    for (int i = 0; i < texts; ++i)
        order.append(i);
    for (int i = texts - 1; i >= 0; --i)
        order.append(i);
    for (const int i : std::as_const(order)) {
        const QString route = s("R0%1").arg(i % 3 + 1);
        const auto rows = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("RUTAS_DIARIAS"), std::nullopt, std::nullopt,
                                                                                     s(" where V_COD_RUTA = '%1' or %2 < 0").arg(route).arg(i)),
                                                s("RUTAS_DIARIAS"));
        ASSERT_EQ(servertest::column(*rows, s("V_COD_RUTA")), QStringList({route})) << i;
    }
}
