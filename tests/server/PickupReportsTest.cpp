// The pickup reports on the stand-in over HTTP: the report's fragments as the client builds them, the
// search page by page, validation, the sheets' order, the pickups done, the manual closing and the
// labels of the shipments born of pickups, each under the session's rights.
#include "tests/support/ServerTestClient.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Builds one seed line for a pickup that belongs to branch 000001 in all four roles and is
// validated, unless the given fields say otherwise. They are placed after the defaults, so a
// repeated column, such as B_VALIDADA=0 for 5005, has to override the earlier one.
QString pickupRow(const char* code, const char* fields)
{
    // Fields are written with spaces between them and every space becomes a tab, the separator of
    // the seed. A value with a space in it would therefore be cut into two fields.
    return s("row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001"
             "\tV_COD_TIPO_SERV=24\tB_VALIDADA=1\tB_LEIDA=0\tB_LEIDA_REP=0\tB_REC_PROG_WEB=0\tB_CAMPO_5=0\tF_ANTICIPO=0\tF_REEMBOLSO=0"
             "\tF_COB_CLI=0\tF_PORTE_DEB=0\t%2\n")
        .arg(QLatin1String(code), QString::fromUtf8(fields).replace(u' ', u'\t'));
}

// Builds one line of a pickup's state history. The ids count up within the pickup, and exactly one
// state of a pickup may be passed as last, since the reports take the current state from B_ULT.
QString stateRow(const char* code, int id, const char* type, const char* when, bool last)
{
    return s("row\tREC_ESTADOS\tV_COD_REC=%1\tI_ID=%2\tV_COD_TIPO_EST=%3\tD_FEC_HORA_ALTA=%4\tB_ULT=%5\n")
        .arg(QLatin1String(code))
        .arg(id)
        .arg(QLatin1String(type), QLatin1String(when))
        .arg(last ? 1 : 0);
}

// Beside the demo: pickups of 3 and 4 February 2025 of branch 000001 (5001 to 5005), one of branch
// 000002 (5006), one requested on 31 December (5007, a Tralvo pickup) and one of another charge
// branch not validated yet (5008), with their states, incidents, proof, charge, message and the
// shipment born of 5003.
QString reportSeed()
{
    // Several values exist for one case each: O'Brien for the quoted custom field, REP01 and REP02
    // for the couriers, service 48 and DEP1 for 5005. The hours all carry the date 1899-12-30, so
    // that sorting by them compares the time of day alone. Changing a row here means going through
    // the expected lists of every test below.
    return pickupRow("0000005001", "V_COD_CLI=00001 D_FEC_REC=2025-02-03 D_FEC_HORA_ALTA=2025-02-03T08:00 V_CP_ORI=28001 "
                                   "V_NOM_ORI=Hermanos V_CAMPO_1=O'Brien B_LEIDA=1 SD_HORA_REC_INI=1899-12-30T12:00 V_POB_ORI=Bosque")
           + pickupRow("0000005002", "V_COD_CLI=00002 D_FEC_REC=2025-02-03 D_FEC_HORA_ALTA=2025-02-03T08:10 V_CP_ORI=28002 "
                                     "V_COD_REP=REP01 F_REEMBOLSO=10 B_CAMPO_5=1 SD_HORA_REC_INI=1899-12-30T09:00 V_POB_ORI=Alameda")
           + pickupRow("0000005003", "V_COD_CLI=00003 D_FEC_REC=2025-02-03 D_FEC_HORA_ALTA=2025-02-03T08:20 V_CP_ORI=28003 "
                                     "V_COD_REP=REP02 V_COD_ENV=0000010000010000005003 SD_HORA_REC_INI=1899-12-30T08:30 V_POB_ORI=Cerro")
           + pickupRow("0000005004", "V_COD_CLI=00001 D_FEC_REC=2025-02-04 D_FEC_HORA_ALTA=2025-02-03T09:00 V_COD_AGE_ORI=000002 V_CP_ORI=28020")
           + pickupRow("0000005005", "V_COD_CLI=00001 V_COD_CLI_DEP=DEP1 D_FEC_REC=2025-02-04 D_FEC_HORA_ALTA=2025-02-04T09:00 "
                                     "V_CP_ORI=28001 B_VALIDADA=0 V_COD_TIPO_SERV=48 SD_HORA_REC_INI=1899-12-30T08:00 V_POB_ORI=Dehesa")
           + pickupRow("0000005006", "V_COD_CLI=00011 D_FEC_REC=2025-02-03 V_COD_AGE_CARGO=000002 V_COD_AGE_ORI=000002 "
                                     "V_COD_AGE_SOL=000002 V_COD_AGE_DES=000002")
           + pickupRow("0000005007", "V_COD_CLI=00001 D_FEC_REC=2026-01-02 D_FEC_HORA_ALTA=2025-12-31T18:30 B_REC_PROG_WEB=1")
           + pickupRow("0000005008", "V_COD_CLI=00011 D_FEC_REC=2025-02-03 V_COD_AGE_CARGO=000002 V_COD_AGE_SOL=000002 B_VALIDADA=0")
           + stateRow("0000005001", 1, "ALR", "2025-02-03T08:00", true) + stateRow("0000005002", 1, "ALR", "2025-02-03T08:10", false)
           + stateRow("0000005002", 2, "ASG", "2025-02-04T09:00", true) + stateRow("0000005003", 1, "ASG", "2025-02-03T08:20", false)
           + stateRow("0000005003", 2, "REA", "2025-02-03T12:00", true) + stateRow("0000005004", 1, "ALR", "2025-02-04T09:00", true)
           + stateRow("0000005005", 1, "ALR", "2025-02-04T09:00", true)
           + s("row\tREC_INCIDENCIAS\tV_COD_REC=0000005002\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\tB_LLAMADA_VERIFICADA=0\n"
               "row\tREC_INCIDENCIAS\tV_COD_REC=0000005003\tI_ID=1\tV_COD_TIPO_INC=FAL\tB_RESUELTA=1\tB_LLAMADA_VERIFICADA=1\n"
               "row\tREC_POD\tV_COD_REC=0000005003\tV_NOM=Ana\n"
               "row\tCARGOS\tV_COD=C5004\tV_COD_REC=0000005004\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000001\n"
               "row\tMENSAJES_RECOGIDA\tV_COD_REC=0000005003\tI_ID=5003\tV_VIA=E\tV_TIPO=AR\tD_FEC_HORA_ENVIADO=2025-02-03T08:30\tB_VALIDADO=1\n"
               "row\tMENSAJES_RECOGIDA\tV_COD_REC=0000005001\tI_ID=5001\tV_VIA=E\tV_TIPO=AR\tB_VALIDADO=1\n"
               "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005003\tD_FECHA=2025-02-03\tV_COD_AGE_DES=000001"
               "\tV_COD_CLI=00003\tV_COD_REC_ASOC=0000005003\tB_ANULADO=0\n"
               "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000005003\tI_ID=1\tV_COD_TIPO_EST=ENT\tB_ULT=1\n");
}

// The session's visibility for branch 000001, as the client appends it last.
const char* const visible = " and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001'"
                            " or R.V_COD_AGE_SOL = '000001') and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')";
// Both ends are included, so the pickups of 3 and 4 February pass and 5007, to be collected on 2
// January 2026, does not. It opens the where clause and so has to come first in a fragment; the
// conditions and the visibility follow with "and".
const char* const days = " where R.D_FEC_REC >= '20250203' and R.D_FEC_REC <='20250204'";

// Each test gets its own server with the seed above, so the pickups validated in one test are
// pending again in the next. The server is declared before the client, which connects to it.
class PickupReportsTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        // The seed is added to the options that already bring the demo and its lookups; routes,
        // couriers and state names in the expected values come from there.
        o.seed = reportSeed();
        return o;
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    // Sends the fragment without named parameters and loads the answer as a table. A refusal by
    // the server leaves as an exception, which the tests of refused fragments catch around this
    // call.
    std::unique_ptr<dataset::MemTable> fetch(ServerTestClient& c, const QString& table, const QString& fragment)
    {
        return servertest::loadTable(c.consultas->TraeRegAddSQL(table, strings({}), variants({}), fragment), table);
    }
    // The codes of the rows, sorted, and only the test's own (the demo has its day's pickups).
    QStringList codes(const QString& table, const QString& fragment, ServerTestClient* c = nullptr)
    {
        // The member client asks unless another session is passed in.
        const auto t = fetch(c ? *c : client, table, fragment);
        QStringList out;
        // The prefix has nine of the ten digits, so 0000005001 to 0000005009 pass and the demo's
        // 0000000605 does not. A seeded pickup numbered 0000005010 would be dropped without
        // notice.
        for (const QString& code : servertest::column(*t, s("V_COD")))
            if (code.startsWith(u"000000500"))
                out.append(code);
        // Sorting makes the comparison independent of the order of the answer. Tests that check an
        // order must read the column themselves, as the paging and sheet tests do.
        std::sort(out.begin(), out.end());
        return out;
    }

    VeldaServer server{options()};
    ServerTestClient client{server};
};

// Completes the short codes to the stored length: "5001" becomes 0000005001. The codes have to be
// given in ascending order, because codes() sorts what it is compared with.
QStringList list(std::initializer_list<const char*> codes)
{
    QStringList out;
    for (const char* code : codes)
        out.append(s("000000") + QLatin1String(code));
    return out;
}

} // namespace

TEST_F(PickupReportsTest, TheReportsFragmentsRunOnThePickupsTheBranchSees)
{
    const QString d = QString::fromUtf8(days);
    const QString v = QString::fromUtf8(visible);
    // Leaves out 5004, which branch 000001 is charged for but which is collected by 000002.
    const QString mine = s(" and R.V_COD_AGE_ORI = '000001'");
    // The shipment code is three keys in a row of 6, 6 and 10 characters. For 5003,
    // 0000010000010000005003 splits into 000001, 000001 and 0000005003, the key of the seeded
    // shipment whose last state is ENT. The second half looks for the same through REC_DESTINOS,
    // for pickups with several destinations.
    const QString shipmentState = s("and (exists(select EE.V_ALBARAN from ENV_ESTADOS EE where EE.V_COD_AGE_CARGO = substring(R.V_COD_ENV, 1, 6) "
                                    "and EE.V_COD_AGE_ORI = substring(R.V_COD_ENV, 7, 6) and EE.V_ALBARAN = substring(R.V_COD_ENV, 13, 10) "
                                    "and EE.B_ULT = 1 and (EE.V_COD_TIPO_EST = 'ENT')) or exists(select EE.V_ALBARAN from REC_DESTINOS RD "
                                    "inner join ENV_ESTADOS EE on EE.V_COD_AGE_CARGO = substring(RD.V_COD_ENV, 1, 6) "
                                    "and EE.V_COD_AGE_ORI = substring(RD.V_COD_ENV, 7, 6) and EE.V_ALBARAN = substring(RD.V_COD_ENV, 13, 10) "
                                    "and EE.B_ULT = 1 and (EE.V_COD_TIPO_EST = 'ENT') where RD.V_COD_REC = R.V_COD)) ");
    // Most fragments are built as date range, condition, visibility. 5006 belongs to 000002 in all
    // its roles and 5008 is not validated and charged to 000002, so neither appears in any
    // expected list. States are matched by the current one: 5002 passed ALR on 3 February, but
    // counts as ASG of 4 February, which is why the date case finds it.
    const struct {
        const char* name;
        QString fragment;
        QStringList expected;
    } cases[] = {
        {"everything Todos, an agency user with A realizar", d + mine + v, list({"5001", "5002", "5003", "5005"})},
        {"Solicitadas", d + s(" and (R.V_COD_AGE_SOL = '000001' or R.V_COD_AGE_CARGO = '000001') ") + v,
         list({"5001", "5002", "5003", "5004", "5005"})},
        {"the last state", d + s(" and (EST.V_COD_TIPO_EST = 'ALR' or EST.V_COD_TIPO_EST = 'ASG')") + v, list({"5001", "5002", "5004", "5005"})},
        {"the date of the last state", s(" where EST.D_FEC_HORA_ALTA >= '20250204' and EST.D_FEC_HORA_ALTA < '20250205'") + v,
         list({"5002", "5004", "5005"})},
        {"the associated shipment's last state, substring of its code", d + shipmentState + v, list({"5003"})},
        {"passed by a state", d + s(" and exists(select EST2.I_ID from REC_ESTADOS EST2 where R.V_COD = EST2.V_COD_REC and EST2.V_COD_TIPO_EST = 'ASG')") + v,
         list({"5002", "5003"})},
        {"not passed by a state",
         d + s(" and not exists(select EST2.I_ID from REC_ESTADOS EST2 where R.V_COD = EST2.V_COD_REC and EST2.V_COD_TIPO_EST = 'ASG')") + v,
         list({"5001", "5004", "5005"})},
        {"the service type", d + s(" and (R.V_COD_TIPO_SERV = '48')") + v, list({"5005"})},
        {"with charges", d + s(" and exists (select CAR.V_COD_REC from CARGOS CAR where R.V_COD = CAR.V_COD_REC)") + v, list({"5004"})},
        {"with incidents, resolved",
         d + s(" and exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC and INCI.B_RESUELTA = 1)") + v,
         list({"5003"})},
        {"any incidents, Resuelta No",
         d + s(" and (exists(select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC and INCI.B_RESUELTA = 0)"
               " or not exists(select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC))") + v,
         list({"5001", "5002", "5004", "5005"})},
        {"with proof of pickup", d + s(" and exists (select POD.V_COD_REC from REC_POD POD where R.V_COD = POD.V_COD_REC)") + v, list({"5003"})},
        {"assigned to a courier of the list",
         d + mine + s(" and (R.V_COD_REP is not NULL and R.V_COD_REP <> '') and (R.V_COD_REP = 'REP01')") + v, list({"5002"})},
        {"not assigned", d + mine + s(" and (R.V_COD_REP is NULL or R.V_COD_REP = '')") + v, list({"5001", "5005"})},
        {"a customer list trimmed and quoted", d + s(" and R.V_COD_CLI in ('00001', '00003', '00009')") + v, list({"5001", "5003", "5004", "5005"})},
        {"a customer range", d + s(" and R.V_COD_CLI >= '00002' and R.V_COD_CLI <= '00003'") + v, list({"5002", "5003"})},
        {"a department list", d + s(" and R.V_COD_CLI_DEP in ('DEP1')") + v, list({"5005"})},
        {"the origin agencies", d + s(" and (R.V_COD_AGE_ORI = '000002')") + v, list({"5004"})},
        {"amounts", d + s(" and(R.F_REEMBOLSO <> 0)") + v, list({"5002"})},
        {"read", d + s(" and R.B_LEIDA = 1") + v, list({"5001"})},
        {"a custom field with a quote, one literal", d + s(" and ( R.V_CAMPO_1 like '%O''Brien%')") + v, list({"5001"})},
        {"an injection attempt is one literal", d + s(" and ( R.V_CAMPO_1 = 'x'' OR 1=1 --')") + v, {}},
        {"the fifth custom field", d + s(" and R.B_CAMPO_5 = 1") + v, list({"5002"})},
        {"an e-mail sent at registration",
         d + s(" and  exists(select M.I_ID from MENSAJES M where M.V_COD_REC = R.V_COD  and M.V_VIA = 'E' and M.V_TIPO = 'AR'"
               " and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0)") + v,
         list({"5003"})},
        {"the route groups", d + s(" and RUDI.V_COD_GRUPO_RUTA_DIS in ('G02' )") + v, list({"5002", "5003"})},
        {"the routes", d + s(" and RUDI.V_COD_RUTA_DIS in ( 'R01' )") + v, list({"5001", "5005"})},
        {"Hasta on 31 December by request date, bounded by 1 January",
         s(" where R.D_FEC_HORA_ALTA >= '20251231' and R.D_FEC_HORA_ALTA < '20260101'") + v, list({"5007"})},
        {"the Tralvo search", s(" where R.D_FEC_HORA_ALTA >= '20250101' and R.D_FEC_HORA_ALTA < '20260101' and R.B_REC_PROG_WEB = 1") + v,
         list({"5007"})},
        {"a fragment widening the visibility reaches no other branch's pickup", s(" where 1 = 1 or R.V_COD_AGE_CARGO = '000002'"),
         list({"5001", "5002", "5003", "5004", "5005", "5007"})},
    };
    // The last case carries no visibility of its own and even asks for the other branch's pickups.
    // It still gets neither 5006 nor 5008, so the server must add its own restriction around the
    // fragment and not merely trust the text it receives.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(s("INF_RECOGIDAS"), c.fragment), c.expected);
    }
}

TEST_F(PickupReportsTest, ARowCarriesItsLastStateCourierRouteIncidentAndShipmentState)
{
    // 5003 has two states, an incident, a proof, a message and a shipment. It must still be one
    // row: a join that took every state would return it twice.
    const auto t = fetch(client, s("INF_RECOGIDAS"), s(" where R.V_COD = '0000005003'"));
    ASSERT_EQ(t->recordCount(), 1);
    // The values are compared as text, the numeric columns included, so an attempt count of one is
    // written "1". State, incident and shipment state come with their codes or descriptions, read
    // from the lookups.
    const std::pair<const char*, const char*> expected[] = {
        {"V_COD_TIPO_EST", "REA"},        {"V_DES_TIPO_EST", "Recogida realizada"}, {"V_NOM_REP", "Repartidor Dos"},
        {"V_COD_RUTA_DIS", "R02"},        {"V_COD_GRUPO_RUTA_DIS", "G02"},          {"V_DES_RUTA_DIS", "Ruta puerto"},
        {"V_COD_TIPO_INC", "FAL"},        {"V_DES_TIPO_EST_ENV_ASOC", "Entregado"}, {"I_NUM_INTENTOS_REC", "1"},
        {"I_NUM_INTENTOS_REC_VERAZ", "1"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(t->value(QLatin1String(field)).toString(), QString::fromUtf8(value)) << field;
    // The seed has no REC_DESTINOS row for this pickup, hence false.
    EXPECT_FALSE(t->value(s("B_REC_DESTINOS")).toBool());
    EXPECT_FALSE(t->value(s("B_MARCAR")).toBool());
}

TEST_F(PickupReportsTest, ACustomerSeesOnlyItsOwnPickupsWhateverTheFragment)
{
    // A second session on the same server, logged in as the customer of 5003. The staff session of
    // the fixture stays open beside it.
    ServerTestClient customer(server);
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00003"), s("demo")));
    for (const QString& table : {s("INF_RECOGIDAS"), s("INF_VAL_REC"), s("INF_RECOGIDAS_EXTRA")}) {
        SCOPED_TRACE(table.toStdString());
        // Both forms try to reach beyond the customer's own rows: the first names 5001 of customer
        // 00001 outright, the second adds conditions joined by "or" that hold for every pickup.
        const QString fragment = table == u"INF_RECOGIDAS_EXTRA" ? s(" where 1 = 2 or R.V_COD = '0000005001' or R.V_COD = '0000005003'")
                                                                  : QString::fromUtf8(days) + s(" or 1 = 1 or R.V_COD_CLI <> '00003'");
        const auto t = fetch(customer, table, fragment);
        // Without this check an empty answer would pass the loop below without comparing anything.
        // The final check then makes sure that the customer's own pickup is among the rows.
        EXPECT_FALSE(t->isEmpty());
        for (const QString& cli : servertest::column(*t, s("V_COD_CLI")))
            EXPECT_EQ(cli, u"00003");
        EXPECT_TRUE(servertest::column(*t, s("V_COD")).contains(u"0000005003"));
    }
}

TEST(PickupReportsCap, TheReportReturnsAtMostSixtyThousandRows)
{
    // The pickups are written straight into the database file, so the server has to run on a file.
    // It is filled before the login and on 1 May 2024, a day the queries below single out.
    VeldaServer::Options o = servertest::demoWithLookups();
    o.databaseFile = true;
    VeldaServer server(o);
    testsupport::storedExec(server.databaseFile(), testsupport::manyPickupsSql(60000, QDate(2024, 5, 1)));
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // Counts the rows of the whole answer, with the usual visibility added to the fragment.
    const auto rows = [&](const QString& fragment) {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_RECOGIDAS"), strings({}), variants({}), fragment + QString::fromUtf8(visible)),
                                     s("INF_RECOGIDAS"))
            ->recordCount();
    };
    // The full day comes back as 60000 rows. Leaving out the codes up to 7000000001 removes one
    // pickup, so the second answer has 59999.
    EXPECT_EQ(rows(s(" where R.D_FEC_REC >= '20240501' and R.D_FEC_REC <='20240501'")), 60000);
    EXPECT_EQ(rows(s(" where R.D_FEC_REC >= '20240501' and R.D_FEC_REC <='20240501' and R.V_COD > '7000000001'")), 59999);
}

TEST_F(PickupReportsTest, TheSearchGoesPageByPageInTheOrderItsFragmentBegins)
{
    // The fragment starts in the middle of a statement: the order columns come first and the
    // bracket after them closes the numbering of the rows. With two rows a page, :NReg is 2 and
    // page 1 asks for the row numbers from 2 * 1 + 1 = 3 to 2 * 2 = 4. The codes are returned in
    // the order of the answer and without the filter of codes().
    const auto page = [&](const QString& order, int number, const QString& conditions = QString()) {
        const QString fragment = order + s(") as ROWNUMBER from RECOGIDAS R left join REC_REF RR on R.V_COD = RR.V_COD_REC where 1 = 1")
                                 + conditions + s(" and R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204'") + QString::fromUtf8(visible)
                                 + s(") as RECOGIDAS where ROWNUMBER >= ((:NReg * :NPag) + 1) and ROWNUMBER <= (:NReg * (:NPag + 1))");
        auto t = servertest::loadTable(client.consultas->TraeRegPaginacion(s("CONS_RECOGIDAS"), 2, number, strings({}), variants({}), fragment),
                                       s("CONS_RECOGIDAS"));
        QStringList out;
        for (const QString& code : servertest::column(*t, s("V_COD")))
            out.append(code.right(4));
        return out;
    };
    // V_COD leads the columns and is unique, so it alone decides the order of the rows.
    const QString standard = s(" V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_DES, D_FEC_HORA_ALTA, D_FEC_REC, V_NOM_ORI, V_POB_ORI, "
                               "V_DIR_ORI, V_NOM_DES, V_COD_CLI, V_REF, V_PERS_CONTACTO, V_CAMPO_1, V_CAMPO_2, V_CAMPO_3, V_CAMPO_4, B_CAMPO_5");
    // A page's answer holds every row up to its end, as the paged adapter keeps browsing from it.
    EXPECT_EQ(page(standard, 0), (QStringList{s("5001"), s("5002")}));
    // Page 1 by itself would be 5003 and 5004.
    EXPECT_EQ(page(standard, 1), (QStringList{s("5001"), s("5002"), s("5003"), s("5004")}));
    // The later day comes first and within it the higher code: 5005 and 5004, both of 4 February.
    EXPECT_EQ(page(s(" D_FEC_REC desc, V_COD desc"), 0), (QStringList{s("5005"), s("5004")}));
    // The doubled quote is a literal apostrophe, so the pattern looks for names starting with
    // Herm'. The seeded Hermanos has none and is not found; the quote must not end the text early
    // either.
    EXPECT_EQ(page(s(" V_COD asc"), 0, s(" and ( R.V_NOM_ORI like 'Herm''%')")), QStringList());
    EXPECT_EQ(page(s(" V_COD asc"), 0, s(" and ( R.V_COD like '000000500%' and R.V_POB_ORI = 'Cerro')")), QStringList{s("5003")});

    // The search table is refused when asked for through the call without pages, even with a
    // well-formed fragment. The message is checked too, so that an error in the statement does not
    // pass for this refusal.
    QString message;
    EXPECT_EQ(servertest::serverException(
                  [&] {
                      client.consultas->TraeRegAddSQL(s("CONS_RECOGIDAS"), strings({}), variants({}),
                                                      standard + s(") as ROWNUMBER from RECOGIDAS R where 1 = 1) as RECOGIDAS where ROWNUMBER <= :NReg"));
                  },
                  &message),
              u"ServerError");
    EXPECT_TRUE(message.contains(u"page by page")) << message.toStdString();
}

TEST_F(PickupReportsTest, ValidationListsThePendingPickupsAndValidatesThem)
{
    // 5008 is pending as well and collected by 000001, but charged to 000002. The last condition
    // and the visibility each leave it out, so 5005 remains.
    const QString pending = s(" where (R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204') and (R.B_VALIDADA = 0)") + QString::fromUtf8(visible)
                            + s(" and R.V_COD_AGE_CARGO = '000001'");
    const struct {
        const char* name;
        QString fragment;
        QStringList expected;
    } cases[] = {
        {"every pending pickup of the charge branch", pending, list({"5005"})},
        {"without incidents", s(" where (R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204') and (not exists (select INCI.I_ID from "
                                "REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC))") + QString::fromUtf8(visible),
         list({"5001", "5004", "5005"})},
        {"the last state",
         s(" where (R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204') and exists (select EST.I_ID from REC_ESTADOS EST where "
           "(R.V_COD = EST.V_COD_REC) and (EST.B_ULT = 1 and (EST.V_COD_TIPO_EST = 'REA')))") + QString::fromUtf8(visible),
         list({"5003"})},
    };
    // The list is not confined to pending pickups: without B_VALIDADA in the fragment validated
    // ones appear too. 5002 and 5003 have an incident, even though that of 5003 is resolved, so
    // the case without incidents keeps 5001, 5004 and 5005.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(s("INF_VAL_REC"), c.fragment), c.expected);
    }
    // 5005 is the seeded pickup with a department, and the row must bring the names of department
    // and service type, not just their codes.
    const auto row = fetch(client, s("INF_VAL_REC"), s(" where R.V_COD = '0000005005'"));
    EXPECT_EQ(row->value(s("V_NOM_DEP")).toString(), s("Departamento de demostración"));
    EXPECT_FALSE(row->value(s("V_DES_TIPO_SERV")).toString().isEmpty());

    // Another branch's pickup the session does not see validates nothing, the listed ones stay.
    QString message;
    // The call is all or nothing. 5005 could be validated by this session, but it goes in together
    // with 5008, and the check after it finds 5005 still pending.
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->ValidaRecogidas(strings({s("0000005005"), s("0000005008")})); }, &message),
              u"ServerError");
    EXPECT_EQ(codes(s("INF_VAL_REC"), pending), list({"5005"}));
    // The code has eleven characters, one more than a pickup's ten, and is refused and not cut to
    // 0000005005.
    EXPECT_EQ(servertest::serverException([&] { client.mantenimientos->ValidaRecogidas(strings({s("00000050051")})); }), u"ServerError");

    // 5001 was validated before, and its presence in the list is no error.
    client.mantenimientos->ValidaRecogidas(strings({s("0000005005"), s("0000005001")}));
    EXPECT_EQ(codes(s("INF_VAL_REC"), pending), QStringList());
    // Reads the pickup's own table by its key, so the result does not depend on the report's
    // fragment.
    const auto stored = servertest::loadTable(
        client.mantenimientos->TraeRegAddSQL(s("RECOGIDAS"), strings({s("V_COD")}), variants({s("0000005005")}), QString()), s("RECOGIDAS"));
    EXPECT_TRUE(stored->value(s("B_VALIDADA")).toBool());
}

TEST_F(PickupReportsTest, TheSheetsComeInTheChosenOrderAndTakeNoOtherFragment)
{
    // Keeps the order of the answer, which is what this test is about. The origin condition leaves
    // out 5004, so the sheets share out 5001, 5002, 5003 and 5005. The "asc" at the end belongs to
    // the last column; the others ascend by default.
    const auto sheets = [&](const QString& couriers, const QString& order) {
        const QString fragment = s(" where R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204' and R.V_COD_AGE_ORI = '000001'") + couriers
                                 + QString::fromUtf8(visible) + s(" order by ") + order + s(" asc");
        QStringList out;
        for (const QString& code : servertest::column(*fetch(client, s("INF_RECOGIDAS_EXTRA"), fragment), s("V_COD")))
            out.append(code.right(4));
        return out;
    };
    const QString horario = s("R.SD_HORA_REC_INI, R.SD_HORA_REC_FIN, R.SD_HORA_REC_INI_TARDE, R.SD_HORA_REC_FIN_TARDE");
    const QString rest = s("R.V_COD_REP, R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI");
    // isnull turns a missing courier into an empty text, so null and empty both count as
    // unassigned and the two conditions together cover every pickup once.
    const QString assigned = s(" and isnull(R.V_COD_REP, '') <> ''");
    const QString unassigned = s(" and isnull(R.V_COD_REP, '') = ''");
    // By hours 5003 at 08:30 comes before 5002 at 09:00; by courier the two change places, since
    // REP01 comes before REP02.
    EXPECT_EQ(sheets(assigned, horario + s(", ") + rest), (QStringList{s("5003"), s("5002")}));
    EXPECT_EQ(sheets(assigned, rest + s(", ") + horario), (QStringList{s("5002"), s("5003")}));
    // 5005 at 08:00 comes before 5001 at 12:00 although it is a day later: the date is not among
    // the order columns. By town, Bosque of 5001 comes before Dehesa of 5005.
    EXPECT_EQ(sheets(unassigned, horario + s(", ") + rest), (QStringList{s("5005"), s("5001")}));
    EXPECT_EQ(sheets(unassigned, s("R.V_POB_ORI, R.V_COD_REP, R.V_CP_ORI, R.V_DIR_ORI, ") + horario), (QStringList{s("5001"), s("5005")}));
    // The order in which the couriers are ticked has no effect on the order of the sheets.
    EXPECT_EQ(sheets(s(" and (R.V_COD_REP = 'REP02' or R.V_COD_REP = 'REP01')"), rest + s(", ") + horario), (QStringList{s("5002"), s("5003")}));
    EXPECT_EQ(sheets(s(" and (R.V_COD_REP = 'REP02')"), rest + s(", ") + horario), QStringList{s("5003")}) << "one courier ticked";

    // One fragment widens the conditions with "or", the other puts a subquery in the order. The
    // message must name the fragment as the reason, as a plain database error would also be a
    // ServerError.
    for (const QString& refused : {s(" where R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204' and R.V_COD_AGE_ORI = '000001' or 1 = 1"
                                     " order by R.V_COD_REP asc"),
                                   s(" where R.D_FEC_REC >= '20250203' and R.D_FEC_REC <= '20250204' and R.V_COD_AGE_ORI = '000001'"
                                     " order by (select 1) asc")}) {
        QString message;
        EXPECT_EQ(servertest::serverException([&] { fetch(client, s("INF_RECOGIDAS_EXTRA"), refused); }, &message), u"ServerError");
        EXPECT_TRUE(message.contains(u"takes no such fragment")) << message.toStdString();
    }
}

TEST_F(PickupReportsTest, ThePickupsDoneAreTheChosenCouriersOfTheBranchInTheRange)
{
    // Passes the form's choices as JSON text and returns the short codes found. Errors of the call
    // leave the lambda, which the loop over the bad inputs relies on.
    const auto done = [&](const char* json) {
        std::optional<QByteArray> out;
        client.consultas->InfRecRealizadas(QString::fromUtf8(json), out);
        auto t = servertest::loadTable(out, s("INF_REC_REALIZADAS"));
        QStringList codes;
        for (const QString& code : servertest::column(*t, s("V_COD")))
            codes.append(code.right(4));
        return codes;
    };
    // 5002 of REP01 lies in the range as well, but its last state is ASG; 5003 of REP02 has
    // reached REA and is the one pickup done.
    EXPECT_EQ(done(R"({"cdeDesde":"03/02/2025","cdeHasta":"04/02/2025","cbbFechas":1,"chbCodRep":true,)"
                   R"("chlbCodRep_marcados":["REP01","REP02"],"chlbCodRep_desmarcados":[]})"),
              QStringList{s("5003")});
    // Also with the other accepted cbbFechas, 0, and a range of a single day 5003 is found. The
    // list of unticked couriers may be left out.
    EXPECT_EQ(done(R"({"cdeDesde":"03/02/2025","cdeHasta":"03/02/2025","cbbFechas":0,"chlbCodRep_marcados":["REP02"]})"), QStringList{s("5003")});
    // The editors' own short texts: a two-digit year of this century.
    EXPECT_EQ(done(R"({"cdeDesde":"03/02/25","cdeHasta":"4/2/25","cbbFechas":1,"chlbCodRep_marcados":["REP01","REP02"]})"), QStringList{s("5003")});
    // 5003 was due and done on 3 February, so a range of 4 February alone finds nothing.
    EXPECT_EQ(done(R"({"cdeDesde":"04/02/2025","cdeHasta":"04/02/2025","cbbFechas":1,"chlbCodRep_marcados":["REP02"]})"), QStringList());
    EXPECT_EQ(done(R"({"cdeDesde":"03/02/2025","cdeHasta":"04/02/2025","cbbFechas":1,"chlbCodRep_marcados":["REP01"]})"), QStringList());
    // No ticked courier means no pickups; an empty list is not read as all couriers.
    EXPECT_EQ(done(R"({"cdeDesde":"03/02/2025","cdeHasta":"04/02/2025","cbbFechas":1,"chlbCodRep_marcados":[]})"), QStringList());
    // In turn: no JSON at all, a day 32, a 30 February with a short year, text after a date, a
    // cbbFechas other than the 0 and 1 used above, and a courier code of seven characters. Each
    // must be refused with a server error and not be answered with an empty list.
    for (const char* bad : {"no json", R"({"cdeDesde":"32/01/2025","cdeHasta":"04/02/2025","cbbFechas":1})",
                            R"({"cdeDesde":"30/02/25","cdeHasta":"04/02/25","cbbFechas":1})", R"({"cdeDesde":"03/02/2025 1","cdeHasta":"04/02/25","cbbFechas":1})",
                            R"({"cdeDesde":"03/02/2025","cdeHasta":"04/02/2025","cbbFechas":7})",
                            R"({"cdeDesde":"03/02/2025","cdeHasta":"04/02/2025","cbbFechas":1,"chlbCodRep_marcados":["REP0001"]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(servertest::serverException([&] { done(bad); }), u"ServerError");
    }
}

TEST(PickupReportsDemo, TheManualClosingFinishesTheDaysPickupsOfTheChosenCouriers)
{
    // Runs on the demo's own pickups, which are of the current day, and not on the seed of
    // February 2025.
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // Shortens the outcome to "ok" or to the kind of error and the last word of its message. A
    // coded error ends with its number, so code 3 reads "CodedServerError 3".
    const auto code = [&](const QStringList& couriers, const core::DateTime& day) {
        QString message;
        const QString kind =
            servertest::serverException([&] { client.mantenimientos->CierreRecogidasManual(strings(couriers), day); }, &message);
        return kind.isEmpty() ? s("ok") : kind + u' ' + message.section(u' ', -1);
    };
    const core::DateTime today = core::DateTime::today();
    // Yesterday and a missing date give code 3. With today's date, an empty list and an unknown
    // courier both give code 2, the same answer as when nothing is left to close.
    EXPECT_EQ(code({s("REP01")}, core::DateTime::fromDate(QDate::currentDate().addDays(-1))), u"CodedServerError 3");
    EXPECT_EQ(code({s("REP01")}, core::DateTime()), u"CodedServerError 3");
    EXPECT_EQ(code({}, today), u"CodedServerError 2");
    EXPECT_EQ(code({s("REP09")}, today), u"CodedServerError 2");
    // A courier code of nine characters is refused before it is looked up, with an uncoded error.
    // Its last word is no number, so just the first word is compared.
    EXPECT_EQ(code({s("REP000001")}, today).section(u' ', 0, 0), u"ServerError");

    // The demo's pickups of today assigned to REP01 (0000000605, 0000000606, 0000000614 of another
    // charge branch) close; REP02's and the done ones stay.
    EXPECT_EQ(code({s("REP01")}, today), u"ok");
    // Reads the current state through the report, that is, as the client would see it after the
    // closing.
    const auto last = [&](const char* pickup) {
        auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_RECOGIDAS"), strings({}), variants({}),
                                                                       s(" where R.V_COD = '%1'").arg(QLatin1String(pickup))),
                                       s("INF_RECOGIDAS"));
        return t->value(s("V_COD_TIPO_EST")).toString();
    };
    EXPECT_EQ(last("0000000605"), u"FIN");
    EXPECT_EQ(last("0000000606"), u"FIN");
    EXPECT_EQ(last("0000000614"), u"FIN");
    EXPECT_EQ(last("0000000608"), u"ASG");
    // Closed pickups do not count as open again, so a second closing of the same courier and day
    // finds nothing and says so.
    EXPECT_EQ(code({s("REP01")}, today), u"CodedServerError 2") << "nothing left to close";

    ServerTestClient customer(server);
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("00003"), s("demo")));
    QString message;
    // The customer names REP02, whose pickup 0000000608 was still open above. The refusal is thus
    // about the session's rights, and it is a plain server error without a code.
    EXPECT_EQ(servertest::serverException([&] { customer.mantenimientos->CierreRecogidasManual(strings({s("REP02")}), today); }, &message),
              u"ServerError");
}

TEST(PickupReportsDemo, TheManualClosingWithoutItsStateIsAConfigurationError)
{
    // The demo alone, without the lookups of the other tests, lacks the state the closing would
    // store.
    VeldaServer::Options o;
    o.demo = true;
    VeldaServer server(o);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    QString message;
    EXPECT_EQ(servertest::serverException(
                  [&] { client.mantenimientos->CierreRecogidasManual(strings({s("REP01")}), core::DateTime::today()); }, &message),
              u"CodedServerError");
    // The number is the end of the message, after a colon; code 1 sets this case apart from the 2
    // and 3 of the test above.
    EXPECT_TRUE(message.endsWith(u": 1")) << message.toStdString();
}

TEST(PickupReportsDemo, TheAssociatedLabelsAreAParcelARowOfTheChosenRoutesAndCouriers)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const QString day = QDate::currentDate().toString(s("dd/MM/yyyy"));
    // Groups, routes and couriers each come as a flag and a list. With the flag set the list is
    // empty; with it cleared the list selects. The rows are returned as parcel barcodes in the
    // order of the answer.
    const auto labels = [&](bool allGroups, const QStringList& groups, bool allRoutes, const QStringList& routes, bool allCouriers,
                            const QStringList& couriers, const QString& date) {
        std::optional<QByteArray> out;
        client.consultas->ConsultaImpresionEtiquetasAsociadas(allGroups, strings(groups), allRoutes, strings(routes), allCouriers,
                                                             strings(couriers), true, date, out);
        auto t = servertest::loadTable(out, s("CONS_IMPRESION_ETIQUETAS_ASOCIADAS"));
        QStringList rows;
        for (t->first(); !t->eof(); t->next())
            rows.append(t->value(s("V_BARCODE_ENV_BUL")).toString());
        return rows;
    };
    // A parcel's barcode is the 22 characters of its shipment followed by a number of three
    // digits. The three shipments have two, one and three parcels, so the full answer has six
    // rows.
    const QString a = s("0000010000010000000605");
    const QString b = s("0000010000010000000606");
    const QString c = s("0000010000010000000607");
    EXPECT_EQ(labels(true, {}, true, {}, true, {}, day), (QStringList{a + s("001"), a + s("002"), b + s("001"), c + s("001"), c + s("002"), c + s("003")}));
    // The third shipment is the one of REP02; the first two belong to group G01, route R01 and
    // REP01. Those three filters each have to bring back the same rows.
    EXPECT_EQ(labels(true, {}, true, {}, false, {s("REP02")}, day), (QStringList{c + s("001"), c + s("002"), c + s("003")}));
    EXPECT_EQ(labels(false, {s("G01")}, true, {}, true, {}, day), (QStringList{a + s("001"), a + s("002"), b + s("001")}));
    EXPECT_EQ(labels(true, {}, false, {s("R01")}, false, {s("REP01")}, day), (QStringList{a + s("001"), a + s("002"), b + s("001")}));
    // The filters apply together: REP01 has labels and R02 is a route, but no shipment has both.
    EXPECT_EQ(labels(true, {}, false, {s("R02")}, false, {s("REP01")}, day), QStringList());
    EXPECT_EQ(labels(true, {}, true, {}, true, {}, QDate::currentDate().addDays(1).toString(s("dd/MM/yyyy"))), QStringList());

    // The lambda is called at once, as the call returns its answer through an output argument. The
    // values below are those of the first row, the first parcel of the shipment born of
    // 0000000605.
    auto t = servertest::loadTable(
        [&] {
            std::optional<QByteArray> out;
            client.consultas->ConsultaImpresionEtiquetasAsociadas(true, strings({}), true, strings({}), true, strings({}), true, day, out);
            return out;
        }(),
        s("CONS_IMPRESION_ETIQUETAS_ASOCIADAS"));
    EXPECT_EQ(t->value(s("V_COD_REC_ASOC")).toString(), s("0000000605"));
    EXPECT_EQ(t->value(s("V_NOM_REP")).toString(), s("Repartidor Uno"));
    EXPECT_EQ(t->value(s("V_COD_RUTA_DIS")).toString(), s("R01"));
    EXPECT_EQ(t->value(s("V_TRANSITO")).toString(), s("P"));

    // Another branch's staff see none of them.
    ServerTestClient north(server);
    ASSERT_TRUE(north.loginUser(s("NOR01"), s("demo")).ok);
    // The same request that gave six rows to DEMO is answered with an empty table, not with an
    // error.
    std::optional<QByteArray> out;
    north.consultas->ConsultaImpresionEtiquetasAsociadas(true, strings({}), true, strings({}), true, strings({}), true, day, out);
    EXPECT_TRUE(servertest::loadTable(out, s("CONS_IMPRESION_ETIQUETAS_ASOCIADAS"))->isEmpty());
    // A date text that cannot be read is refused and not taken as today.
    EXPECT_EQ(servertest::serverException([&] {
                  client.consultas->ConsultaImpresionEtiquetasAsociadas(true, strings({}), true, strings({}), true, strings({}), true, s("hoy"), out);
              }),
              u"ServerError");
}

TEST(PickupReportsDemo, TheOccurrencesNotGeneratedAreReadAndDeletedByTheStandingPickupsChargeBranch)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient demo(server);
    ServerTestClient north(server);
    ASSERT_TRUE(demo.loginUser(s("DEMO"), s("demo")).ok);
    ASSERT_TRUE(north.loginUser(s("NOR01"), s("demo")).ok);
    // Asks for the occurrences of the given branch and returns their ids, sorted as text, which
    // would put 10 before 2. Every row must also tell its error code; that is an EXPECT because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    const auto ids = [](ServerTestClient& c, const char* branch) {
        auto t = servertest::loadTable(c.mantenimientos->TraeRegAddSQL(s("RECOGIDAS_NO_GEN"), strings({s("V_COD_AGE_CARGO")}),
                                                                       variants({QString::fromLatin1(branch)}), QString()),
                                       s("RECOGIDAS_NO_GEN"));
        QStringList out = servertest::column(*t, s("I_ID"));
        out.sort();
        for (t->first(); !t->eof(); t->next())
            EXPECT_FALSE(t->value(s("I_COD_ERROR")).isNull());
        return out;
    };
    EXPECT_EQ(ids(demo, "000001"), (QStringList{s("1"), s("2"), s("3")}));
    // The parameter asks for 000002 but the session belongs to 000001: the answer is empty, while
    // occurrence 4 does exist, as the next line shows.
    EXPECT_EQ(ids(demo, "000002"), QStringList()) << "another branch's occurrences, whatever the parameter";
    EXPECT_EQ(ids(north, "000002"), QStringList{s("4")});

    // Sends a delta with one delete, which needs the id as its old value and no new values. The
    // occurrence counts as removed when the server reports the change as resolved; an empty list
    // of results counts as not removed.
    const auto remove = [](ServerTestClient& c, int id) {
        dataset::Delta delta;
        delta.tableName = s("RECOGIDAS_NO_GEN");
        delta.fields = {dataset::Field(s("I_ID"), dataset::FieldType::AutoInc)};
        dataset::DeltaChange change;
        change.id = 1;
        change.type = dataset::ChangeType::Delete;
        change.oldValues = {id};
        delta.changes = {change};
        const auto results = dataset::TableStream::readResults(*c.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
        return !results.isEmpty() && results[0].status == dataset::ChangeStatus::Resolved;
    };
    // The refused attempt comes first, while occurrence 1 still exists, so that it fails because
    // of the branch and not because the row is gone. The same delta then succeeds for the branch
    // it belongs to.
    EXPECT_FALSE(remove(north, 1));
    EXPECT_TRUE(remove(demo, 1));
    EXPECT_EQ(ids(demo, "000001"), (QStringList{s("2"), s("3")}));
}
