/*
 * Checks the table reads and writes of MantenimientosService against a seeded server. Reads go out
 * as a table name plus a request with parameters, a filter fragment and a limit, and come back as
 * a MemTable; writes go out as a Delta and come back as one result per change. The tests on the
 * fixture share its helpers for both directions and its USU1 session, whose branch bounds the rows
 * they see, so a test that needs other branches logs in again or opens a second client. The last
 * test stands apart because it writes its cells straight into the database file.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using servertest::ServerTestClient;
using testsupport::VeldaServer;

namespace {

// Each test gets a new fixture, hence a new server with the seed rows: what one test inserts or
// deletes is not there for the next.
class TableAccessTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can take the session
    // for granted.
    void SetUp() override { ASSERT_TRUE(client.loginSimple(QStringLiteral("USU1"), QStringLiteral("secreto"))); }

    // Reads one table through GetData. With maxRecords at 0 the tests get all matching rows, and
    // with 1 just the first. A server exception passes through to the caller, which the refusal
    // tests rely on. Give via to ask as another session on the same server.
    std::unique_ptr<dataset::MemTable> fetch(const QString& table, const QList<std::pair<QString, core::Variant>>& params = {},
                                             const QString& filter = QString(), int maxRecords = 0, ServerTestClient* via = nullptr)
    {
        remoting::StringArray names;
        names.AddValue(table);
        remoting::TableRequestInfoArray requests;
        // AddNew hands back a reference to the new element, so the request is filled in place
        // after it has joined the array.
        remoting::TableRequestInfo& info = requests.AddNew();
        info.MaxRecords = maxRecords;
        info.UserFilter = filter;
        for (const auto& [name, value] : params) {
            remoting::DataParameter& p = info.Parameters->AddNew();
            p.Name = name;
            p.Value = value;
        }
        return servertest::loadTable((via ? via : &client)->mantenimientos->GetData(names, requests), table);
    }

    // Makes the full round trip: the delta is written to bytes, sent, and the reply is read back
    // into results. A change that fails on its own shows up as a status in the list; a request
    // refused as a whole throws instead.
    QList<dataset::ChangeResult> update(const dataset::Delta& delta)
    {
        return dataset::TableStream::readResults(*client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    }

    // Builds one change. The values are matched by position to delta.fields, so they must follow
    // the order of that list. An insert passes no old values and a delete no new ones.
    static dataset::DeltaChange change(qint64 id, ChangeType type, QList<core::Variant> oldValues, QList<core::Variant> newValues)
    {
        dataset::DeltaChange c;
        c.id = id;
        c.type = type;
        c.oldValues = std::move(oldValues);
        c.newValues = std::move(newValues);
        return c;
    }

    // Finds what the server sent back for a field, by exact name. A field that was not sent gives
    // a default Variant, so the caller's own comparison is what reports it.
    static core::Variant serverValue(const dataset::ChangeResult& result, const QString& field)
    {
        for (const dataset::FieldValue& v : result.serverValues) {
            if (v.fieldName == field)
                return v.value;
        }
        return core::Variant();
    }

    // The server must be declared before the client: members are built in this order and destroyed
    // in reverse, so the client never outlives the server it was given.
    VeldaServer server{servertest::seeded()};
    ServerTestClient client{server};
};

using testsupport::s;

} // namespace

// Follows two inserted routes from the delta to the values the server assigns, and then to a later
// read of the same rows.
TEST_F(TableAccessTest, InsertedRowsGetTheirServerValuesAndComeBackTyped)
{
    dataset::Delta delta;
    // The name is sent in lower case here and read back in upper case below, so the update has to
    // find its table whatever the case.
    delta.tableName = QStringLiteral("rutas_diarias");
    delta.fields = {Field(s("I_ID"), FieldType::AutoInc, 0, dataset::FieldFlag::Key), Field(s("V_COD_AGE"), FieldType::String, 6),
                    Field(s("V_COD_RUTA"), FieldType::String, 10), Field(s("D_FECHA"), FieldType::DateTime),
                    Field(s("F_KMS"), FieldType::Float)};
    const core::DateTime day = *core::DateTime::fromParts(2024, 2, 29, 8, 30);
    // The ids -1 and -2 are placeholders for the key, which the server replaces with 4 and 5. The
    // change ids 7 and 8 are the client's own and must come back untouched, since they tie a
    // result to its change.
    delta.changes = {change(7, ChangeType::Insert, {}, {-1, s("000001"), s("R10"), day, 3.75}),
                     change(8, ChangeType::Insert, {}, {-2, s("000001"), s("R11"), core::Variant::null(), 0.5})};
    const QList<dataset::ChangeResult> results = update(delta);
    ASSERT_EQ(results.size(), 2);
    qint64 lastVersion = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].changeId, 7 + i);
        EXPECT_EQ(results[i].status, ChangeStatus::Resolved) << results[i].message.toStdString();
        EXPECT_EQ(serverValue(results[i], s("I_ID")).toInt(), 4 + i); // after the three seeded routes
        const QString guid = serverValue(results[i], s("U_GUID")).toString();
        // A GUID in text is 32 digits and 4 hyphens, and the two braces bring it to 38.
        EXPECT_EQ(guid.size(), 38);
        EXPECT_TRUE(guid.startsWith(u'{'));
        const qint64 version = serverValue(results[i], s("RV_VERSION")).toInt64();
        // Versions must rise from one change to the next within a single delta, not merely be set.
        EXPECT_GT(version, lastVersion);
        lastVersion = version;
    }

    auto routes = fetch(s("RUTAS_DIARIAS"), {{s("V_COD_AGE"), s("000001")}});
    EXPECT_EQ(routes->logicalName(), u"RUTAS_DIARIAS");
    EXPECT_EQ(servertest::column(*routes, s("V_COD_RUTA")), QStringList({s("R01"), s("R02"), s("R10"), s("R11")}));
    ASSERT_TRUE(routes->locate(s("V_COD_RUTA"), s("R10")));
    EXPECT_EQ(routes->value(s("D_FECHA")).toDateTime(), day);
    // The kind is checked beside the number, so a distance that arrived as a text or an integer
    // would fail here.
    EXPECT_EQ(routes->value(s("F_KMS")).kind(), core::VariantKind::Double);
    EXPECT_DOUBLE_EQ(routes->value(s("F_KMS")).toDouble(), 3.75);
    EXPECT_EQ(routes->value(s("I_ID")).toInt(), 4);
    // The row holds the same GUID that the update's answer gave, so a client can keep that answer
    // without reading the row again.
    EXPECT_EQ(routes->value(s("U_GUID")).toString(), serverValue(results[0], s("U_GUID")).toString());
    ASSERT_TRUE(routes->locate(s("V_COD_RUTA"), s("R11")));
    // The date sent as null must still be null, not a zero date.
    EXPECT_TRUE(routes->value(s("D_FECHA")).isNull());

    auto branches = fetch(s("AGENCIAS"));
    ASSERT_TRUE(branches->locate(s("V_COD"), s("000001")));
    EXPECT_EQ(branches->value(s("B_PROPIA")).kind(), core::VariantKind::Boolean);
    EXPECT_TRUE(branches->value(s("B_PROPIA")).toBool());
}

// Sends six changes in one delta, three of which must fail, and checks that each gets its own
// answer while the others still take effect.
TEST_F(TableAccessTest, UpdatesAndDeletesAnswerPerRowAndRefusedRowsChangeNothing)
{
    // The rows of two branches: the administrator's session may change both.
    client.mantenimientos->Logout(QString(), QString());
    ASSERT_TRUE(client.loginSimple(QStringLiteral("ADM"), QStringLiteral("x")));
    dataset::Delta delta;
    delta.tableName = s("CLIENTES");
    delta.fields = {Field(s("V_COD_AGE"), FieldType::String, 6, dataset::FieldFlag::Key),
                    Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key), Field(s("V_NOM"), FieldType::String, 100)};
    // The order matters: change 4 deletes CLI3, so change 5, the same delete, no longer finds it.
    // Change 2 names a customer that does not exist and change 3 repeats the key of CLI2. Change 6
    // comes after the failures to show that they neither stop nor undo the rest.
    delta.changes = {
        change(1, ChangeType::Update, {s("000001"), s("CLI1"), s("Cliente Uno")}, {s("000001"), s("CLI1"), s("Cliente Único")}),
        change(2, ChangeType::Update, {s("000001"), s("NOEXISTE"), s("x")}, {s("000001"), s("NOEXISTE"), s("y")}),
        change(3, ChangeType::Insert, {}, {s("000001"), s("CLI2"), s("Duplicado")}),
        change(4, ChangeType::Delete, {s("000002"), s("CLI3"), s("Cliente Tres")}, {}),
        change(5, ChangeType::Delete, {s("000002"), s("CLI3"), s("Cliente Tres")}, {}),
        change(6, ChangeType::Insert, {}, {s("000001"), s("CLI4"), s("Cliente Cuatro")}),
    };
    const QList<dataset::ChangeResult> results = update(delta);
    ASSERT_EQ(results.size(), 6);
    const ChangeStatus expected[] = {ChangeStatus::Resolved, ChangeStatus::Failed, ChangeStatus::Failed,
                                     ChangeStatus::Resolved, ChangeStatus::Failed, ChangeStatus::Resolved};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(results[i].changeId, i + 1);
        EXPECT_EQ(results[i].status, expected[i]) << results[i].message.toStdString();
        // A message is present exactly when the change failed.
        EXPECT_EQ(results[i].message.isEmpty(), expected[i] == ChangeStatus::Resolved);
        if (expected[i] == ChangeStatus::Failed) {
            EXPECT_TRUE(results[i].serverValues.isEmpty());
        }
    }
    EXPECT_TRUE(results[1].message.contains(u"not found"));
    EXPECT_TRUE(results[2].message.contains(u"UNIQUE"));
    // The table's own row-version column.
    EXPECT_GT(serverValue(results[0], s("RV_VERSION_CLIENTES")).toInt64(), 0);

    auto customers = fetch(s("CLIENTES"));
    // CLI3 is missing because it was deleted: this session may see branch 000002. CLI2 keeps the
    // name "Cliente Dos", so the refused insert did not overwrite it.
    EXPECT_EQ(servertest::column(*customers, s("V_COD")), QStringList({s("CLI1"), s("CLI2"), s("CLI4")}));
    EXPECT_EQ(servertest::column(*customers, s("V_NOM")), QStringList({s("Cliente Único"), s("Cliente Dos"), s("Cliente Cuatro")}));
}

// Covers requests that fail as a whole, where the client gets an exception and no list of results.
TEST_F(TableAccessTest, BadRequestsAreServerExceptions)
{
    dataset::Delta delta;
    delta.tableName = s("CLIENTES");
    // V_NADA is not a column of CLIENTES. The two fields before it are good, so the error must
    // name this one.
    delta.fields = {Field(s("V_COD_AGE"), FieldType::String, 6), Field(s("V_COD"), FieldType::String, 10), Field(s("V_NADA"), FieldType::String)};
    delta.changes = {change(1, ChangeType::Insert, {}, {s("000001"), s("CLI9"), s("x")})};
    QString message;
    EXPECT_EQ(servertest::serverException([&] { update(delta); }, &message), u"ServerError");
    EXPECT_TRUE(message.contains(u"V_NADA")) << message.toStdString();
    // The row must not have been stored without its unknown field.
    EXPECT_FALSE(fetch(s("CLIENTES"))->locate(s("V_COD"), s("CLI9")));

    EXPECT_EQ(servertest::serverException([&] { fetch(s("NO_EXISTE")); }, &message), u"ServerError");
    EXPECT_TRUE(message.contains(u"Unknown table")) << message.toStdString();
    // Bytes that cannot be read as a delta give a FormatError, while no bytes at all give a
    // ServerError.
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->UpdateData(QByteArray("no delta")); }), u"FormatError");
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->UpdateData(std::nullopt); }), u"ServerError");
}

// Shows how the two ways of narrowing combine. A parameter that names a column becomes a
// condition, and the fragment is added after the conditions.
TEST_F(TableAccessTest, ParametersFilterOnColumnsAndUserFilterNarrowsAndOrders)
{
    // NO_ES_COLUMNA is no column of the table, so it is passed over: both departments of CLI1 come
    // back and no error is raised.
    EXPECT_EQ(servertest::column(*fetch(s("CLI_DEP"), {{s("V_COD_CLI"), s("CLI1")}, {s("NO_ES_COLUMNA"), 5}}), s("V_COD")),
              QStringList({s("DEP1"), s("DEP2")}));
    EXPECT_EQ(servertest::column(*fetch(s("RUTAS_DIARIAS"), {}, s(" where F_KMS > 10 order by F_KMS")), s("V_COD_RUTA")),
              QStringList({s("R02"), s("R01")}));
    // The limit applies after the order: by distance R02 comes first, so a limit of 1 gives R02
    // and not R01.
    EXPECT_EQ(servertest::column(*fetch(s("RUTAS_DIARIAS"), {}, s(" where F_KMS > 10 order by F_KMS"), 1), s("V_COD_RUTA")),
              QStringList({s("R02")}));
    // With a parameter there is already a condition, so this fragment goes on with "and" where the
    // ones above open with "where".
    EXPECT_EQ(servertest::column(*fetch(s("RUTAS_DIARIAS"), {{s("V_COD_AGE"), s("000001")}}, s(" and V_COD_REP = 'REP01'")), s("V_COD_RUTA")),
              QStringList({s("R01")}));
}

// Guards against a request being answered with the conditions, values or session of another that
// looks like it.
TEST_F(TableAccessTest, EachRequestReadsItsOwnRowsWhateverTheRequestsBeforeIt)
{
    // Requests alike but for a value, a parameter, their order, a limit or the fragment, one after
    // another and again backwards, and another branch's user asking the same.
    const QString byRoute = s(" order by V_COD_RUTA");
    // Neighbouring cases differ in little. The parameters V_COD_REP and V_COD_AGE appear in both
    // orders, so values bound by an earlier request's order would give wrong rows. The last case
    // names no real column and so matches the case without parameters: R01 and R02.
    const struct {
        QList<std::pair<QString, core::Variant>> params;
        QString filter;
        int maxRecords;
        QStringList routes;
    } cases[] = {
        {{{s("V_COD_REP"), s("REP01")}}, byRoute, 0, {s("R01")}},
        {{{s("V_COD_REP"), s("REP02")}}, byRoute, 0, {s("R02")}},
        {{}, byRoute, 0, {s("R01"), s("R02")}},
        {{}, byRoute, 1, {s("R01")}},
        {{{s("V_COD_AGE"), s("000001")}, {s("V_COD_REP"), s("REP02")}}, byRoute, 0, {s("R02")}},
        {{{s("V_COD_REP"), s("REP02")}, {s("V_COD_AGE"), s("000002")}}, byRoute, 0, {}},
        {{}, s(" where F_KMS > 10 order by F_KMS"), 0, {s("R02"), s("R01")}},
        {{{s("NO_ES_COLUMNA"), s("REP01")}}, byRoute, 0, {s("R01"), s("R02")}},
    };
    // A second session on the same server, from another branch. Its reads are mixed in between
    // those of the fixture's client.
    ServerTestClient other{server};
    ASSERT_TRUE(other.loginSimple(s("NOCR"), s("x")));
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < int(std::size(cases)); ++k) {
            // The second round runs the list from its end. The k in the failure text is the
            // position in the round, so with eight cases "round 1, case 0" means the last case of
            // the list.
            const auto& c = cases[round == 0 ? k : int(std::size(cases)) - 1 - k];
            EXPECT_EQ(servertest::column(*fetch(s("RUTAS_DIARIAS"), c.params, c.filter, c.maxRecords), s("V_COD_RUTA")), c.routes)
                << "round " << round << ", case " << k;
            // This is the same request as the third case, yet it must give R03 alone: the rows
            // depend on who asks as well as on the text.
            EXPECT_EQ(servertest::column(*fetch(s("RUTAS_DIARIAS"), {}, byRoute, 0, &other), s("V_COD_RUTA")), QStringList({s("R03")}));
        }
    }
}

// A fragment that opens with "from" replaces the table's own source, and the rows still come back
// in the shape of the table asked for.
TEST_F(TableAccessTest, AFragmentBeginningWithFromIsTheRowSourceOfAQueryTable)
{
    // The parameter asks for branch 000002 but the rows are customers of 000001, so parameters do
    // not narrow a source given this way. The fragment carries its own conditions.
    const auto rows = fetch(s("CLI_DEP"), {{s("V_COD_AGE"), s("000002")}},
                            s(" from CLIENTES C inner join AGENCIAS A on A.V_COD = C.V_COD_AGE where A.B_PROPIA = 1 order by C.V_COD"));
    EXPECT_EQ(servertest::column(*rows, s("V_COD")), QStringList({s("CLI1"), s("CLI2")}));
    EXPECT_EQ(servertest::column(*rows, s("V_NOM")), QStringList({s("Cliente Uno"), s("Cliente Dos")}));
    // Go back to the first row before reading single values, as column() has just been through the
    // table.
    rows->first();
    // V_COD_CLI belongs to CLI_DEP, and the customers' source does not fill it, so it comes as
    // null.
    EXPECT_TRUE(rows->value(s("V_COD_CLI")).isNull());
    // The source is still read through the read-only connection.
    EXPECT_EQ(servertest::serverException([&] { fetch(s("CLI_DEP"), {}, s(" from srv_logins")); }), u"ServerError");
}

// Checks which report rows a user sees when the user and branch columns may be blank, and that a
// _LOC name reads the table it is a copy of.
TEST_F(TableAccessTest, VisibilityColumnsKeepEmptyRowsAndCopiesReadTheirStoredTable)
{
    dataset::Delta delta;
    delta.tableName = s("REPORTS_DET");
    delta.fields = {Field(s("V_COD_REP"), FieldType::String, 15), Field(s("V_DES"), FieldType::String, 60),
                    Field(s("V_COD_USU"), FieldType::String, 5), Field(s("V_COD_AGE"), FieldType::String, 6)};
    // Null and empty both mean "for everyone" in these columns. For USU1 of 000001 the first row
    // passes on two nulls, the second on a blank user and its own branch, and the fourth on both
    // values. The third fails on its branch and the fifth on its user.
    const struct {
        const char* des;
        core::Variant usu, age;
    } rows[] = {{"general", core::Variant::null(), core::Variant::null()}, {"mi agencia", s(""), s("000001")},
                {"otra agencia", s(""), s("000002")}, {"mi usuario", s("USU1"), s("000001")}, {"otro usuario", s("USU2"), s("")}};
    for (int i = 0; i < int(std::size(rows)); ++i)
        delta.changes.append(change(i + 1, ChangeType::Insert, {}, {s("InfEnvios"), s(rows[i].des), rows[i].usu, rows[i].age}));
    // All five rows must be stored first, or a row missing below might never have been there.
    for (const dataset::ChangeResult& r : update(delta))
        ASSERT_EQ(r.status, ChangeStatus::Resolved) << r.message.toStdString();

    const QList<std::pair<QString, core::Variant>> login = {{s("V_COD_USU"), s("USU1")}, {s("V_COD_AGE"), s("000001")}, {s("V_AP"), s("CLIENT")}};
    const QStringList visible = {s("general"), s("mi agencia"), s("mi usuario")};
    EXPECT_EQ(servertest::column(*fetch(s("REPORTS_DET"), login), s("V_DES")), visible);
    // The rows were written under REPORTS_DET alone, so finding them here shows that the copy has
    // no storage of its own.
    const auto copy = fetch(s("REPORTS_DET_LOC"), login);
    EXPECT_EQ(servertest::column(*copy, s("V_DES")), visible);
    EXPECT_EQ(copy->fieldIndex(s("B_ES_TABLA_LOCAL")), -1) << "a copy carries its own columns";

    // The same delta is aimed at the copy, which can be read but not written.
    delta.tableName = s("REPORTS_DET_LOC");
    EXPECT_ANY_THROW(update(delta));
}

// A fetch streams each cell as its field's value whatever SQLite's storage of it: a blob's bytes
// (a NUL among them), a date-time stored as a whole or a fractional day, a null.
TEST(TableAccessCells, EachStoredCellReachesTheClientAsItsFieldsValue)
{
    // The rows must hold chosen storage forms, so they are written to the database file directly
    // and not by an update through the server.
    VeldaServer::Options options = servertest::seeded();
    options.databaseFile = true;
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    // The first row stores its date as the integer 46000, the second as the real 46000.75, which
    // is 18:00 on that day. The image has a zero as its third byte.
    testsupport::storedExec(server.databaseFile(),
                            s("INSERT INTO ENV_DIG_IMAGEN (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_COD_USU_GRABA, D_FEC_HORA_GRABA, "
                              "IM_COMPROBANTE, U_GUID) VALUES ('000001', '000001', 'CELDAS1', 'USU1', 46000, X'FFD8000141', '{C1}'), "
                              "('000001', '000001', 'CELDAS2', NULL, 46000.75, NULL, '{C2}')"));
    // What one stored row should look like to the client. An empty imagen stands for a null cell.
    struct Case {
        const char* albaran;
        core::Variant usuario;
        double dia;
        QByteArray imagen;
    };
    // The length 5 has to be given: without it the array would end at the zero byte and hold two
    // bytes.
    const Case cases[] = {
        {"CELDAS1", core::Variant(s("USU1")), 46000, QByteArray("\xFF\xD8\x00\x01\x41", 5)},
        {"CELDAS2", core::Variant::null(), 46000.75, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.albaran);
        remoting::StringArray names;
        names.AddValue(s("ENV_DIG_IMAGEN"));
        remoting::TableRequestInfoArray requests;
        remoting::DataParameter& p = requests.AddNew().Parameters->AddNew();
        p.Name = s("V_ALBARAN");
        p.Value = s(c.albaran);
        const std::unique_ptr<dataset::MemTable> t = servertest::loadTable(client.mantenimientos->GetData(names, requests), s("ENV_DIG_IMAGEN"));
        // The values below are read without locating a row, so there must be exactly one.
        ASSERT_EQ(t->recordCount(), 1);
        EXPECT_EQ(t->value(s("V_COD_USU_GRABA")), c.usuario);
        EXPECT_DOUBLE_EQ(t->value(s("D_FEC_HORA_GRABA")).toDateTime().days(), c.dia);
        if (c.imagen.isEmpty())
            EXPECT_TRUE(t->value(s("IM_COMPROBANTE")).isNull());
        else
            EXPECT_EQ(t->value(s("IM_COMPROBANTE")).toBytes(), c.imagen);
    }
}
