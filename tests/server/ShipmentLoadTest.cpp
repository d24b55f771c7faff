/*
 * Loads shipments with their detail tables from a running server and checks that the rows depend
 * on the session and not on the user parameters sent with the request. Helpers build a tree of
 * TablaStruct requests, GetDataTablas answers it with one stream, and loadTable reads the tables
 * back out of it. One fixture uses a small seed of five shipments with exact row counts; the
 * others use the demo data. The lists of users, tables and row counts are tied to those seeds, so
 * a change in one has to be followed in the others.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/TablaStructArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;
using testsupport::s;

namespace {

// Two branches of one regional centre, two customers, two departments of the first. Shipments
// A1 (CLI1, DEP1), A2 (CLI1, DEP2) of branch 000001, A3 (CLI2) of branch 000002, and the
// cancelled X1 (CLI1, DEP1) and X3 (CLI2). Each shipment has a state, an incident with an
// action, a charge and readings at an open point (PL1) and at the administrators' point (PL9).
QString shipmentLoadTestSeed()
{
    // A2 points to A1 through V_ASOCIADO_RET, written as charge branch, origin branch and note run
    // together: 000001, 000001 and A1 make 000001000001A1. The test of associated shipments relies
    // on this single link.
    QString seed = s(
        "row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
        "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0001\n"
        "login\tu\tkind=user\tcod=AGE1\tpass=x\tage=000001\ttipo=1\n"
        "login\tr\tkind=user\tcod=REG1\tpass=x\tage=000001\ttipo=2\n"
        "login\ta\tkind=user\tcod=ADM1\tpass=x\tage=000001\ttipo=3\n"
        "login\tc\tkind=customer\tcod=CLI1\tpass=x\tage=000001\n"
        "login\td\tkind=department\tcod=DEP1\tpass=x\tage=000001\tcli=CLI1\n"
        "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Uno\n"
        "row\tCLIENTES\tV_COD_AGE=000002\tV_COD=CLI2\tV_NOM=Dos\n"
        "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP1\tV_NOM=Compras\n"
        "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP2\tV_NOM=Ventas\n"
        "row\tPUNTO_LECT\tV_COD=PL1\tV_DES=Muelle\tB_ACTIVO=1\tB_SOLO_ADMIN=0\n"
        "row\tPUNTO_LECT\tV_COD=PL9\tV_DES=Control\tB_ACTIVO=1\tB_SOLO_ADMIN=1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A2\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2"
        "\tV_ASOCIADO_RET=000001000001A1\n"
        "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=A3\tV_COD_AGE_DES=000002\tV_COD_CLI=CLI2\n"
        "row\tCONS_ENVIO_ANUL\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=X1\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\tB_ANULADO=1\n"
        "row\tCONS_ENVIO_ANUL\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=X3\tV_COD_CLI=CLI2\tB_ANULADO=1\n");
    // Writes the detail rows of one shipment. With an empty prefix and suffix they go to the
    // current tables; with CONS_ and _ANUL the same rows go to the cancelled twins, so both sides
    // have equal counts. Charge and origin branch are the same here.
    const auto details = [&seed](const QString& prefix, const QString& suffix, const QString& albaran, const QString& age) {
        const QString key = s("V_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=%1\tV_ALBARAN=%2").arg(age, albaran);
        const auto row = [&](const char* table, const QString& values) {
            // The five texts are replaced in one arg call, so a percent sign inside a value would
            // not be taken for a further placeholder.
            seed += s("row\t%1%2%3\t%4\t%5\n").arg(prefix, QLatin1String(table), suffix, key, values);
        };
        row("ENV_ESTADOS", s("I_ID=1\tV_COD_TIPO_EST=ENT"));
        // Two incidents of different types, with one action each, let a fragment that filters by
        // type be told from one that is ignored: it must leave one row of two.
        row("ENV_INCIDENCIAS", s("I_ID=1\tV_COD_TIPO_INC=I01"));
        row("ENV_INCIDENCIAS", s("I_ID=2\tV_COD_TIPO_INC=I02"));
        row("ENV_INC_ACTUACIONES", s("I_ID_ENV_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=AC1"));
        row("ENV_INC_ACTUACIONES", s("I_ID_ENV_INC=2\tI_ID=1\tV_COD_TIPO_ACTU=AC2"));
        // Two parcels are read at PL1 and one of them again at PL9. Sessions that see both points
        // get three readings and two summary rows; the others get two readings and one summary
        // row.
        row("ENV_TRAZ_DET_BUL", s("V_BUL=001\tV_COD_PUN_LEC=PL1\tD_FEC_HORA_LEC=2024-03-01T08:00:00"));
        row("ENV_TRAZ_DET_BUL", s("V_BUL=002\tV_COD_PUN_LEC=PL1\tD_FEC_HORA_LEC=2024-03-01T08:01:00"));
        row("ENV_TRAZ_DET_BUL", s("V_BUL=001\tV_COD_PUN_LEC=PL9\tD_FEC_HORA_LEC=2024-03-01T09:00:00"));
        // A charge names its shipment by charge branch and note without the origin: for A1 the
        // code is 000001A1, which is also what the requests below send.
        row("CARGOS_ENVIO", s("V_COD=C%1\tV_COD_ENVIO=%2%1").arg(albaran, age));
        row("ENV_TRAZ_REP_RES_LEC", s("V_COD_AGE_REP=%1\tV_COD_REP=R01\tI_ID=1").arg(age));
        // Both rows hang from the summary row with I_ID=1 written just before, one for each
        // parcel.
        row("ENV_TRAZ_REP_DET_BUL", s("I_ID=1\tV_BUL=001"));
        row("ENV_TRAZ_REP_DET_BUL", s("I_ID=1\tV_BUL=002"));
        row("ENV_GARANTIAS", s("I_ID=1\tV_ESTADO=R"));
        for (const char* table : {"ENV_GARANTIAS_DOC", "ENV_GARANTIAS_ACTU", "ENV_GARANTIAS_ACTU_ADMIN"})
            row(table, s("I_ID_GARANTIA=1\tI_ID=1"));
        row("ENV_GARANTIAS_NOTI", s("I_ID_GARANTIA=1"));
        row("ENV_GARANTIAS_NOTI_MEDIDAS_CORR", s("I_ID_GARANTIA=1\tV_COD_TIPO_MEDIDA_CORR=M01"));
        row("ENV_PARTES_COBERTURA", s("I_ID=1"));
        row("ENV_PARTES_COBERTURA_ACTU", s("I_ID_PARTE_COBERTURA=1\tI_ID=1"));
        row("ENV_PARTES_COBERTURA_DOC", s("I_ID_PARTE_COBERTURA=1\tI_ID=1"));
        row("ENV_INTERVENCIONES", s("I_ID=1"));
        row("ENV_INTERV_TIPO_GESTION", s("I_ID_ENV_INTERV=1\tV_COD_TIPO_GESTION=G01"));
        row("ENV_INTERV_RESOLUCIONES", s("I_ID_ENV_INTERV=1\tI_ID=1"));
        // A message names its shipment by its 22-character code alone, as the server writes it.
        for (const char* via : {"E", "S"})
            seed += s("row\t%1MENSAJES_ENVIO%2\tV_COD_ENVIO=%3%3%4\tV_VIA=%5\n").arg(prefix, suffix, age, albaran, QLatin1String(via));
        // These two tables have no cancelled twin, so only the current shipments get rows in them.
        if (prefix.isEmpty()) {
            row("LIQ_CLI", s("F_PRECIO=3.5"));
            row("LIQ_PROVE", s("F_PRECIO=2"));
        }
    };
    for (const auto& [albaran, age] : {std::pair{s("A1"), s("000001")}, {s("A2"), s("000001")}, {s("A3"), s("000002")}})
        details(QString(), QString(), albaran, age);
    for (const auto& [albaran, age] : {std::pair{s("X1"), s("000001")}, {s("X3"), s("000002")}})
        details(s("CONS_"), s("_ANUL"), albaran, age);
    return seed;
}

// One kind of session: how it logs in, what it must see and what its client would send. The tests
// loop over these, so a new user type is covered by adding an element.
struct ShipmentLoadTestUser {
    const char* name;
    QString type; // the session's user type
    std::function<bool(ServerTestClient&)> logIn;
    // Keep this list sorted, current notes before cancelled ones: the last test on this seed
    // builds its expected rows in this order and compares them with a sorted list.
    QStringList shipments; // the delivery notes it sees, current and cancelled
    // The order is that of shipmentLoadTestUserParams: type, branch, regional centre, customer,
    // department. A single space stands for a value the user does not have.
    QList<core::Variant> params; // its own user parameters, as its client sends them
};

// The department sees A1 but not A2, which belongs to DEP2 of the same customer. The regional
// centre and the administrator see the same five shipments because both branches belong to CR0001,
// so this seed does not tell those two apart.
const ShipmentLoadTestUser shipmentLoadTestUsers[] = {
    {"branch user", s("1"), [](ServerTestClient& c) { return c.loginUser(s("AGE1"), s("x")).ok; }, {s("A1"), s("A2"), s("X1")},
     {s("1"), s("000001"), s("CR0001"), s(" "), s(" ")}},
    {"regional centre", s("2"), [](ServerTestClient& c) { return c.loginUser(s("REG1"), s("x")).ok; },
     {s("A1"), s("A2"), s("A3"), s("X1"), s("X3")}, {s("2"), s("000001"), s("CR0001"), s(" "), s(" ")}},
    {"administrator", s("3"), [](ServerTestClient& c) { return c.loginUser(s("ADM1"), s("x")).ok; },
     {s("A1"), s("A2"), s("A3"), s("X1"), s("X3")}, {s("3"), s("000001"), s("CR0001"), s(" "), s(" ")}},
    {"customer", s("4"), [](ServerTestClient& c) { return c.loginCustomer(s("000001"), s("CLI1"), s("x")); }, {s("A1"), s("A2"), s("X1")},
     {s("4"), s("000001"), s("CR0001"), s("CLI1"), s(" ")}},
    {"department", s("5"), [](ServerTestClient& c) { return c.loginDepartment(s("000001"), s("CLI1"), s("DEP1"), s("x")); },
     {s("A1"), s("X1")}, {s("5"), s("000001"), s("CR0001"), s("CLI1"), s("DEP1")}},
};

QString shipmentLoadTestBranch(const QString& albaran)
{
    // The branch follows from the last character: A3 and X3 belong to 000002, the rest to 000001.
    // A shipment added to the seed must keep to this or be handled here.
    return albaran.endsWith(u'3') ? s("000002") : s("000001");
}

// Sent with the summary request, which is refused without it. The spaces count: the same text with
// its first space removed is refused as well, so do not tidy it.
const QString shipmentLoadTestClosing = s("   group by ET.V_COD_PUN_LEC, ET.V_BUL) as ETF group by ETF.V_COD_PUN_LEC");
// The filter exists twice because the alias differs: ET in the summary and T in the table of
// readings. Both leave out points marked B_SOLO_ADMIN, such as PL9.
const QString shipmentLoadTestPointsET =
    s(" and exists(select PL.B_ACTIVO from PUNTO_LECT PL            where PL.V_COD = ET.V_COD_PUN_LEC              and PL.B_SOLO_ADMIN = 0)");
const QString shipmentLoadTestPointsT =
    s(" and exists(select PL.B_ACTIVO from PUNTO_LECT PL            where PL.V_COD = T.V_COD_PUN_LEC              and PL.B_SOLO_ADMIN = 0)");

// The user parameters the client sends, here those of an administrator of another customer:
// the server follows its session instead.
const QStringList shipmentLoadTestUserParams = {s("V_TIPO_USU"), s("V_COD_AGE_USU"), s("V_COD_CR_USU"), s("V_COD_CLI"), s("V_COD_CLI_DEP")};
// Positions matter, since shipmentLoadTestFullRequestOf picks out values by index: 0 is the type,
// 1 the branch, 3 the customer and 4 the department.
const QList<core::Variant> shipmentLoadTestUserValues = {s("3"), s("000002"), s("CR0001"), s("CLI2"), s(" ")};

// The multi-table request of a shipment's load, current or cancelled (prefix "CONS_", suffix
// "_ANUL"), with the fragments the client sends for a user type.
TablaStructArray shipmentLoadTestRequestOf(const QString& age, const QString& ori, const QString& albaran, const QString& type,
                                           bool cancelled, bool shortCode)
{
    const QStringList keyNames = {s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")};
    const QList<core::Variant> key = {age, ori, albaran};
    // Turns ENV_ESTADOS into CONS_ENV_ESTADOS_ANUL for a cancelled load. The shipment itself does
    // not go through here, because its twin is CONS_ENVIO_ANUL, without the S that this rule would
    // leave in the name.
    const auto name = [cancelled](const char* table) {
        return cancelled ? s("CONS_%1_ANUL").arg(QLatin1String(table)) : QLatin1String(table);
    };
    // Types 2 and 3 may see the administrators' points; for the others the request carries the
    // point filter.
    const bool hides = type != u"2" && type != u"3";
    TablaStructArray top;
    TablaStruct& shipment = top.AddNew();
    shipment = servertest::request(cancelled ? s("CONS_ENVIO_ANUL") : s("ENVIOS"), keyNames + shipmentLoadTestUserParams + QStringList{s("B_BUSCA_CARGO_ALBARAN")},
                                   key + shipmentLoadTestUserValues + QList<core::Variant>{shortCode});
    // Adds a request under the given list and returns a reference to it, so that a further level
    // can be hung below. The details made here share the three-part key of the shipment.
    const auto detail = [&](TablaStructArray& under, const char* table, const QString& fragment) -> TablaStruct& {
        TablaStruct& t = under.AddNew();
        t = servertest::request(name(table), keyNames, key, fragment);
        return t;
    };
    detail(*shipment.arrTablasDet, "ENV_ESTADOS", QString());
    TablaStruct& incidents = detail(*shipment.arrTablasDet, "ENV_INCIDENCIAS", QString());
    // Nested under the incidents, not under the shipment, as the actions belong to an incident.
    detail(*incidents.arrTablasDet, "ENV_INC_ACTUACIONES", QString());
    TablaStruct& summary =
        detail(*shipment.arrTablasDet, "ENV_TRAZ_RES_LEC", (hides ? shipmentLoadTestPointsET : QString()) + shipmentLoadTestClosing);
    detail(*summary.arrTablasDet, "ENV_TRAZ_DET_BUL", hides ? shipmentLoadTestPointsT : QString());
    // Charges are asked for by the short code, such as 000001A1, and take user parameters of their
    // own. Those sent are again the administrator's of the other customer, so the right rows can
    // only come from the session.
    TablaStruct& charges = shipment.arrTablasDet->AddNew();
    charges = servertest::request(name("CARGOS_ENVIO"), {s("V_COD_ENVIO"), s("V_COD_AGE_USU"), s("V_TIPO_USU"), s("V_COD_CLI"), s("V_COD_CLI_DEP")},
                                  {core::Variant(age + albaran), s("000002"), s("3"), s("CLI2"), s(" ")});
    return top;
}

TablaStructArray shipmentLoadTestRequest(const QString& albaran, const QString& type, bool cancelled, bool shortCode = false)
{
    const QString age = shipmentLoadTestBranch(albaran);
    // A short code has no origin, so a blank goes in its place and the flag tells the server to
    // search without it. Otherwise origin and charge branch are equal, as in the seed.
    return shipmentLoadTestRequestOf(age, shortCode ? s(" ") : age, albaran, type, cancelled, shortCode);
}

class ShipmentLoadTest : public ::testing::Test {
protected:
    // Static because it runs while the members are being initialised, before the fixture is
    // complete. GoogleTest builds a new fixture for each test, so a test starts with a freshly
    // seeded server.
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.seed = shipmentLoadTestSeed();
        return o;
    }

    VeldaServer server{options()};
};

// The demo database as the server seeds it, and its branch user's session.
class ShipmentLoadDemoTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.demo = true;
        return o;
    }

    // A failed login here is fatal and keeps the test body from running without a session.
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    // Declared before the client, so the server is built first and destroyed last, after the
    // session that talks to it.
    VeldaServer server{options()};
    ServerTestClient client{server};
};

} // namespace

TEST_F(ShipmentLoadTest, EachUserTypeLoadsExactlyItsOwnShipmentsWithTheirDetails)
{
    const QStringList all = {s("A1"), s("A2"), s("A3"), s("X1"), s("X3")};
    for (const ShipmentLoadTestUser& user : shipmentLoadTestUsers) {
        ServerTestClient client(server);
        ASSERT_TRUE(user.logIn(client)) << user.name;
        // Asks for the five shipments in turn, including those the user must not see: for these
        // the answer has to come back with empty tables, not with an error.
        for (const QString& albaran : all) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(user.name), albaran).toStdString());
            const bool cancelled = albaran.startsWith(u'X');
            const bool sees = user.shipments.contains(albaran);
            const std::optional<QByteArray> stream = client.mantenimientos->GetDataTablas(shipmentLoadTestRequest(albaran, user.type, cancelled));
            // Returns the delivery note of the rows instead of their number, so a row of another
            // shipment is noticed even when the count is right.
            const auto rows = [&](const char* table) {
                const QString name = cancelled ? (qstrcmp(table, "ENVIOS") == 0 ? s("CONS_ENVIO_ANUL") : s("CONS_%1_ANUL").arg(QLatin1String(table)))
                                               : QLatin1String(table);
                return servertest::column(*servertest::loadTable(stream, name), s("V_ALBARAN"));
            };
            // For A1 and a count of 2 this gives A1, A1; for a shipment outside the user's list it
            // gives an empty list whatever the count.
            const auto expected = [&](int count) { return sees ? QStringList(count, albaran) : QStringList(); };
            EXPECT_EQ(rows("ENVIOS"), expected(1));
            EXPECT_EQ(rows("ENV_ESTADOS"), expected(1));
            EXPECT_EQ(rows("ENV_INCIDENCIAS"), expected(2));
            EXPECT_EQ(rows("ENV_INC_ACTUACIONES"), expected(2));
            const bool admins = user.type == u"2" || user.type == u"3";
            // PL1 and PL9 make two summary rows for the regional centre and the administrator; the
            // others are left with PL1.
            EXPECT_EQ(rows("ENV_TRAZ_RES_LEC"), expected(admins ? 2 : 1));
            // Three readings with the one at PL9, two without it.
            EXPECT_EQ(rows("ENV_TRAZ_DET_BUL"), expected(admins ? 3 : 2));
            EXPECT_EQ(rows("CARGOS_ENVIO"), expected(1));
        }
        // Without a key, every detail table still holds the rows of its own shipments only.
        for (const char* table : {"ENV_ESTADOS", "ENV_INC_ACTUACIONES", "CARGOS_ENVIO", "CONS_ENV_ESTADOS_ANUL", "CONS_ENV_TRAZ_DET_BUL_ANUL"}) {
            SCOPED_TRACE(QStringLiteral("%1, every row of %2").arg(QLatin1String(user.name), QLatin1String(table)).toStdString());
            auto rows = servertest::loadTable(client.consultas->TraeRegAddSQL(QLatin1String(table), strings({}), variants({}), QString()),
                                              QLatin1String(table));
            QStringList seen = servertest::column(*rows, s("V_ALBARAN"));
            // A table has several rows for a shipment, and here it matters only which shipments
            // appear.
            seen.removeDuplicates();
            for (const QString& albaran : std::as_const(seen))
                EXPECT_TRUE(user.shipments.contains(albaran)) << albaran.toStdString();
            // An empty answer would pass the loop above. Each user has at least one current and
            // one cancelled shipment, so there must be rows.
            EXPECT_FALSE(seen.isEmpty());
        }
    }
}

TEST_F(ShipmentLoadTest, TheReadingSummaryCountsParcelsByPointAndHidesTheAdministratorsPoints)
{
    // A1 is used for the whole loop because the five users can see it, which leaves the reading
    // points as the only difference.
    for (const ShipmentLoadTestUser& user : shipmentLoadTestUsers) {
        SCOPED_TRACE(user.name);
        ServerTestClient client(server);
        ASSERT_TRUE(user.logIn(client));
        // The fragment without the point filter: the server hides the points by itself.
        const std::optional<QByteArray> stream = client.mantenimientos->TraeRegAddSQL(
            s("ENV_TRAZ_RES_LEC"), strings({s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")}),
            variants({s("000001"), s("000001"), s("A1")}), shipmentLoadTestClosing);
        auto summary = servertest::loadTable(stream, s("ENV_TRAZ_RES_LEC"));
        const bool admins = user.type == u"2" || user.type == u"3";
        EXPECT_EQ(servertest::column(*summary, s("V_COD_PUN_LEC")), admins ? QStringList({s("PL1"), s("PL9")}) : QStringList({s("PL1")}));
        // The count is of parcels at a point: 001 and 002 at PL1 give 2, and 001 alone at PL9
        // gives 1.
        EXPECT_EQ(servertest::column(*summary, s("I_LEC_PUN")), admins ? QStringList({s("2"), s("1")}) : QStringList({s("2")}));
        // The same holds for the raw readings, asked for with neither key nor fragment: PL9 must
        // appear only for the two types that may see it.
        auto readings = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("ENV_TRAZ_DET_BUL"), strings({}), variants({}), QString()),
                                              s("ENV_TRAZ_DET_BUL"));
        EXPECT_EQ(servertest::column(*readings, s("V_COD_PUN_LEC")).contains(s("PL9")), admins);
    }
}

TEST_F(ShipmentLoadTest, TheLoadsFragmentsAreTakenExactlyAndAnyOtherIsRefused)
{
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("ADM1"), s("x")).ok);
    struct Case {
        const char* name;
        QString table;
        QString fragment;
        int rows; // -1: refused
    };
    // The counts are for A1 and an administrator. The text 'I''2' stands for the type I'2, which
    // matches nothing, so that list still finds one row. The cancelled tables accept their
    // fragments but have no rows for A1, hence 0. The point filter takes effect for an
    // administrator too, leaving one summary row of two.
    const Case cases[] = {
        {"incidents of the listed types", s("ENV_INCIDENCIAS"), s(" and E.V_COD_TIPO_INC in ('I01')"), 1},
        {"incidents of two types, a quote doubled", s("ENV_INCIDENCIAS"), s(" and E.V_COD_TIPO_INC in ('I01', 'I''2')"), 1},
        {"incidents without a fragment", s("ENV_INCIDENCIAS"), QString(), 2},
        {"cancelled incidents of a type", s("CONS_ENV_INCIDENCIAS_ANUL"), s(" and E.V_COD_TIPO_INC in ('I02')"), 0},
        {"actions of their incident's types", s("ENV_INC_ACTUACIONES"), s(" and I.V_COD_TIPO_INC in ('I02')"), 1},
        {"readings at open points", s("ENV_TRAZ_DET_BUL"), shipmentLoadTestPointsT, 2},
        {"the summary with the point filter", s("ENV_TRAZ_RES_LEC"), shipmentLoadTestPointsET + shipmentLoadTestClosing, 1},
        {"the summary with its closing words", s("ENV_TRAZ_RES_LEC"), shipmentLoadTestClosing, 2},
        {"the cancelled summary", s("CONS_ENV_TRAZ_RES_LEC_ANUL"), shipmentLoadTestClosing, 0},
        {"the summary without its closing words", s("ENV_TRAZ_RES_LEC"), QString(), -1},
        {"the closing words with a space less", s("ENV_TRAZ_RES_LEC"), shipmentLoadTestClosing.mid(1), -1},
        {"an incident list that is no list of texts", s("ENV_INCIDENCIAS"), s(" and E.V_COD_TIPO_INC in ('I01') or 1=1 or (1)"), -1},
        {"an incident list holding a subquery", s("ENV_INCIDENCIAS"), s(" and E.V_COD_TIPO_INC in (select V_COD_TIPO_INC from ENV_INCIDENCIAS)"), -1},
        {"the actions' fragment on the incidents", s("ENV_INCIDENCIAS"), s(" and I.V_COD_TIPO_INC in ('I01')"), -1},
        {"an order on the readings", s("ENV_TRAZ_DET_BUL"), s(" order by T.V_BUL"), -1},
        {"a fragment on the associated shipment", s("CONS_ENVIO_ASOC"), s(" or 1=1"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<QByteArray> stream;
        QString message;
        // The call is wrapped so that a refusal comes back as text and the remaining cases still
        // run; the message is kept for the failure output.
        const QString exception = servertest::serverException(
            [&] {
                stream = client.mantenimientos->TraeRegAddSQL(c.table, strings({s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")}),
                                                              variants({s("000001"), s("000001"), s("A1")}), c.fragment);
            },
            &message);
        // After a refusal the stream was never assigned, so the case ends here and nothing is read
        // from it.
        if (c.rows < 0) {
            EXPECT_FALSE(exception.isEmpty());
            continue;
        }
        ASSERT_TRUE(exception.isEmpty()) << message.toStdString();
        EXPECT_EQ(servertest::loadTable(stream, c.table)->recordCount(), c.rows);
    }
}

TEST_F(ShipmentLoadTest, AShortCodeFindsEveryOriginAndTheAssociatedShipmentIsFoundBothWays)
{
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("ADM1"), s("x")).ok);
    // Both rounds send a blank origin. Only the short code may ignore it; as a full key the blank
    // matches no origin, and the load must come back empty.
    for (const bool shortCode : {true, false}) {
        SCOPED_TRACE(shortCode ? "short code" : "full key with a blank origin");
        // As the client asks: by short code through the shipment road, by full key through the plain one.
        const TablaStructArray request = shipmentLoadTestRequestOf(s("000001"), s(" "), s("A2"), s("3"), false, shortCode);
        const std::optional<QByteArray> stream = shortCode ? client.mantenimientos->GetDataTablasEnviosDetCargoAlbaran(request)
                                                           : client.mantenimientos->GetDataTablas(request);
        const int expected = shortCode ? 1 : 0;
        EXPECT_EQ(servertest::loadTable(stream, s("ENVIOS"))->recordCount(), expected);
        EXPECT_EQ(servertest::loadTable(stream, s("ENV_ESTADOS"))->recordCount(), expected);
        // Two for a shipment found, PL1 and PL9, because the request is that of type 3 and carries
        // no point filter.
        EXPECT_EQ(servertest::loadTable(stream, s("ENV_TRAZ_RES_LEC"))->recordCount(), 2 * expected);
    }
    struct Case {
        QString albaran;
        bool returned;
        QString found;
    };
    // With the flag false the answer is the shipment that names the key in V_ASOCIADO_RET: A1
    // leads to A2, while A3, which no shipment names, leads to nothing. With the flag true the key
    // A1 gives A1 itself.
    for (const Case& c : {Case{s("A1"), true, s("A1")}, Case{s("A1"), false, s("A2")}, Case{s("A3"), false, QString()}}) {
        SCOPED_TRACE(c.albaran.toStdString());
        const QString age = shipmentLoadTestBranch(c.albaran);
        auto rows = servertest::loadTable(
            client.consultas->TraeRegAddSQL(s("CONS_ENVIO_ASOC"),
                                            strings(QStringList{s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN"), s("B_ASOCIADO_RET")} +
                                                    shipmentLoadTestUserParams),
                                            variants(QList<core::Variant>{age, age, c.albaran, c.returned} + shipmentLoadTestUserValues), QString()),
            s("CONS_ENVIO_ASOC"));
        EXPECT_EQ(servertest::column(*rows, s("V_ALBARAN")), c.found.isEmpty() ? QStringList() : QStringList{c.found});
    }
}

TEST_F(ShipmentLoadDemoTest, TheDemoDatabaseHasShipmentsWithTheirDetails)
{
    auto shipments = servertest::loadTable(client.mantenimientos->TraeRegAddSQL(s("ENVIOS"), strings({}), variants({}), QString()), s("ENVIOS"));
    ASSERT_GE(shipments->recordCount(), 3);
    // Two of them share a short code (charge branch and delivery note).
    QStringList shortCodes;
    // Charge branch and note are joined without the origin. If two of three shipments share that
    // code, two codes remain after the duplicates are removed, fewer than the rows.
    for (shipments->first(); !shipments->eof(); shipments->next())
        shortCodes.append(shipments->value(s("V_COD_AGE_CARGO")).toString() + shipments->value(s("V_ALBARAN")).toString());
    shortCodes.removeDuplicates();
    EXPECT_LT(shortCodes.size(), shipments->recordCount());

    shipments->first();
    const QString age = shipments->value(s("V_COD_AGE_CARGO")).toString();
    const QString ori = shipments->value(s("V_COD_AGE_ORI")).toString();
    const QString albaran = shipments->value(s("V_ALBARAN")).toString();
    // The key is read from the first row, so this load does not depend on a particular delivery
    // note. Type 1 adds the point filter, and the readings must still not be empty.
    const std::optional<QByteArray> stream = client.mantenimientos->GetDataTablas(shipmentLoadTestRequestOf(age, ori, albaran, s("1"), false, false));
    for (const char* table : {"ENV_ESTADOS", "ENV_INCIDENCIAS", "ENV_TRAZ_DET_BUL", "ENV_TRAZ_RES_LEC", "CARGOS_ENVIO"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(servertest::loadTable(stream, QLatin1String(table))->recordCount(), 0);
    }
    auto cancelled =
        servertest::loadTable(client.consultas->TraeRegAddSQL(s("CONS_ENVIO_ANUL"), strings({}), variants({}), QString()), s("CONS_ENVIO_ANUL"));
    // Two of earlier days (the second never validated) and three cancelled today.
    EXPECT_EQ(cancelled->recordCount(), 5);
}

namespace {

// The full load of a shipment: each table, its master, its cancelled twin (empty: none).
struct ShipmentLoadTestEntry {
    const char* table;
    // Name of the current table this one hangs from, also for a cancelled load; empty for the
    // shipment at the root.
    const char* master;
    // Written out and not derived, because the names do not follow one rule: the twin of
    // CONS_SEG_DIR_ENV is CONS_ENV_SEGUNDA_DIR_ANUL.
    const char* cancelled;
};

// A master must stand before its details. The request is built in one pass from top to bottom, and
// a detail whose master has not been added yet would find a null pointer.
const ShipmentLoadTestEntry shipmentLoadTestEntries[] = {
    {"ENVIOS", "", "CONS_ENVIO_ANUL"},
    {"ENV_AVISOS", "ENVIOS", "CONS_ENV_AVISOS_ANUL"},
    {"ENV_DOC", "ENVIOS", "CONS_ENV_DOC_ANUL"},
    {"ENV_ALB_DEV", "ENVIOS", ""},
    {"ENV_ESTADOS", "ENVIOS", "CONS_ENV_ESTADOS_ANUL"},
    {"CARGOS_ENVIO", "ENVIOS", "CONS_CARGOS_ENVIO_ANUL"},
    {"ENV_SEGUIMIENTO", "ENVIOS", "CONS_ENV_SEGUIMIENTO_ANUL"},
    {"ENV_POD", "ENVIOS", "CONS_ENV_POD_ANUL"},
    {"ENV_DIG", "ENVIOS", "CONS_ENV_DIG_ANUL"},
    {"ENV_INCIDENCIAS", "ENVIOS", "CONS_ENV_INCIDENCIAS_ANUL"},
    {"ENV_INC_ACTUACIONES", "ENV_INCIDENCIAS", "CONS_ENV_INC_ACTUACIONES_ANUL"},
    {"ENV_TRAZ_RES_LEC", "ENVIOS", "CONS_ENV_TRAZ_RES_LEC_ANUL"},
    {"ENV_TRAZ_DET_BUL", "ENV_TRAZ_RES_LEC", "CONS_ENV_TRAZ_DET_BUL_ANUL"},
    {"ENV_TRAZ_REP_RES_LEC", "ENVIOS", "CONS_ENV_TRAZ_REP_RES_LEC_ANUL"},
    {"ENV_TRAZ_REP_DET_BUL", "ENV_TRAZ_REP_RES_LEC", "CONS_ENV_TRAZ_REP_DET_BUL_ANUL"},
    {"MENSAJES_ENVIO", "ENVIOS", "CONS_MENSAJES_ENVIO_ANUL"},
    {"ENV_BULTOS", "ENVIOS", "CONS_ENV_BULTOS_ANUL"},
    {"LIQ_CLI", "ENVIOS", ""},
    {"LIQ_PROVE", "ENVIOS", ""},
    {"CONS_SEG_DIR_ENV", "ENVIOS", "CONS_ENV_SEGUNDA_DIR_ANUL"},
    {"ENV_MODIFICACIONES", "ENVIOS", "CONS_ENV_MODIFICACIONES_ANUL"},
    {"ENV_ANULACIONES", "ENVIOS", "CONS_ENV_ANULACIONES_ANUL"},
    {"ENV_INTERVENCIONES", "ENVIOS", "CONS_ENV_INTERVENCIONES_ANUL"},
    {"ENV_INTERV_TIPO_GESTION", "ENV_INTERVENCIONES", "CONS_ENV_INTERV_TIPO_GESTION_ANUL"},
    {"ENV_INTERV_RESOLUCIONES", "ENV_INTERVENCIONES", "CONS_ENV_INTERV_RESOLUCIONES_ANUL"},
    {"ENV_IMPUTACIONES", "ENVIOS", "CONS_ENV_IMPUTACIONES_ANUL"},
    {"ENV_PARTES_COBERTURA", "ENVIOS", "CONS_ENV_PARTES_COBERTURA_ANUL"},
    {"ENV_PARTES_COBERTURA_ACTU", "ENV_PARTES_COBERTURA", "CONS_ENV_PARTES_COBERTURA_ACTU_ANUL"},
    {"ENV_PARTES_COBERTURA_DOC", "ENV_PARTES_COBERTURA", "CONS_ENV_PARTES_COBERTURA_DOC_ANUL"},
    {"ENV_GARANTIAS", "ENVIOS", "CONS_ENV_GARANTIAS_ANUL"},
    {"ENV_GARANTIAS_DOC", "ENV_GARANTIAS", "CONS_ENV_GARANTIAS_DOC_ANUL"},
    {"ENV_GARANTIAS_ACTU", "ENV_GARANTIAS", "CONS_ENV_GARANTIAS_ACTU_ANUL"},
    {"ENV_GARANTIAS_ACTU_ADMIN", "ENV_GARANTIAS", "CONS_ENV_GARANTIAS_ACTU_ADMIN_ANUL"},
    {"ENV_GARANTIAS_NOTI", "ENV_GARANTIAS", "CONS_ENV_GARANTIAS_NOTI_ANUL"},
    {"ENV_GARANTIAS_NOTI_MEDIDAS_CORR", "ENV_GARANTIAS_NOTI", "CONS_ENV_GARANTIAS_NOTI_MEDIDAS_CORR_ANUL"},
    {"ENV_PLAN_ENTREGAS", "ENVIOS", "CONS_ENV_PLAN_ENTREGAS_ANUL"},
    {"ENV_DATOS_ADICIONALES", "ENVIOS", "CONS_ENV_DATOS_ADICIONALES_ANUL"},
    {"ENV_REF", "ENVIOS", ""},
};

// The whole tree of a load, current or cancelled, as the client of a user type sends it with the
// user parameters (type, branch, regional centre, customer, department) and incident types given.
TablaStructArray shipmentLoadTestFullRequestOf(const QString& age, const QString& ori, const QString& albaran, bool cancelled,
                                               const QString& type, const QList<core::Variant>& userValues, const QString& inc)
{
    const QStringList keyNames = {s("V_COD_AGE_CARGO"), s("V_COD_AGE_ORI"), s("V_ALBARAN")};
    const QList<core::Variant> key = {age, ori, albaran};
    const bool hides = type != u"2" && type != u"3";
    // Keyed by the current name even for a cancelled load. A table that is not in here gets an
    // empty fragment.
    QHash<QString, QString> fragments = {
        {s("ENV_TRAZ_RES_LEC"), (hides ? shipmentLoadTestPointsET : QString()) + shipmentLoadTestClosing},
        {s("ENV_TRAZ_DET_BUL"), hides ? shipmentLoadTestPointsT : QString()},
    };
    // The incident types come as a list already quoted: 'AUS', 'O''K' becomes in ('AUS', 'O''K').
    // Incidents are filtered through the alias E, and their actions through I, the incident they
    // belong to.
    if (!inc.isEmpty()) {
        fragments.insert(s("ENV_INCIDENCIAS"), s(" and E.V_COD_TIPO_INC in (") + inc + u')');
        fragments.insert(s("ENV_INC_ACTUACIONES"), s(" and I.V_COD_TIPO_INC in (") + inc + u')');
    }
    TablaStructArray top;
    // Remembers where each request sits in the tree, so that its details can be added below it.
    // The pointers must stay valid while further requests are added.
    QHash<QString, TablaStruct*> requested;
    for (const ShipmentLoadTestEntry& entry : shipmentLoadTestEntries) {
        // A table without a twin is left out of a cancelled load. None of those is a master, so no
        // detail loses the request it hangs from.
        if (cancelled && !*entry.cancelled)
            continue;
        const QString table = QLatin1String(entry.table);
        QStringList names = keyNames;
        QList<core::Variant> values = key;
        if (table == u"ENVIOS") {
            names += shipmentLoadTestUserParams + QStringList{s("B_BUSCA_CARGO_ALBARAN")};
            values += userValues + QList<core::Variant>{false};
        } else if (table == u"CARGOS_ENVIO") {
            // The charges replace the shipment key with the short code and take the branch before
            // the type, hence the indexes 1, 0, 3, 4. The regional centre, index 2, is not sent.
            names = {s("V_COD_ENVIO"), s("V_COD_AGE_USU"), s("V_TIPO_USU"), s("V_COD_CLI"), s("V_COD_CLI_DEP")};
            values = {core::Variant(age + albaran), userValues[1], userValues[0], userValues[3], userValues[4]};
        } else if (table == u"MENSAJES_ENVIO") {
            names = {s("V_COD_ENVIO")};
            // The whole key in one text: two branches of 6 characters and a demo note of 10 make
            // the 22-character code.
            values = {core::Variant(age + ori + albaran)};
        } else if (table == u"ENV_GARANTIAS" || table == u"ENV_GARANTIAS_DOC") {
            // These two keep the shipment key and add the user's type and branch to it.
            names += {s("V_TIPO_USU"), s("V_COD_AGE_USU")};
            values += {userValues[0], userValues[1]};
        }
        // The entry without a master goes to the top list, the others into the list of the master
        // found by its current name.
        TablaStruct& request = *entry.master ? requested.value(QLatin1String(entry.master))->arrTablasDet->AddNew() : top.AddNew();
        request = servertest::request(cancelled ? QLatin1String(entry.cancelled) : table, names, values, fragments.value(table));
        // Registered after it is filled in and under the current name, which is the one the master
        // column uses.
        requested.insert(table, &request);
    }
    return top;
}

// As a branch user's client sends it, with the user parameters of an administrator of another
// customer and a customer's incident types.
TablaStructArray shipmentLoadTestFullRequest(const QString& ori, const QString& albaran, bool cancelled)
{
    // The doubled quote in 'O''K' checks that a type containing a quote gets through the server's
    // reading of the list.
    return shipmentLoadTestFullRequestOf(s("000001"), ori, albaran, cancelled, s("1"), shipmentLoadTestUserValues, s("'AUS', 'O''K'"));
}

} // namespace

TEST_F(ShipmentLoadDemoTest, TheFullAndTheCancelledLoadsServeEveryTableInOneCall)
{
    struct Case {
        const char* name;
        bool cancelled;
        QString albaran;
        int shipments;
    };
    // The third case asks the current tables for a cancelled note. The tables must still be there
    // to read, but with no rows.
    for (const Case& c : {Case{"current", false, s("0000001001"), 1}, Case{"cancelled", true, s("0000001009"), 1},
                          Case{"current, cancelled key", false, s("0000001009"), 0}}) {
        SCOPED_TRACE(c.name);
        std::optional<QByteArray> stream;
        QString message;
        const TablaStructArray request = shipmentLoadTestFullRequest(s("000001"), c.albaran, c.cancelled);
        // The load goes through consultas when cancelled and through mantenimientos when current,
        // and one refused table would fail the whole call; the message then tells why.
        const QString exception = servertest::serverException(
            [&] { stream = (c.cancelled ? client.consultas->GetDataTablas(request) : client.mantenimientos->GetDataTablas(request)); }, &message);
        ASSERT_TRUE(exception.isEmpty()) << message.toStdString();
        int tables = 0;
        for (const ShipmentLoadTestEntry& entry : shipmentLoadTestEntries) {
            if (c.cancelled && !*entry.cancelled)
                continue;
            // Counts the tables compared, so that a twin lost from the list does not go unnoticed.
            ++tables;
            const QString table = c.cancelled ? QLatin1String(entry.cancelled) : QLatin1String(entry.table);
            SCOPED_TRACE(table.toStdString());
            const auto rows = servertest::loadTable(stream, table);
            if (table == u"ENVIOS" || table == u"CONS_ENVIO_ANUL") {
                EXPECT_EQ(rows->recordCount(), c.shipments);
            }
            // Matching on part of the name covers the current table and its twin. The delivery
            // readings, ENV_TRAZ_REP_DET_BUL, do not match, as REP_ stands in between.
            if (table.contains(s("ESTADOS")) || table.contains(s("TRAZ_DET_BUL"))) {
                EXPECT_EQ(rows->recordCount(), 2 * c.shipments); // the administrators' point hidden
            }
        }
        // The list has 38 entries. Four of them have no twin (ENV_ALB_DEV, LIQ_CLI, LIQ_PROVE and
        // ENV_REF), which leaves 34 for a cancelled load.
        EXPECT_EQ(tables, c.cancelled ? 34 : 38);
    }
}

namespace {

// The detail tables whose rows the full load fetches with their shipment, and how many each
// shipment of the seed has in each.
struct ShipmentLoadTestDetail {
    const char* table;
    int rows;
};

// The counts mirror the rows written by the details function of the seed: two messages, one for
// each V_VIA, two parcels in the delivery readings and one row elsewhere. Change both together.
// The readings by point are not here, since their number depends on the user.
const ShipmentLoadTestDetail shipmentLoadTestDetails[] = {
    {"LIQ_CLI", 1},
    {"LIQ_PROVE", 1},
    {"MENSAJES_ENVIO", 2},
    {"ENV_TRAZ_REP_RES_LEC", 1},
    {"ENV_TRAZ_REP_DET_BUL", 2},
    {"ENV_GARANTIAS", 1},
    {"ENV_GARANTIAS_DOC", 1},
    {"ENV_GARANTIAS_ACTU", 1},
    {"ENV_GARANTIAS_ACTU_ADMIN", 1},
    {"ENV_GARANTIAS_NOTI", 1},
    {"ENV_GARANTIAS_NOTI_MEDIDAS_CORR", 1},
    {"ENV_PARTES_COBERTURA", 1},
    {"ENV_PARTES_COBERTURA_ACTU", 1},
    {"ENV_PARTES_COBERTURA_DOC", 1},
    {"ENV_INTERVENCIONES", 1},
    {"ENV_INTERV_TIPO_GESTION", 1},
    {"ENV_INTERV_RESOLUCIONES", 1},
};

// The cancelled twin of a table of the full load; empty when it has none.
QString shipmentLoadTestTwin(const char* table)
{
    for (const ShipmentLoadTestEntry& entry : shipmentLoadTestEntries)
        if (qstrcmp(entry.table, table) == 0)
            return QLatin1String(entry.cancelled);
    // A name that is not in the list gives the same empty text as a table without a twin, and the
    // callers then skip it. The names in the two lists must therefore agree exactly.
    return QString();
}

// The delivery note of each row: a message names its shipment by its code alone.
QStringList shipmentLoadTestShipmentsOf(dataset::MemTable& rows, const QString& table)
{
    // Matches the cancelled twin as well, since its name contains the same words.
    if (!table.contains(s("MENSAJES_ENVIO")))
        return servertest::column(rows, s("V_ALBARAN"));
    QStringList notes;
    // The first 12 characters are the two branches, so 000001000001A1 leaves A1.
    for (const QString& code : servertest::column(rows, s("V_COD_ENVIO")))
        notes.append(code.mid(12));
    return notes;
}

} // namespace

TEST_F(ShipmentLoadTest, TheFullLoadsDetailTablesFollowTheSessionWhateverUserParametersItSends)
{
    // The user parameters sent: the session's own, an administrator's of another branch and
    // customer, a customer's of the other branch.
    const QList<core::Variant> foreignCustomer = {s("4"), s("000002"), s("CR0001"), s("CLI2"), s(" ")};
    const QStringList all = {s("A1"), s("A2"), s("A3"), s("X1"), s("X3")};
    for (const ShipmentLoadTestUser& user : shipmentLoadTestUsers) {
        ServerTestClient client(server);
        ASSERT_TRUE(user.logIn(client)) << user.name;
        // The same load is sent three times with nothing changed but these values, and the
        // expected rows are the same in each round.
        const std::pair<const char*, QList<core::Variant>> sent[] = {
            {"its own parameters", user.params}, {"an administrator's", shipmentLoadTestUserValues}, {"another customer's", foreignCustomer}};
        for (const auto& [paramsName, params] : sent) {
            for (const QString& albaran : all) {
                SCOPED_TRACE(QStringLiteral("%1 sending %2, %3").arg(QLatin1String(user.name), QLatin1String(paramsName), albaran).toStdString());
                const bool cancelled = albaran.startsWith(u'X');
                const bool sees = user.shipments.contains(albaran);
                const QString age = shipmentLoadTestBranch(albaran);
                // The fragments follow the session's real type while the parameters vary. No
                // incident types are given, so incidents and actions are sent unfiltered.
                const TablaStructArray request = shipmentLoadTestFullRequestOf(age, age, albaran, cancelled, user.type, params, QString());
                const std::optional<QByteArray> stream =
                    cancelled ? client.consultas->GetDataTablas(request) : client.mantenimientos->GetDataTablas(request);
                EXPECT_EQ(servertest::loadTable(stream, cancelled ? s("CONS_ENVIO_ANUL") : s("ENVIOS"))->recordCount(), sees ? 1 : 0);
                for (const ShipmentLoadTestDetail& detail : shipmentLoadTestDetails) {
                    // For X1 and X3 the twin is read instead; LIQ_CLI and LIQ_PROVE have none and
                    // are skipped.
                    const QString table = cancelled ? shipmentLoadTestTwin(detail.table) : QLatin1String(detail.table);
                    if (table.isEmpty())
                        continue;
                    SCOPED_TRACE(table.toStdString());
                    EXPECT_EQ(shipmentLoadTestShipmentsOf(*servertest::loadTable(stream, table), table),
                              sees ? QStringList(detail.rows, albaran) : QStringList());
                }
            }
        }
        // Without a key, each table holds the rows of every shipment the session sees and of no other.
        for (const ShipmentLoadTestDetail& detail : shipmentLoadTestDetails) {
            for (const QString& table : {QString(QLatin1String(detail.table)), shipmentLoadTestTwin(detail.table)}) {
                if (table.isEmpty())
                    continue;
                SCOPED_TRACE(QStringLiteral("%1, every row of %2").arg(QLatin1String(user.name), table).toStdString());
                QStringList expected;
                // Takes the notes that belong in this table: X notes for a name starting with
                // CONS_, the others for a current one. For the branch user and MENSAJES_ENVIO,
                // with two rows each, this gives A1, A1, A2, A2.
                for (const QString& albaran : user.shipments)
                    if (albaran.startsWith(u'X') == table.startsWith(s("CONS_")))
                        expected += QStringList(detail.rows, albaran);
                QStringList seen = shipmentLoadTestShipmentsOf(
                    *servertest::loadTable(client.consultas->TraeRegAddSQL(table, strings({}), variants({}), QString()), table), table);
                // The request states no order, so the rows are sorted before they are compared
                // with the expected list, which is sorted already.
                seen.sort();
                EXPECT_EQ(seen, expected);
            }
        }
    }
}

namespace {

// The demo database with its lookups, as the demo's client reads it.
class ShipmentLoadDemoLookupsTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        return servertest::demoWithLookups();
    }

    VeldaServer server{options()};
};

} // namespace

TEST_F(ShipmentLoadDemoLookupsTest, TheDeliveredDemoShipmentFillsEveryTabWithCodesOfTheLookups)
{
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const QString age = s("000001");
    const QString albaran = s("0000001003");
    const QList<core::Variant> params = {s("1"), age, s("000001"), s(" "), s(" ")};
    const std::optional<QByteArray> stream =
        client.mantenimientos->GetDataTablas(shipmentLoadTestFullRequestOf(age, age, albaran, false, s("1"), params, QString()));
    // Reads one table out of the single answer above; no further call is made.
    const auto rows = [&](const char* table) { return servertest::loadTable(stream, QLatin1String(table)); };
    // Fetches a whole lookup from the server and keeps its codes, so the shipment is checked
    // against what the client would be offered.
    const auto lookup = [&](const char* table) {
        return servertest::column(*servertest::loadTable(client.consultas->TraeRegAddSQL(QLatin1String(table), strings({}), variants({}), QString()),
                                                         QLatin1String(table)),
                                  s("V_COD"));
    };
    const auto expectKnown = [](const QStringList& codes, const QStringList& known) {
        for (const QString& code : codes)
            EXPECT_TRUE(known.contains(code)) << code.toStdString();
    };

    auto shipment = rows("ENVIOS");
    ASSERT_EQ(shipment->recordCount(), 1);
    for (const char* field : {"V_NOM_ORI", "V_DIR_ORI", "V_POB_ORI", "V_CP_ORI", "V_NOM_DES", "V_DIR_DES", "V_POB_DES", "V_CP_DES"})
        EXPECT_FALSE(shipment->value(QLatin1String(field)).toString().trimmed().isEmpty()) << field;
    expectKnown({shipment->value(s("V_COD_TIPO_SERV")).toString()}, lookup("CONS_TIPO_SERV"));
    expectKnown({shipment->value(s("V_COD_AGE_CARGO")).toString(), shipment->value(s("V_COD_AGE_ORI")).toString(),
                 shipment->value(s("V_COD_AGE_DES")).toString()},
                lookup("CONS_AGENCIAS"));

    // Parcels: as many as the shipment says, their weights adding up to its weight.
    auto parcels = rows("ENV_BULTOS");
    EXPECT_EQ(parcels->recordCount(), 3);
    EXPECT_EQ(shipment->value(s("I_BUL")).toInt(), parcels->recordCount());
    double weight = 0;
    for (parcels->first(); !parcels->eof(); parcels->next()) {
        // Checked one by one, because the sum alone would accept a parcel without weight if
        // another made up for it.
        EXPECT_GT(parcels->value(s("F_PESO")).toDouble(), 0);
        weight += parcels->value(s("F_PESO")).toDouble();
    }
    // The weights are added as floating-point numbers, so the sum is compared with a small
    // tolerance and not for equality.
    EXPECT_NEAR(weight, shipment->value(s("F_PESO_ORI")).toDouble(), 1e-9);

    // States: the last one alone is the current one.
    auto states = rows("ENV_ESTADOS");
    EXPECT_GE(states->recordCount(), 4);
    EXPECT_LE(states->recordCount(), 6);
    // Collects the states marked as current. Comparing the list with the highest I_ID demands that
    // there is exactly one and that it is the last.
    QStringList current;
    int lastId = 0;
    for (states->first(); !states->eof(); states->next()) {
        if (states->value(s("B_ULT")).toBool())
            current.append(states->value(s("I_ID")).toString());
        lastId = std::max(lastId, states->value(s("I_ID")).toInt());
    }
    EXPECT_EQ(current, QStringList{QString::number(lastId)});
    expectKnown(servertest::column(*states, s("V_COD_TIPO_EST")), lookup("CONS_TIPO_ESTADOS"));

    // Tables with a null code are only counted. The 9 readings are 3 parcels at 3 points, and the
    // summary has one row for each point.
    const struct {
        const char* table;
        int rows;
        const char* code;   // a column holding a code of a lookup
        const char* lookup; // that lookup
    } details[] = {
        {"CARGOS_ENVIO", 5, "V_COD_TIPO_CAR", "CONS_TIPO_CAR"},
        {"ENV_SEGUIMIENTO", 3, nullptr, nullptr},
        {"ENV_POD", 1, nullptr, nullptr},
        {"ENV_INCIDENCIAS", 2, "V_COD_TIPO_INC", "CONS_TIPO_INC"},
        {"ENV_INC_ACTUACIONES", 3, "V_COD_TIPO_ACTU", "CONS_TIPO_ACTU"},
        {"ENV_TRAZ_DET_BUL", 9, "V_COD_PUN_LEC", "CONS_PUNTO_LECT"},
        {"ENV_TRAZ_RES_LEC", 3, "V_COD_PUN_LEC", "CONS_PUNTO_LECT"},
        {"MENSAJES_ENVIO", 2, nullptr, nullptr},
        {"LIQ_CLI", 1, nullptr, nullptr},
    };
    for (const auto& d : details) {
        SCOPED_TRACE(d.table);
        auto table = rows(d.table);
        EXPECT_EQ(table->recordCount(), d.rows);
        if (d.code)
            expectKnown(servertest::column(*table, QLatin1String(d.code)), lookup(d.lookup));
    }
    // Each parcel read once at each of the three points.
    auto summary = rows("ENV_TRAZ_RES_LEC");
    EXPECT_EQ(servertest::column(*summary, s("I_LEC_PUN")), QStringList(3, s("3")));

    // Every demo login sees it, with every reading.
    const std::pair<const char*, std::function<bool(ServerTestClient&)>> logins[] = {
        {"administrator", [](ServerTestClient& c) { return c.loginUser(s("ADM01"), s("demo")).ok; }},
        {"regional centre", [](ServerTestClient& c) { return c.loginUser(s("CR01"), s("demo")).ok; }},
        {"customer", [](ServerTestClient& c) { return c.loginCustomer(s("000001"), s("00001"), s("demo")); }},
        {"department", [](ServerTestClient& c) { return c.loginDepartment(s("000001"), s("00001"), s("DEP1"), s("demo")); }},
    };
    for (const auto& [name, logIn] : logins) {
        SCOPED_TRACE(name);
        ServerTestClient other(server);
        ASSERT_TRUE(logIn(other));
        // The branch user's request is sent unchanged, with its type, parameters and point filter,
        // so the session is the only thing that differs between the logins.
        const std::optional<QByteArray> seen =
            other.mantenimientos->GetDataTablas(shipmentLoadTestFullRequestOf(age, age, albaran, false, s("1"), params, QString()));
        EXPECT_EQ(servertest::loadTable(seen, s("ENVIOS"))->recordCount(), 1);
        EXPECT_EQ(servertest::loadTable(seen, s("ENV_TRAZ_DET_BUL"))->recordCount(), 9);
        EXPECT_EQ(servertest::loadTable(seen, s("MENSAJES_ENVIO"))->recordCount(), 2);
    }
}

namespace {

// The demo database served by one thread: every request reads through the same connection, whose
// compiled statements the later requests reuse.
class ShipmentLoadOneThreadTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.demo = true;
        // A single thread makes the repeated loads of the test run on the same connection, which
        // is what lets them meet statements already used.
        o.arguments = {s("--demo-lookups"), s("--threads"), s("1")};
        return o;
    }

    VeldaServer server{options()};
};

} // namespace

TEST_F(ShipmentLoadOneThreadTest, TheFullLoadRepeatedAnswersAsTheFirstAndSeesRowsWrittenBetween)
{
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const QString age = s("000001");
    const QString albaran = s("0000001003");
    const QList<core::Variant> params = {s("1"), age, s("000001"), s(" "), s(" ")};
    // Only the delivery note varies between calls, so the repeated requests are equal but for the
    // values bound to them.
    const auto load = [&](const QString& shipment) {
        return client.mantenimientos->GetDataTablas(shipmentLoadTestFullRequestOf(age, age, shipment, false, s("1"), params, QString()));
    };
    const std::optional<QByteArray> first = load(albaran);
    ASSERT_TRUE(first.has_value());
    // Compares the raw answers byte by byte, which covers tables, columns and row order without
    // reading them back.
    EXPECT_EQ(load(albaran), first);
    // The same statements with another shipment bound, then with this one again.
    const std::optional<QByteArray> other = load(s("0000001001"));
    ASSERT_TRUE(other.has_value());
    // Guards the next check: if both shipments gave the same bytes, a value left over from the
    // other load could not be noticed.
    EXPECT_NE(other, first);
    EXPECT_EQ(servertest::loadTable(other, s("ENVIOS"))->recordCount(), 1);
    EXPECT_EQ(load(albaran), first);

    // Adds a message while the server runs. The code is 000001, 000001 and 0000001003 run
    // together, so it belongs to the shipment loaded before, which had two messages.
    server.control(s("row\tMENSAJES_ENVIO\tV_COD_ENVIO=0000010000010000001003\tV_TIPO=EN\tV_VIA=S\tV_ASUNTO=Otra vez\t"
                     "D_FEC_HORA_ALTA=2024-03-08T10:00:00\tB_VALIDADO=1"));
    const std::optional<QByteArray> after = load(albaran);
    auto messages = servertest::loadTable(after, s("MENSAJES_ENVIO"));
    // Three and not two: the reused statements must read the table again and not repeat the
    // earlier rows.
    EXPECT_EQ(messages->recordCount(), 3);
    EXPECT_TRUE(servertest::column(*messages, s("V_ASUNTO")).contains(s("Otra vez")));
    // The other tables must be untouched by the new row; the readings stay at 3 parcels by 3
    // points.
    EXPECT_EQ(servertest::loadTable(after, s("ENV_TRAZ_DET_BUL"))->recordCount(), 9);
}
