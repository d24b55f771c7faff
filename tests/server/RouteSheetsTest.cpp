// The route sheets and the master distribution sheet on the stand-in over HTTP: the fragments the
// two windows build, byte for byte, run on the shipments and pickups the session sees.
#include "tests/support/ServerTestClient.h"

#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Builds one tab-separated seed row. Spaces in fields become tabs, so no value given there may
// contain a space. The extra fields come after the defaults and may repeat one: 8003 sets
// V_COD_TIPO_SERV=48 and 8007 V_COD_AGE_DES=000002, and the expected results rely on the later
// value holding.
QString sheetsShipmentRow(const char* note, const char* fields)
{
    return s("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tD_FECHA=2025-03-09\tV_COD_AGE_DES=000001"
             "\tV_COD_TIPO_SERV=24\tI_BUL=1\tF_PESO_ORI=1\tB_REC_DEL_DES=0\tB_MODIF_DEST=0\t%2\n")
        .arg(QLatin1String(note), QString::fromUtf8(fields).replace(u' ', u'\t'));
}

// Gives a shipment its one state, marked as the last with B_ULT=1; the master sheet's
// UE.V_COD_TIPO_EST conditions select on it. I_ID is fixed at 1, so call it once per note.
QString sheetsStateRow(const char* note, const char* state)
{
    return s("row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tI_ID=1\tV_COD_TIPO_EST=%2\tB_ULT=1\n")
        .arg(QLatin1String(note), QLatin1String(state));
}

// The branch columns are all 000001 and B_VALIDADA is 1, so each pickup meets both halves of
// sheetsVisibleR. Only the date, the courier and the postcode are left to decide whether it
// appears and where. As with shipments, a space in fields separates two of them.
QString sheetsPickupRow(const char* code, const char* fields)
{
    return s("row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001"
             "\tV_COD_TIPO_SERV=24\tB_VALIDADA=1\tB_LEIDA=0\tB_LEIDA_REP=0\tB_REC_PROG_WEB=0\tB_CAMPO_5=0\tF_ANTICIPO=0\tF_REEMBOLSO=0"
             "\tF_COB_CLI=0\tF_PORTE_DEB=0\t%2\n")
        .arg(QLatin1String(code), QString::fromUtf8(fields).replace(u' ', u'\t'));
}

// Shipments assigned on 10 March 2025 (8001 to 8004 of REP01 and REP02 on the morning and evening
// exits), one assigned the day after (8005), one unassigned (8006) and one another branch
// delivers (8007); pickups of REP01 on 10 and 11 March (8101, 8102) and an unassigned one (8103).
QString sheetsSeed()
{
    // The rows sit on the edges of the conditions: 8002 at 23:59 is still inside the day and 8005
    // at 00:00 is already outside. Postcodes and towns of REP01 sort in opposite ways (8001 is
    // 28003 Cerro, 8002 is 28001 Dehesa), so a wrong sort column shows in the result. Changing a
    // value here shifts the expected lists of several tests.
    return sheetsShipmentRow("0000008001", "D_FEC_HORA_ASIG_REP=2025-03-10T08:00 V_COD_REP=REP01 V_COD_SAL_RUTA=M V_CP_DES=28003 V_POB_DES=Cerro")
           + sheetsStateRow("0000008001", "REP")
           + sheetsShipmentRow("0000008002", "D_FEC_HORA_ASIG_REP=2025-03-10T23:59 V_COD_REP=REP01 V_COD_SAL_RUTA=T V_CP_DES=28001 V_POB_DES=Dehesa")
           + sheetsStateRow("0000008002", "ENT")
           + sheetsShipmentRow("0000008003", "D_FEC_HORA_ASIG_REP=2025-03-10T09:00 V_COD_REP=REP02 V_COD_SAL_RUTA=M V_CP_DES=28002 V_POB_DES=Alameda "
                                       "V_COD_TIPO_SERV=48")
           + sheetsStateRow("0000008003", "REP")
           + sheetsShipmentRow("0000008004", "D_FEC_HORA_ASIG_REP=2025-03-10T10:00 V_COD_REP=REP02 V_COD_SAL_RUTA=M V_CP_DES=28004 V_POB_DES=Bosque")
           + sheetsStateRow("0000008004", "REP")
           + sheetsShipmentRow("0000008005", "D_FEC_HORA_ASIG_REP=2025-03-11T00:00 V_COD_REP=REP01 V_COD_SAL_RUTA=M")
           + sheetsShipmentRow("0000008006", "D_FEC_HORA_ASIG_REP=2025-03-10T08:00 V_COD_SAL_RUTA=M")
           + sheetsShipmentRow("0000008007", "D_FEC_HORA_ASIG_REP=2025-03-10T08:00 V_COD_REP=REP01 V_COD_SAL_RUTA=M V_COD_AGE_DES=000002")
           + sheetsPickupRow("0000008101", "D_FEC_REC=2025-03-10 V_COD_REP=REP01 V_CP_ORI=28009")
           + sheetsPickupRow("0000008102", "D_FEC_REC=2025-03-11 V_COD_REP=REP01 V_CP_ORI=28001")
           + sheetsPickupRow("0000008103", "D_FEC_REC=2025-03-10 V_CP_ORI=28001");
}

// The assignment time carries an hour, so the day is taken from its start up to the next day's
// start, excluded. isnull turns a missing courier into an empty text, so one comparison drops both
// null and empty.
const char* const sheetsShipments = " where E.D_FEC_HORA_ASIG_REP >= '20250310' and E.D_FEC_HORA_ASIG_REP < '20250311'"
                              " and E.V_COD_AGE_DES = '000001' and isnull(E.V_COD_REP, '') <> ''";
const char* const sheetsVisibleE = " and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')";
// Pickups are chosen by origin branch and by a "between" that takes both days, where shipments are
// chosen by destination branch and a single day.
const char* const sheetsPickups = " where R.D_FEC_REC between '20250310' and '20250311' and R.V_COD_AGE_ORI = '000001'"
                            " and isnull(R.V_COD_REP, '') <> ''";
// A pickup is also visible to the branch in V_COD_AGE_SOL, but one not yet validated is left to
// the branch in V_COD_AGE_CARGO alone.
const char* const sheetsVisibleR = " and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001'"
                             " or R.V_COD_AGE_SOL = '000001') and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')";
// The same day and branch as sheetsShipments but without the courier condition, which
// sheetsAssigned adds after the optional filters.
const char* const sheetsMaster = " where E.D_FEC_HORA_ASIG_REP >= '20250310' and E.D_FEC_HORA_ASIG_REP < '20250311'"
                           " and V_COD_AGE_DES = '000001'";
const char* const sheetsAssigned = " and (isnull(V_COD_REP, '') <> '')";

// Each test gets its own server with the seed freshly loaded and a client already logged in as
// DEMO, so no test sees what another did.
class RouteSheetsTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = sheetsSeed();
        return o;
    }
    // A fatal failure here makes the framework skip the test's body, so a refused login is
    // reported once and not as a series of wrong lists.
    void SetUp() override { ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok); }

    // The rows' keys in the order the server returns them: the last four digits of the delivery
    // note, or of the pickup's code.
    QStringList keys(const QString& table, const QString& fragment, const QStringList& names = {}, const QList<core::Variant>& values = {})
    {
        // The two route sheet tables are asked without named values, hence the empty defaults; the
        // master sheet passes its branch in names and values, matched by position.
        const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(table, strings(names), variants(values), fragment), table);
        // The pickups' table is identified by its code, the other two by the delivery note. A new
        // table with another key column needs its own branch here.
        const QString key = table == u"CONS_HOJAS_RUTAS_REP_REC" ? s("V_COD") : s("V_ALBARAN");
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(key).toString().right(4));
        return out;
    }

    // The server must stay declared before the client: members are built in this order, the client
    // is constructed from the server, and it is destroyed first.
    VeldaServer server{options()};
    ServerTestClient client{server};
};

} // namespace

TEST_F(RouteSheetsTest, TheShipmentsOfTheSheetsComeByCourierExitAndOrder)
{
    const QString base = QString::fromUtf8(sheetsShipments);
    const QString v = QString::fromUtf8(sheetsVisibleE);
    // Common start of the sort; each case appends its own last column. Courier and service type
    // therefore decide first, and 8004 (type 24) precedes 8003 (type 48) in each list that has
    // both, although 8003 has the lower postcode and the earlier town.
    const QString order = s(" order by V_COD_REP, V_COD_TIPO_SERV");
    // Only REP01's pair moves with the last column: by postcode 28001 comes before 28003, giving
    // 8002 and 8001, while by town Cerro comes before Dehesa, giving 8001 and 8002. No seed row
    // sets V_DIR_DES, so in the address case the assignment time decides, 08:00 before 23:59.
    const struct {
        const char* name;
        QString fragment;
        QStringList expected;
    } cases[] = {
        {"every courier and exit: the whole day up to 23:59, not the next day's", base + v + order + s(", E.V_CP_DES"),
         {s("8002"), s("8001"), s("8004"), s("8003")}},
        {"one courier", base + s(" and (V_COD_REP = 'REP02')") + v + order, {s("8004"), s("8003")}},
        {"two couriers and the morning exit", base + s(" and (V_COD_REP = 'REP01' or V_COD_REP = 'REP02') and (E.V_COD_SAL_RUTA = 'M')") + v
                                                  + order + s(", E.V_POB_DES"),
         {s("8001"), s("8004"), s("8003")}},
        {"by town", base + v + order + s(", E.V_POB_DES"), {s("8001"), s("8002"), s("8004"), s("8003")}},
        {"by address and assignment time", base + v + order + s(", E.V_DIR_DES, E.D_FEC_HORA_ASIG_REP"),
         {s("8001"), s("8002"), s("8004"), s("8003")}},
        {"by last address", base + v + order + s(", V_ULT_DIR"), {s("8001"), s("8002"), s("8004"), s("8003")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(s("CONS_HOJAS_RUTAS_REP"), c.fragment), c.expected);
    }
}

TEST_F(RouteSheetsTest, ThePickupsOfTheSheetsTakeBothDaysAsTyped)
{
    const QString base = QString::fromUtf8(sheetsPickups);
    const QString v = QString::fromUtf8(sheetsVisibleR);
    // 8102 is of the 11th and still appears, since the upper day is included; it comes first
    // because its postcode 28001 is below 28009. 8103 has no courier and is left out.
    EXPECT_EQ(keys(s("CONS_HOJAS_RUTAS_REP_REC"), base + v + s(" order by V_COD_REP, V_COD_TIPO_SERV, R.V_CP_ORI")),
              (QStringList{s("8102"), s("8101")}));
    // REP02 has shipments but no pickups, so an empty list is the right answer here.
    EXPECT_EQ(keys(s("CONS_HOJAS_RUTAS_REP_REC"), base + s(" and (V_COD_REP = 'REP02')") + v + s(" order by V_COD_REP, V_COD_TIPO_SERV")),
              QStringList());
}

TEST_F(RouteSheetsTest, TheMasterSheetFiltersByLastStateAndStaysInTheBranch)
{
    const QString base = QString::fromUtf8(sheetsMaster);
    // The courier and visibility conditions close each fragment, after the state, courier and exit
    // filters of the case.
    const QString tail = QString::fromUtf8(sheetsAssigned) + QString::fromUtf8(sheetsVisibleE);
    const QStringList branch{s("V_COD_AGE_DES")};
    const QList<core::Variant> mine{s("000001")};
    // The last state tells 8002 (ENT) from the other three (REP). REP01 with either state gives
    // 8001 and 8002, and the evening exit leaves 8002 alone.
    const struct {
        const char* name;
        QString fragment;
        QStringList expected;
    } cases[] = {
        {"every courier, state and exit", base + tail, {s("8001"), s("8002"), s("8003"), s("8004")}},
        {"states in delivery", base + s(" and (UE.V_COD_TIPO_EST = 'REP')") + tail, {s("8001"), s("8003"), s("8004")}},
        {"a courier and a state", base + s(" and (E.V_COD_REP = 'REP01') and (UE.V_COD_TIPO_EST = 'REP' or UE.V_COD_TIPO_EST = 'ENT')") + tail,
         {s("8001"), s("8002")}},
        {"the evening exit", base + s(" and (E.V_COD_SAL_RUTA = 'T')") + tail, {s("8002")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got = keys(s("CONS_HOJA_MAES_DIST"), c.fragment, branch, mine);
        // These fragments carry no "order by", so the keys are sorted before comparing and the
        // server's order is not checked.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.expected);
    }
    // The other branch's clerk sees none of them, whatever the fragment asks.
    ServerTestClient north{server};
    ASSERT_TRUE(north.loginUser(s("NOR01"), s("demo")).ok);
    // With "or 1 = 1" the fragment's own conditions hold for any row, so what keeps the seeded
    // shipments out must come from the server's limit on the session.
    const auto t = servertest::loadTable(
        north.consultas->TraeRegAddSQL(s("CONS_HOJA_MAES_DIST"), strings(branch), variants({s("000001")}), base + s(" or 1 = 1")),
        s("CONS_HOJA_MAES_DIST"));
    // The prefix covers 0000008001 to 0000008007. Other shipments may appear, and having no rows
    // passes as well.
    for (t->first(); !t->eof(); t->next())
        EXPECT_FALSE(t->value(s("V_ALBARAN")).toString().startsWith(u"000000800")) << t->value(s("V_ALBARAN")).toString().toStdString();
}

TEST_F(RouteSheetsTest, ARowCarriesTheSheetsColumns)
{
    const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("CONS_HOJA_MAES_DIST"), strings({s("V_COD_AGE_DES")}),
                                                                         variants({s("000001")}), s(" where E.V_ALBARAN = '0000008002'")),
                                         s("CONS_HOJA_MAES_DIST"));
    // The count is asserted before the reads below, which take their values from the single row
    // the note selects.
    ASSERT_EQ(t->recordCount(), 1);
    // The state comes from the row sheetsStateRow seeded for 8002 and the town from the shipment
    // itself, so both sources have to reach the sheet.
    EXPECT_EQ(t->value(s("V_COD_TIPO_EST")).toString(), s("ENT"));
    EXPECT_EQ(t->value(s("V_POB_DES")).toString(), s("Dehesa"));
    const auto r = servertest::loadTable(
        client.consultas->TraeRegAddSQL(s("CONS_HOJAS_RUTAS_REP"), strings({}), variants({}), s(" where E.V_ALBARAN = '0000008001'")),
        s("CONS_HOJAS_RUTAS_REP"));
    ASSERT_EQ(r->recordCount(), 1);
    EXPECT_EQ(r->value(s("V_COD_REP")).toString(), s("REP01"));
    // The expected F_KILOS is 1, the same number sheetsShipmentRow seeds as F_PESO_ORI.
    EXPECT_DOUBLE_EQ(r->value(s("F_KILOS")).toDouble(), 1.0);
}
