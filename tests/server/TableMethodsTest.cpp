/*
 * Checks the table methods beyond the plain fetch: paging, extra-filter reads, trees of tables,
 * refresh by version, the address lookups and the next working day. Most calls go through the
 * client's consultas or mantenimientos proxy, and the returned stream is opened with loadTable and
 * compared column by column. Several tests ask both services the same question, as they must
 * agree. The fixtures differ in their seed and login: the administrator on the plain seed for the
 * general methods, the demo user on the demo data for the lookups. A last test checks what a user
 * of one branch may see of pickups and shipments.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/Int64Array.h"
#include "service/TablaStructArray.h"
#include "tests/support/ShipmentSeed.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

using servertest::request;

// The server and its rows are new for each test, so the counts and versions below start from the
// seed.
class TableMethodsTest : public ::testing::Test {
protected:
    // The administrator writes and reads every branch's announcements.
    void SetUp() override { ASSERT_TRUE(client.loginSimple(s("ADM"), s("x"))); }

    // Sends a delta and gives one result per change. The tests use it to prepare rows, and they
    // check the statuses so that a failed preparation is not taken for a wrong read.
    QList<dataset::ChangeResult> update(const dataset::Delta& delta)
    {
        return dataset::TableStream::readResults(*client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    }

    // Adds count announcements, titled "A000", "A001", ...
    void addAnnouncements(int count)
    {
        // Even numbers go to branch 000001 and odd ones to 000002, which lets a filter on the
        // branch pick every other title. The ids are negative placeholders for a key that the
        // server assigns.
        dataset::Delta delta;
        delta.tableName = s("TABLON_ANUN");
        delta.fields = {Field(s("I_ID"), FieldType::AutoInc, 0, dataset::FieldFlag::Key), Field(s("V_COD_AGE"), FieldType::String, 6),
                        Field(s("V_TITULO"), FieldType::String, 100)};
        for (int i = 0; i < count; ++i) {
            dataset::DeltaChange c;
            c.id = i + 1;
            c.type = ChangeType::Insert;
            // The number is padded to three digits, so titles sort and compare as text in the
            // order of their numbers: "A009" comes before "A010".
            c.newValues = {-(i + 1), i % 2 ? s("000002") : s("000001"), QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'))};
            delta.changes.append(c);
        }
        for (const dataset::ChangeResult& r : update(delta))
            ASSERT_EQ(r.status, ChangeStatus::Resolved) << r.message.toStdString();
    }

    // The client is built from the server, so it has to stay below it in this list.
    VeldaServer server{servertest::seeded()};
    ServerTestClient client{server};
};

} // namespace

// Pages here grow: page n holds the rows from the start up to its own end, not just the next
// slice.
TEST_F(TableMethodsTest, PagesHoldEveryRowUpToTheirEnd)
{
    addAnnouncements(120);
    QStringList previous;
    // With 120 rows and 50 to a page, page 0 ends at 50 and page 1 at 100. Page 2 would end at 150
    // but stops at the 120 there are, and a page past the end gives the same rows again.
    const int expected[] = {50, 100, 120, 120};
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        auto table = servertest::loadTable(client.consultas->TraeRegPaginacion(s("TABLON_ANUN"), 50, page, strings({}), variants({}), QString()),
                                           s("TABLON_ANUN"));
        const QStringList titles = servertest::column(*table, s("V_TITULO"));
        EXPECT_EQ(titles.size(), expected[page]);
        // A set drops repeats, so equal sizes mean that no title comes twice.
        EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
        // The page before must be the beginning of this one, which holds only if the order of the
        // rows is the same from call to call.
        EXPECT_EQ(titles.mid(0, previous.size()), previous);
        previous = titles;
    }

    // Parameters and the fragment narrow the rows that are paged.
    auto filtered = servertest::loadTable(client.mantenimientos->TraeRegPaginacion(s("TABLON_ANUN"), 50, 0, strings({s("V_COD_AGE")}),
                                                                                 variants({s("000002")}), s(" where V_TITULO < 'A010'")),
                                          s("TABLON_ANUN"));
    // Branch 000002 has the odd titles, and those below A010 are five, well under the page size.
    EXPECT_EQ(servertest::column(*filtered, s("V_TITULO")), QStringList({s("A001"), s("A003"), s("A005"), s("A007"), s("A009")}));

    // The next three calls are refused: a page size of zero, a page before the first, and a
    // parameter name without its value.
    EXPECT_EQ(servertest::serverException([&] { client.consultas->TraeRegPaginacion(s("TABLON_ANUN"), 0, 0, std::nullopt, std::nullopt, {}); }),
              u"ServerError");
    EXPECT_EQ(servertest::serverException([&] { client.consultas->TraeRegPaginacion(s("TABLON_ANUN"), 50, -1, std::nullopt, std::nullopt, {}); }),
              u"ServerError");
    EXPECT_EQ(servertest::serverException([&] {
                  client.consultas->TraeRegPaginacion(s("TABLON_ANUN"), 50, 0, strings({s("V_COD_AGE")}), variants({}), {});
              }),
              u"ServerError");
}

// Clients know this method by two spellings, TraeRegAddSQL and TraeRegAddSql, and both must give
// the same rows.
TEST_F(TableMethodsTest, ExtraFilterFetchUnderBothSpellings)
{
    const QStringList expected = {s("R01"), s("R02")};
    // The proxy call comes first and sends its parameter and fragment together, as the hand-made
    // messages below do.
    auto viaProxy = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("RUTAS_DIARIAS"), strings({s("V_COD_AGE")}),
                                                                             variants({s("000001")}), s(" where F_KMS > 10")),
                                          s("RUTAS_DIARIAS"));
    EXPECT_EQ(servertest::column(*viaProxy, s("V_COD_RUTA")), expected);

    // The extra-filter adapters name the method "TraeRegAddSql".
    for (const QString& service : {s("MantenimientosService"), s("ConsultasService")}) {
        SCOPED_TRACE(service.toStdString());
        // The request is put together by hand so that the method name can be spelled as wanted. It
        // borrows the client's own message object, which is why the steps after the read give it
        // back in a clean state.
        remoting::BinMessage& msg = *client.message;
        msg.initializeRequest(u"Velda", service, u"TraeRegAddSql", client.channel.get());
        // The parameters are written in the order table, names, values, fragment, and the message
        // is finalized before it is dispatched.
        msg.writeAnsiString(QLatin1StringView("Tabla"), s("RUTAS_DIARIAS"));
        msg.writeArray(QLatin1StringView("NomParams"), std::optional<remoting::StringArray>(strings({s("V_COD_AGE")})));
        msg.writeArray(QLatin1StringView("ValorParams"), std::optional<remoting::VariantArray>(variants({s("000001")})));
        msg.writeAnsiString(QLatin1StringView("AddSQL"), s(" where F_KMS > 10"));
        msg.finalizeMessage();
        client.channel->dispatch(msg);
        // After the dispatch the same object holds the answer. The result must be read before the
        // body is released.
        std::optional<QByteArray> result;
        msg.readBinary(QLatin1StringView("Result"), result);
        msg.finishReading();
        msg.unsetAttributes();
        msg.releaseBody();
        EXPECT_EQ(servertest::column(*servertest::loadTable(result, s("RUTAS_DIARIAS")), s("V_COD_RUTA")), expected);
    }
    // The log keeps the method name as the request spelled it, so this shows that the last call
    // did not go out under the proxy's spelling.
    const auto log = server.callLog();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.last().method, u"TraeRegAddSql");
}

// One call asks for a tree of tables and gets them all in one stream. Each request has its own
// parameters and fragment.
TEST_F(TableMethodsTest, MultiTableFetchFillsEveryRequestOfTheTree)
{
    // A branch, its customers and the departments of one customer, three levels deep.
    TablaStruct branches = request(s("AGENCIAS"), {s("V_COD")}, {s("000001")});
    // The fragment drops CLI2, so one customer is left at this level.
    TablaStruct customers = request(s("CLIENTES"), {s("V_COD_AGE")}, {s("000001")}, s(" where V_COD <> 'CLI2'"));
    // The tree is built from the inside out: each request is copied into its parent, so the
    // departments must be in customers before customers goes into branches.
    customers.arrTablasDet->AddValue(std::make_unique<TablaStruct>(request(s("CLI_DEP"), {s("V_COD_CLI")}, {s("CLI1")})));
    branches.arrTablasDet->AddValue(std::make_unique<TablaStruct>(customers));
    TablaStructArray top;
    top.AddValue(std::make_unique<TablaStruct>(branches));
    // A second request at the top level without any parameter, for a table that has no rows.
    top.AddValue(std::make_unique<TablaStruct>(request(s("VARIABLES"))));

    // Two methods on two services take the same tree and must answer alike.
    for (const bool consultas : {false, true}) {
        SCOPED_TRACE(consultas);
        const std::optional<QByteArray> stream =
            consultas ? client.consultas->GetDataTablas(top) : client.mantenimientos->GetDataTablasEnviosDetCargoAlbaran(top);
        // The names come depth first: a table, then its details, then the next table of the top
        // level.
        EXPECT_EQ(dataset::TableStream(*stream).names(), QStringList({s("AGENCIAS"), s("CLIENTES"), s("CLI_DEP"), s("VARIABLES")}));
        EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("AGENCIAS")), s("V_COD")), QStringList({s("000001")}));
        EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("CLIENTES")), s("V_COD")), QStringList({s("CLI1")}));
        EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("CLI_DEP")), s("V_COD")), QStringList({s("DEP1"), s("DEP2")}));
        // A table without rows still has its place in the stream, so the client can open it and
        // find it empty.
        EXPECT_TRUE(servertest::loadTable(stream, s("VARIABLES"))->isEmpty());
    }
    // No tree at all is refused, and so is a tree that names an unknown table.
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->GetDataTablas(std::nullopt); }), u"ServerError");
    TablaStructArray unknown;
    unknown.AddValue(std::make_unique<TablaStruct>(request(s("NO_EXISTE"))));
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->GetDataTablas(unknown); }), u"ServerError");
}

// Plays a client that keeps a local copy of CLIENTES: a first full load, a refresh with nothing
// new, one with an insert, an update and a delete, and one from an impossible version.
TEST_F(TableMethodsTest, RefreshSendsWhatChangedSinceTheClientsVersion)
{
    // The customers of two branches: the administrator's session sees both.
    ASSERT_TRUE(client.loginSimple(s("ADM"), s("x")));
    TablaStructArray tables;
    TablaStruct& customers = tables.AddNew();
    customers.strTabla = s("CLIENTES");
    customers.strTablaVersion = s("RV_VERSION_CLIENTES");
    // Both arrays go in and come back changed: the server sets the flag on each table and the
    // version to ask from next time. They run in parallel, so the version at index 0 belongs to
    // the table at index 0.
    std::optional<TablaStructArray> arrTabla = tables;
    std::optional<Int64Array> arrVersion = Int64Array();
    arrVersion->AddValue(0);

    // Version 0: the whole table.
    std::optional<QByteArray> stream = client.consultas->ActualizaTabla(arrTabla, arrVersion);
    ASSERT_TRUE(arrTabla && arrVersion);
    EXPECT_TRUE(arrTabla->ItemAt(0)->boTodosRegistros);
    EXPECT_EQ(dataset::TableStream(*stream).names(), QStringList({s("CLIENTES")}));
    EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("CLIENTES")), s("V_COD")), QStringList({s("CLI1"), s("CLI2"), s("CLI3")}));
    // Kept to compare with the versions of the later calls.
    const qint64 first = arrVersion->ItemAt(0);
    EXPECT_GT(first, 0);
    auto all = servertest::loadTable(stream, s("CLIENTES"));
    ASSERT_TRUE(all->locate(s("V_COD"), s("CLI3")));
    // The GUID has to be taken now. Once CLI3 is deleted, a refresh tells of it by this value
    // alone.
    const QString deletedGuid = all->value(s("U_GUID")).toString();

    // Nothing changed: nothing comes, and the version stays.
    arrTabla->ItemAt(0)->boTodosRegistros = false;
    // The flag was cleared just before, so finding it set after the call would mean that the
    // server had sent the whole table.
    stream = client.mantenimientos->ActualizaTabla(arrTabla, arrVersion);
    EXPECT_FALSE(arrTabla->ItemAt(0)->boTodosRegistros);
    EXPECT_TRUE(servertest::loadTable(stream, s("CLIENTES"))->isEmpty());
    // With nothing deleted, the table of deletions is left out of the stream, not sent empty.
    EXPECT_FALSE(dataset::TableStream(*stream).contains(s("SIS_SINC_BORRADOS_CLIENTES")));
    EXPECT_EQ(arrVersion->ItemAt(0), first);

    dataset::Delta delta;
    delta.tableName = s("CLIENTES");
    delta.fields = {Field(s("V_COD_AGE"), FieldType::String, 6), Field(s("V_COD"), FieldType::String, 10), Field(s("V_NOM"), FieldType::String, 100)};
    // In these initializers the old values come before the new ones, so the insert fills the last
    // list and the delete the one before it.
    dataset::DeltaChange insert{1, ChangeType::Insert, ChangeStatus::Pending, {}, {}, {s("000001"), s("CLI5"), s("Nuevo")}};
    dataset::DeltaChange change{2, ChangeType::Update, ChangeStatus::Pending, {}, {s("000001"), s("CLI1"), s("Cliente Uno")},
                                {s("000001"), s("CLI1"), s("Renombrado")}};
    dataset::DeltaChange remove{3, ChangeType::Delete, ChangeStatus::Pending, {}, {s("000002"), s("CLI3"), s("Cliente Tres")}, {}};
    delta.changes = {insert, change, remove};
    for (const dataset::ChangeResult& r : update(delta))
        ASSERT_EQ(r.status, ChangeStatus::Resolved) << r.message.toStdString();

    // Asks again from the version that the earlier calls left in arrVersion.
    stream = client.consultas->ActualizaTabla(arrTabla, arrVersion);
    EXPECT_FALSE(arrTabla->ItemAt(0)->boTodosRegistros);
    EXPECT_GT(arrVersion->ItemAt(0), first);
    // CLI1 was renamed and CLI5 is new. CLI2 did not change, so it is not sent.
    EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("CLIENTES")), s("V_COD")), QStringList({s("CLI1"), s("CLI5")}));
    auto deleted = servertest::loadTable(stream, s("SIS_SINC_BORRADOS_CLIENTES"));
    // A deleted row cannot come among the customers, so its GUID comes in a table of its own, and
    // the client removes the row that has it.
    EXPECT_EQ(servertest::column(*deleted, s("U_GUID")), QStringList({deletedGuid}));

    // A version the server never handed out sends the whole table again.
    arrVersion->SetItemAt(0, arrVersion->ItemAt(0) + 1000);
    stream = client.consultas->ActualizaTabla(arrTabla, arrVersion);
    EXPECT_TRUE(arrTabla->ItemAt(0)->boTodosRegistros);
    // CLI2 is back, as this is a full load, and CLI3 is not, as it no longer exists.
    EXPECT_EQ(servertest::column(*servertest::loadTable(stream, s("CLIENTES")), s("V_COD")), QStringList({s("CLI1"), s("CLI2"), s("CLI5")}));

    // A version column that is not the table's is refused.
    arrTabla->ItemAt(0)->strTablaVersion = s("RV_VERSION");
    QString message;
    EXPECT_EQ(servertest::serverException([&] { client.consultas->ActualizaTabla(arrTabla, arrVersion); }, &message), u"ServerError");
    // The message names the column that should have been asked for.
    EXPECT_TRUE(message.contains(u"RV_VERSION_CLIENTES")) << message.toStdString();
}

namespace {

// The demo database with its lookups: the towns and streets that the address lookups ask for.
class AddressLookupsTest : public ::testing::Test {
protected:
    // Static because it is called while the server member is being built.
    static VeldaServer::Options options()
    {
        return servertest::demoWithLookups();
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    // Sends the fragment without any parameter, so the rows depend on the fragment and the session
    // alone. A refusal comes out as an exception.
    std::unique_ptr<dataset::MemTable> fetch(const QString& table, const QString& fragment)
    {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(table, strings({}), variants({}), fragment), table);
    }

    VeldaServer server{options()};
    ServerTestClient client{server};
};

const QString towns = s("CONS_POBLA_CAN");
const QString streets = s("CONS_CALLES_CAN");
// The lookup accepts this order as part of the fragment's shape: the refusal test below shows that
// a street fragment fails without it.
const QString streetOrder = s(" order by I_COD_POB, V_NOM_VIA, V_TIPO_VIA, I_NUM_IMPAR_INF, V_LET_IMPAR_INF, I_NUM_IMPAR_SUP,"
                              " V_LET_IMPAR_SUP, I_NUM_PAR_INF, V_LET_PAR_INF, I_NUM_PAR_SUP, V_LET_PAR_SUP");
// The same columns with the prefix C, for the fragments that also speak of CR and P. The two texts
// cannot be exchanged.
const QString aliasedStreetOrder = s(" order by C.I_COD_POB, C.V_NOM_VIA, C.V_TIPO_VIA, C.I_NUM_IMPAR_INF, C.V_LET_IMPAR_INF,"
                                     " C.I_NUM_IMPAR_SUP, C.V_LET_IMPAR_SUP, C.I_NUM_PAR_INF, C.V_LET_PAR_INF, C.I_NUM_PAR_SUP,"
                                     " C.V_LET_PAR_SUP");

} // namespace

// Goes through the accepted fragment shapes of both lookups and checks the rows and their order,
// then the usual addresses of customers.
TEST_F(AddressLookupsTest, TheLookupsFragmentsGiveTheirRowsInTheirOrder)
{
    // Each case compares the one column that tells its rows apart. In 'L''Hospitalet' the doubled
    // quote stands for one quote inside the name. In the case after it the whole text up to the
    // last quote is one literal, x' or '1'='1, which no town is called, so the result is empty.
    // Were the quote to end the literal, the condition would hold for every town.
    const struct {
        const char* name;
        QString table;
        QString fragment;
        const char* column;
        QStringList expected;
    } cases[] = {
        {"a postcode of towns of two branches, in branch order", towns, s(" where V_CP = '28020' order by V_CP, V_COD_AGE"), "V_COD_AGE",
         {s("000001"), s("000002")}},
        {"a postcode that only a street holds has no town", towns, s(" where V_CP = '28100' order by V_CP, V_COD_AGE"), "V_POB", {}},
        {"a name pattern with its own wildcard", towns, s(" where V_POB like 'Monteviejo%' order by V_POB, V_COD_PRO, V_CP"), "V_POB",
         {s("Monteviejo"), s("Monteviejo de Arriba")}},
        {"a town with its quote doubled", towns, s(" where V_POB like 'L''Hospitalet' order by V_POB, V_COD_PRO, V_CP"), "V_CP",
         {s("08901")}},
        {"a quote in the typed text stays inside the literal", towns,
         s(" where V_POB like 'x'' or ''1''=''1' order by V_POB, V_COD_PRO, V_CP"), "V_POB", {}},
        {"the streets of a town by name and number ranges", streets, s(" where I_COD_POB = 11") + streetOrder, "I_NUM_IMPAR_INF",
         {s("1"), s("53"), s("1")}},
        {"the streets of a town by a name pattern", streets, s(" where I_COD_POB = 11 and V_NOM_VIA like 'Larga'") + streetOrder,
         "V_COD_AGE", {s("000001"), s("000002")}},
        {"a street's quote doubled stays inside the literal", streets,
         s(" where I_COD_POB = 11 and V_NOM_VIA like 'O''Donnell'") + streetOrder, "V_NOM_VIA", {}},
        // The sender's streets on a route of the branch that serves them, or on the town's preferred
        // route (the town's own, R01): each street once, whatever its routes.
        {"the streets of a town on a route", streets, s(" where C.I_COD_POB = 11 and C.V_NOM_VIA like '%' and CR.V_COD_RUTA = 'R01'") + aliasedStreetOrder,
         "V_NOM_VIA", {s("Larga"), s("de la Fuente")}},
        {"the streets of a town on a route that serves none", streets,
         s(" where C.I_COD_POB = 11 and C.V_NOM_VIA like '%' and CR.V_COD_RUTA = 'R09'") + aliasedStreetOrder, "V_NOM_VIA", {}},
        {"the streets of a town on its preferred route", streets,
         s(" where C.I_COD_POB = 11 and C.V_NOM_VIA like 'de la%' and (case when CR.V_COD_RUTA = P.V_COD_RUTA_PREF then 1 else 0 end) = 1") +
             aliasedStreetOrder,
         "V_TIPO_VIA", {s("PZ")}},
    };
    // A failure is traced by the case's name, since several fragments look much alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(servertest::column(*fetch(c.table, c.fragment), QLatin1String(c.column)), c.expected);
    }

    // Two towns of one branch and province share 28010; the distance keeps its decimals.
    auto shared = fetch(towns, s(" where V_CP = '28010' order by V_CP, V_COD_AGE"));
    QStringList names = servertest::column(*shared, s("V_POB"));
    // Both towns have the same postcode and branch, so the fragment's order leaves them tied.
    // Sorting here keeps the test from depending on which comes first.
    names.sort();
    EXPECT_EQ(names, QStringList({s("Arroyo Claro"), s("Fuentelsol")}));
    EXPECT_EQ(servertest::column(*shared, s("V_COD_AGE")), QStringList({s("000001"), s("000001")}));
    auto fuentelsol = fetch(towns, s(" where V_POB like 'Fuentelsol' order by V_POB, V_COD_PRO, V_CP"));
    // Exactly one row, as its values are read without locating it.
    ASSERT_EQ(fuentelsol->recordCount(), 1);
    EXPECT_DOUBLE_EQ(fuentelsol->value(s("F_KM")).toDouble(), 12.3);
    EXPECT_EQ(fuentelsol->value(s("I_COD")).toInt(), 11);

    // The usual addresses of the demo customer, with and without a forced channelling branch.
    auto dirHab = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("CLI_DIR_HAB"), strings({s("V_COD_AGE"), s("V_COD_CLI")}),
                                                                           variants({s("000001"), s("00001")}), QString()),
                                        s("CLI_DIR_HAB"));
    // Both addresses have 000002 as their channelling branch and differ in the flag alone: it
    // tells a forced branch from one that was not.
    for (const auto& [code, forced] : {std::pair{s("ALMFUENTE"), true}, std::pair{s("TALLMONTE"), false}}) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(dirHab->locate(s("V_COD"), core::Variant(code)));
        EXPECT_EQ(dirHab->value(s("V_COD_AGE_CAN")).toString(), u"000002");
        EXPECT_EQ(dirHab->value(s("B_MOD_AGE_CAN")).toBool(), forced);
    }

    // A staff session asks with a blank customer: every usual address of its branch, of any customer.
    const auto codes = [&](const QString& customer) {
        auto t = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("CLI_DIR_HAB"), strings({s("V_COD_AGE"), s("V_COD_CLI")}),
                                                                          variants({s("000001"), customer}), QString()),
                                       s("CLI_DIR_HAB"));
        // No order is asked for in this call, so the codes are sorted before they are compared.
        QStringList out = servertest::column(*t, s("V_COD"));
        out.sort();
        return out;
    };
    // The outer parentheses are needed: without them the macro would take the commas inside the
    // braces as further arguments.
    EXPECT_EQ(codes(s(" ")), (QStringList{s("ALMFUENTE"), s("FERRUIZ"), s("LIBCENTRO"), s("TALLMONTE")}));
    EXPECT_EQ(codes(s("00011")), QStringList()) << "a customer given narrows the rows to its own";
}

// A street of Monteviejo de Arriba, whose preferred route R02 is not the branch's "CodRutaDef" (R01),
// served by the routes of branch 000002 (R02, R03).
class PreferredRouteTest : public ::testing::Test {
protected:
    // Starts from the demo data with its lookups and adds the one street that these tests ask for.
    static VeldaServer::Options options()
    {
        auto o = servertest::demoWithLookups();
        // A seed line is the word "row", the table and then column=value pairs, parted by tabs and
        // ended by a line break. The street lies in town 14 and is served by branch 000002.
        o.seed = s("row\tCONS_CALLES\tI_COD_POB=14\tV_TIPO_VIA=CL\tV_NOM_VIA=del Monte\tI_NUM_IMPAR_INF=1\tI_NUM_IMPAR_SUP=9"
                   "\tV_CP=28020\tV_COD_AGE=000002\n");
        return o;
    }
    // Members are built in the order they are declared, so the server is ready when the client
    // takes it.
    PreferredRouteTest() : server(options()), client(server) {}
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }
    // Always asks the streets lookup, with no parameters, so the cases below vary in the fragment
    // alone.
    std::unique_ptr<dataset::MemTable> fetch(const QString& fragment)
    {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(streets, strings({}), variants({}), fragment), streets);
    }

    VeldaServer server;
    ServerTestClient client;
};

// Asks for the same street by three conditions on its route, to tell the town's preferred route
// from the default route of the branch.
TEST_F(PreferredRouteTest, TheStreetsOnThePreferredRouteFollowTheTownsOwnRoute)
{
    // The first case finds the street through P.V_COD_RUTA_PREF, which is R02 for this town. The
    // second finds it on R03, another route of the same branch. The third asks for R01, which does
    // not serve the street, and gets nothing.
    const struct {
        const char* name;
        QString condition;
        QStringList expected;
    } cases[] = {
        {"the town's preferred route", s(" and (case when CR.V_COD_RUTA = P.V_COD_RUTA_PREF then 1 else 0 end) = 1"), {s("del Monte")}},
        {"a route of its branch", s(" and CR.V_COD_RUTA = 'R03'"), {s("del Monte")}},
        {"the branch's default route, which does not serve it", s(" and CR.V_COD_RUTA = 'R01'"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The condition goes between the fixed beginning and the aliased order, which gives the
        // shape that the lookup accepts for routes.
        EXPECT_EQ(servertest::column(*fetch(s(" where C.I_COD_POB = 14 and C.V_NOM_VIA like '%'") + c.condition + aliasedStreetOrder),
                                     s("V_NOM_VIA")),
                  c.expected);
    }
}

// Fragments are held to known shapes, and one that strays from them must be turned down by the
// server itself rather than fail in the database.
TEST_F(AddressLookupsTest, AnyOtherFragmentIsRefusedBeforeItRuns)
{
    // Many of these fragments are an accepted one with a single thing changed: a value without
    // quotes, a column too many, another order, or text after the end. Some would be valid SQL,
    // such as the name compared with "=", and are refused all the same.
    const struct {
        const char* name;
        QString table;
        QString fragment;
    } cases[] = {
        {"no fragment", towns, QString()},
        {"a condition after the literal", towns, s(" where V_CP = '28010' or 1=1 order by V_CP, V_COD_AGE")},
        {"a second statement", towns, s(" where V_CP = '28010' order by V_CP, V_COD_AGE; delete from CONS_POBLA")},
        {"a union after the order", towns, s(" where V_POB like 'a' order by V_POB, V_COD_PRO, V_CP union select * from USUARIOS")},
        {"an unquoted value", towns, s(" where V_CP = 28010 order by V_CP, V_COD_AGE")},
        {"an unclosed literal", towns, s(" where V_CP = '28010 order by V_CP, V_COD_AGE")},
        {"a column the shape does not name", towns, s(" where V_CP = '28010' order by V_CP, V_COD_AGE, NO_SUCH_COLUMN")},
        {"the order of the other lookup", towns, s(" where V_CP = '28010' order by V_POB, V_COD_PRO, V_CP")},
        {"a town's fragment on the streets", streets, s(" where V_CP = '28010' order by V_CP, V_COD_AGE")},
        {"a quoted town code", streets, s(" where I_COD_POB = '11'") + streetOrder},
        {"a town code and more", streets, s(" where I_COD_POB = 11 or 1=1") + streetOrder},
        {"a street without its order", streets, s(" where I_COD_POB = 11")},
        {"a street's name before its town", streets, s(" where V_NOM_VIA like 'Larga' and I_COD_POB = 11") + streetOrder},
        {"a street's name compared whole", streets, s(" where I_COD_POB = 11 and V_NOM_VIA = 'Larga'") + streetOrder},
        {"an unquoted route", streets, s(" where C.I_COD_POB = 11 and C.V_NOM_VIA like 'L%' and CR.V_COD_RUTA = R01") + aliasedStreetOrder},
        {"a route and the preferred one", streets,
         s(" where C.I_COD_POB = 11 and C.V_NOM_VIA like 'L%' and CR.V_COD_RUTA = 'R01' and (case when CR.V_COD_RUTA = P.V_COD_RUTA_PREF"
           " then 1 else 0 end) = 1") + aliasedStreetOrder},
        {"the aliased streets in the plain order", streets, s(" where C.I_COD_POB = 11 and C.V_NOM_VIA like 'L%' and CR.V_COD_RUTA = 'R01'") + streetOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        EXPECT_EQ(servertest::serverException([&] { fetch(c.table, c.fragment); }, &message), u"ServerError");
        // The text of the error matters: an unclosed literal or an unknown column would also fail
        // as SQL, and the type of the exception alone would not show that the fragment was stopped
        // before that.
        EXPECT_TRUE(message.contains(u"takes no such fragment")) << message.toStdString();
    }
    // The unchanged fragment still works in the same session and gives the two towns of 28010.
    EXPECT_EQ(fetch(towns, s(" where V_CP = '28010' order by V_CP, V_COD_AGE"))->recordCount(), 2);
}

// From Friday 3 January 2025 the next day is Tuesday the 7th: the weekend and Monday's holiday are
// passed over. When Saturdays count, it is the 4th, and from that Saturday it is the 7th again.
// From Tuesday the 7th it is simply the 8th.
TEST_F(AddressLookupsTest, TheNextWorkingDaySkipsTheCalendarsHoliday)
{
    using Dia = std::tuple<QDate, bool, QDate>;
    // The demo's holiday is Monday 6 January 2025.
    for (const auto& [dia, sabado, siguiente] : {Dia{QDate(2025, 1, 3), false, QDate(2025, 1, 7)},
                                                Dia{QDate(2025, 1, 3), true, QDate(2025, 1, 4)},
                                                Dia{QDate(2025, 1, 4), true, QDate(2025, 1, 7)},
                                                Dia{QDate(2025, 1, 7), false, QDate(2025, 1, 8)}}) {
        // The answer comes back through the last argument. The day given is never its own answer,
        // even when it is a working day.
        core::DateTime out;
        client.consultas->DevuelveSiguienteDiaHabil(core::DateTime::fromDate(dia), s("000002"), s("Monteviejo de Arriba"), s("28020"),
                                                    s("28"), sabado, out);
        EXPECT_EQ(out.date(), siguiente) << dia.toString(Qt::ISODate).toStdString() << sabado;
    }
}

// Looks up pickup destinations and return notes by one parameter each, as a user of branch 000001,
// with a matching row of another branch beside each to show that it stays hidden.
TEST(CopiasRecogidaEnvioTest, APickupsDestinationsAndAReturnNotesShipmentAreFoundByTheirParameter)
{
    VeldaServer::Options o = servertest::shipmentSeeded();
    // The rows are appended, so the seeded shipments they refer to stay in place. Pickup
    // R000000031 has 000001 in three of its branch columns, while R000000032 has 000002 in all
    // four.
    o.seed += s("row\tRECOGIDAS\tV_COD=R000000031\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000002\n"
                "row\tRECOGIDAS\tV_COD=R000000032\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_AGE_SOL=000002\tV_COD_AGE_DES=000002\n"
                "row\tREC_DESTINOS\tV_COD_REC=R000000031\tI_ID=1\tV_NOM=Uno\n"
                "row\tREC_DESTINOS\tV_COD_REC=R000000031\tI_ID=2\tV_NOM=Dos\n"
                "row\tREC_DESTINOS\tV_COD_REC=R000000032\tI_ID=1\tV_NOM=Ajena\n"
                "row\tENV_ALB_DEV\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tV_ALBARAN_DEV=0000009001\n"
                "row\tENV_ALB_DEV\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tV_ALBARAN_DEV=0000009002\n");
    VeldaServer server{o};
    ServerTestClient client{server};
    ASSERT_TRUE(client.loginSimple(s("USU1"), s("secreto")));
    // Asks one table with one parameter and no fragment, and gives back one column, so each check
    // below fits on a line.
    const auto consulta = [&](const QString& table, const QString& name, const QString& value, const char* column) {
        return servertest::column(
            *servertest::loadTable(client.consultas->TraeRegAddSQL(table, strings({name}), variants({value}), QString()), table),
            QLatin1String(column));
    };
    EXPECT_EQ(consulta(s("CONS_REC_DESTINOS"), s("V_COD_REC"), s("R000000031"), "V_NOM"), QStringList({s("Uno"), s("Dos")}));
    // The row exists and its code is right, so the empty answer comes from the session's branch
    // and not from the parameter.
    EXPECT_EQ(consulta(s("CONS_REC_DESTINOS"), s("V_COD_REC"), s("R000000032"), "V_NOM"), QStringList()) << "another branch's pickup";
    // The search runs from the return note's number to the shipment: 0000009001 leads to
    // 0000000001.
    EXPECT_EQ(consulta(s("CONS_ENV_ALB_DEV"), s("V_ALBARAN_DEV"), s("0000009001"), "V_ALBARAN"), QStringList({s("0000000001")}));
    EXPECT_EQ(consulta(s("CONS_ENV_ALB_DEV"), s("V_ALBARAN_DEV"), s("0000009002"), "V_ALBARAN"), QStringList()) << "another branch's shipment";
}
