/*
 * Adds three shipments with their states, readings and charges to the demo data and checks what
 * the distribution report gives back for them through the remote calls. A test logs a client in,
 * sends an SQL fragment with the report's name, and walks the returned table in memory. The
 * fixture holds the server and one client; tests that compare several users open a client for each
 * on that same server. The row cap is tested apart from the fixture, on a server of its own with a
 * database file filled in bulk.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Two shipments the demo branch 000001 distributes to 28005, within its route R02 (28002-28009),
// the second holding a route of its own, one of branch 000002's, a charge of the first and of the
// third, and the last reading of the first.
const char* const distributionRows = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	D_FECHA=today	D_FEC_ENTR_PREVISTA=today	V_COD_AGE_DES=000001	V_CP_DES=28005	V_COD_TIPO_SERV=48	F_REEMBOLSO=12.5	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008002	D_FECHA=today	D_FEC_ENTR_PREVISTA=today	V_COD_AGE_DES=000001	V_CP_DES=28005	V_COD_RUTA_DIS=R77	V_DES_RUTA_DIS=Ruta propia	V_COD_TIPO_SERV=48	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008003	D_FECHA=today	D_FEC_ENTR_PREVISTA=today	V_COD_AGE_DES=000002	V_CP_DES=28005	V_COD_TIPO_SERV=48	B_ANULADO=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	V_COD_TIPO_EST=ALT	D_FEC_HORA_ALTA=todayT08:00:00	B_ULT=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=2	V_COD_TIPO_EST=REP	D_FEC_HORA_ALTA=todayT09:00:00	B_ULT=1
row	CARGOS	V_COD=C000008001	V_COD_AGE_CARGA=000001	V_COD_AGE_SOP=000001	V_COD_ENVIO=0000010000010000008001	B_RECLAM=0	B_ANULADO=0
row	CARGOS	V_COD=C000008003	V_COD_AGE_CARGA=000002	V_COD_AGE_SOP=000002	V_COD_ENVIO=0000020000020000008003	B_RECLAM=0	B_ANULADO=0
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	V_BUL=001	V_COD_PUN_LEC=000001	D_FEC_HORA_LEC=todayT07:00:00
row	ENV_TRAZ_DET_BUL	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	V_BUL=001	V_COD_PUN_LEC=000002	D_FEC_HORA_LEC=todayT07:30:00
)";

// GoogleTest builds a new fixture for each test, so each one starts its own server with freshly
// seeded rows. No login is made here: a test that uses the fixture's client logs it in before
// fetching.
class InfEnviosDistribucionTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(distributionRows);
        return o;
    }

    // The column and value lists are empty, so the fragment is the one condition the caller adds.
    // The caller owns the returned table, which is a copy in memory that can be walked more than
    // once.
    std::unique_ptr<dataset::MemTable> fetch(const QString& fragment)
    {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_ENVIOS_DISTRIBUCION"), strings({}), variants({}), fragment),
                                     s("INF_ENVIOS_DISTRIBUCION"));
    }

    QStringList notes(const QString& fragment)
    {
        const std::unique_ptr<dataset::MemTable> t = fetch(fragment);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(s("V_COD_AGE_ORI")).toString() + u'/' + t->value(s("V_ALBARAN")).toString());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The client is built from the server, so the server has to be declared first; members are
    // also destroyed in reverse order, which ends the client while its server still exists.
    VeldaServer server{options()};
    ServerTestClient client{server};
};

} // namespace

TEST_F(InfEnviosDistribucionTest, RowsCarryTheRouteOfTheirPostcodeTheLastReadingAndTheLastState)
{
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const std::unique_ptr<dataset::MemTable> t = fetch(s(" where E.V_ALBARAN = '0000008001'"));
    // The shipment has two states and two readings, so a single row shows that joining them does
    // not repeat the shipment.
    ASSERT_EQ(t->recordCount(), 1);
    // The seed gives this shipment a postcode but no route, so R02 can come only from 28005
    // falling within 28002-28009. Of its readings, the one at 07:30 at point 000002 is expected
    // over 07:00 at 000001, and of its states REP, the one seeded with B_ULT=1, over ALT.
    const struct {
        const char* column;
        const char* value;
    } expected[] = {
        {"V_COD_RUTA_DIS", "R02"},           {"V_DES_RUTA_DIS", "Ruta puerto"}, {"V_COD_GRUPO_RUTA_DIS", "G02"},
        {"V_DES_GRUPO_RUTA_DIS", "Grupo puerto"}, {"V_COD_PUN_LEC", "000002"},        {"V_COD_TIPO_EST", "REP"},
        {"V_DES_TIPO_EST", "En reparto"},    {"V_TRANSITO", "P"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(t->value(QString::fromUtf8(e.column)).toString(), QString::fromUtf8(e.value));
    }
    // Only the time is compared, because the seed dates the reading on the day of the run.
    EXPECT_EQ(t->value(s("D_FEC_HORA_LEC")).toDateTime().time(), QTime(7, 30));
    EXPECT_DOUBLE_EQ(t->value(s("F_REEMBOLSO")).toDouble(), 12.5);

    // The route a shipment holds wins over its postcode's.
    const std::unique_ptr<dataset::MemTable> propia = fetch(s(" where E.V_ALBARAN = '0000008002'"));
    // This shipment has the same postcode as the first, so R02 would show here if the postcode's
    // route were preferred to the stored one.
    ASSERT_EQ(propia->recordCount(), 1);
    EXPECT_EQ(propia->value(s("V_COD_RUTA_DIS")).toString(), s("R77"));
    EXPECT_EQ(propia->value(s("V_DES_RUTA_DIS")).toString(), s("Ruta propia"));
}

TEST_F(InfEnviosDistribucionTest, EachKindOfSessionReadsTheShipmentsItSeesWhateverTheFragment)
{
    // A fragment that asks for every row, another branch's too.
    const QString fragment = s(" where (1 = 1 or E.V_COD_AGE_DES = '000002') and E.V_ALBARAN >= '0000008001' and E.V_ALBARAN <= '0000008003'");
    const struct {
        const char* user;
        const char* password;
        QStringList expected;
    } cases[] = {
        {"DEMO", "demo", {s("000001/0000008001"), s("000001/0000008002")}},
        {"ADM01", "demo", {s("000001/0000008001"), s("000001/0000008002"), s("000002/0000008003")}},
        {"NOR01", "demo", {s("000002/0000008003")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // Each user gets a client of its own, and the fixture's client is left without a login in
        // this test.
        ServerTestClient other(server);
        ASSERT_TRUE(other.loginUser(QString::fromUtf8(c.user), QString::fromUtf8(c.password)).ok);
        const auto t = servertest::loadTable(
            other.consultas->TraeRegAddSQL(s("INF_ENVIOS_DISTRIBUCION"), strings({}), variants({}), fragment),
            s("INF_ENVIOS_DISTRIBUCION"));
        QStringList got;
        for (t->first(); !t->eof(); t->next())
            got.append(t->value(s("V_COD_AGE_ORI")).toString() + u'/' + t->value(s("V_ALBARAN")).toString());
        // Branch and delivery note have fixed widths, so sorting the joined text orders by branch
        // and then by number, as the expected lists are written.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(InfEnviosDistribucionTest, StaffReadTheChargesOfTheShipmentsTheySee)
{
    // The demo's own charges are of its delivered shipment 0000001003, which both branches see;
    // the month's settlement has charges on three shipments the demo branch sees.
    const struct {
        const char* user;
        const char* charge;
        QStringList withCharges;
    } cases[] = {{"DEMO", "C000008001",
                  {s("0000000641"), s("0000000643"), s("0000000651"), s("0000000904"), s("0000001001"), s("0000001002"), s("0000001003"),
                   s("0000008001")}},
                 {"NOR01", "C000008003", {s("0000001003"), s("0000008003")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        ServerTestClient staff(server);
        ASSERT_TRUE(staff.loginUser(QString::fromUtf8(c.user), s("demo")).ok);
        // The pattern matches both seeded charges, C000008001 and C000008003, so getting just one
        // back shows that the session, not the fragment, leaves the other out.
        const auto t = servertest::loadTable(
            staff.mantenimientos->TraeRegAddSQL(s("CARGOS"), strings({}), variants({}), s(" where V_COD like 'C00000800%'")), s("CARGOS"));
        QStringList got;
        for (t->first(); !t->eof(); t->next())
            got.append(t->value(s("V_COD")).toString());
        EXPECT_EQ(got, QStringList{QString::fromUtf8(c.charge)});
        // The fragment of "Con cargos" finds the charge of the shipment the session sees.
        const auto con = servertest::loadTable(
            staff.consultas->TraeRegAddSQL(s("INF_ENVIOS_DISTRIBUCION"), strings({}), variants({}),
                                           s(" where exists (select C.B_RECLAM from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
                                             " and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN)")),
            s("INF_ENVIOS_DISTRIBUCION"));
        QStringList notes = servertest::column(*con, s("V_ALBARAN"));
        notes.sort();
        EXPECT_EQ(notes, c.withCharges);
    }
}

TEST(InfEnviosDistribucionCap, AFetchReturnsAtMostSixtyThousandRows)
{
    VeldaServer::Options o;
    o.demo = true;
    o.databaseFile = true;
    VeldaServer server(o);
    // One row more than the cap is inserted, the smallest excess that can show the cut. The rows
    // go in through the database file, which is why the server is started with one.
    testsupport::storedExec(server.databaseFile(), testsupport::manyShipmentsSql(60001, QDate(2024, 5, 1)));
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // The count is read while the temporary table still exists, so nothing of a large fetch is
    // kept between the two checks.
    const auto rows = [&](const QString& fragment) {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_ENVIOS_DISTRIBUCION"), strings({}), variants({}), fragment),
                                     s("INF_ENVIOS_DISTRIBUCION"))
            ->recordCount();
    };
    // All 60001 inserted rows meet this date, and the fetch stops at 60000 without an error.
    EXPECT_EQ(rows(s(" where E.D_FECHA >= '20240501'")), 60000);
    // Leaving out the first two numbers brings the match to 60001 - 2 = 59999, under the cap, so
    // the result comes back whole.
    EXPECT_EQ(rows(s(" where E.D_FECHA >= '20240501' and E.V_ALBARAN > '8000000002'")), 59999);
}
