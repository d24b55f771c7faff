/*
 * Sends pieces of SQL to the courier reports and compares the shipments that come back with fixed
 * lists of delivery notes. The first two tests vary the fragment and the columns looked at; the
 * last keeps the fragment and varies the session and the report. A fragment starts with its own
 * where clause, to which further conditions are appended as text beginning with " and". The
 * shipments come from the fixture's data around one delivery day, so its rows and the lists here
 * have to change together.
 */
#include "tests/support/InfAsigRepFixture.h"

#include "tests/support/ServerTestClient.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>

using servertest::ServerTestClient;
using testsupport::s;

namespace {

// The two lists' own conditions, as the assignment window sends them.
const char* const assignable =
    " and not exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)"
    " and not exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)"
    " and (      (E.D_FEC_ENTR_CLI is null and E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0) or "
    "      ((E.D_FEC_ENTR_CLI = dbo.FN_D_FECHA(getDate())) and (E.D_FEC_ENTR_MOD_DES is null) and (E.B_REC_DEL_DES = 0)) or "
    "      ((E.D_FEC_ENTR_MOD_DES = dbo.FN_D_FECHA(getDate())) and (E.B_REC_DEL_DES = 0)) or "
    "      exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
    " and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 1))"
    " and not exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)";
// The opposite of the conditions above: their "and not" becomes "or", and the date rule is turned
// round. A shipment whose changed delivery date is not today belongs here unless it has a resolved
// incident, which moves it to the other list if nothing else holds it back. A condition altered in
// one constant needs its reverse in the other, or a shipment would fall into both lists or
// neither. The outer parentheses keep the "or" parts together behind the first "and".
const char* const notAssignable =
    " and ((exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)) or"
    "      (exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)) or"
    "      (       ((E.D_FEC_ENTR_MOD_DES is not null and (E.D_FEC_ENTR_MOD_DES <> dbo.FN_D_FECHA(getDate()))) or"
    "        (E.B_REC_DEL_DES = 1) or"
    "        (E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0 and E.D_FEC_ENTR_CLI is not null and (E.D_FEC_ENTR_CLI <> dbo.FN_D_FECHA(getDate())))) and "
    "       not exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
    " and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 1)) or"
    "(exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)))";

// Both ends of the range are the same day, so it selects one date. The leading blank matters
// because the text is joined to what comes before it.
const char* const delivery = " where E.D_FEC_ENTR between '20240506' and '20240506' and V_COD_AGE_DES = '000001'";

class InfAsigRepTest : public servertest::InfAsigRepFixture {};

} // namespace

TEST_F(InfAsigRepTest, TheWindowsFragmentsSplitTheBranchsDayIntoTheTwoLists)
{
    const QString base = QString::fromUtf8(delivery);
    // The assignable four and the not assignable five add up to the nine of the first case, so no
    // shipment is lost or listed twice. 7002 leaves the unassigned list because its last state is
    // REP, which is not one of the three looked for. It has a courier, yet the assignment date
    // case finds nothing for that day. In the last case "or 1 = 1" matches all of the day's rows,
    // and the result is still the branch's nine.
    const struct {
        const char* name;
        QString fragment;
        QStringList expected;
    } cases[] = {
        {"the day's shipments of the branch, not those another branch delivers", base,
         {s("7001"), s("7002"), s("7003"), s("7004"), s("7011"), s("7012"), s("7013"), s("7014"), s("7015")}},
        {"assignable", base + QString::fromUtf8(assignable), {s("7001"), s("7002"), s("7003"), s("7004")}},
        {"not assignable", base + QString::fromUtf8(notAssignable), {s("7011"), s("7012"), s("7013"), s("7014"), s("7015")}},
        {"unassigned with every state: in transit, at the centre or pending a new courier",
         base + s(" and V_COD_TIPO_EST in (select V_VALOR from VAR_GEN where V_NOM in ('EstTransito', 'EstRecCenDis', 'EstPenNuevoRep')) "
                  "  and V_COD_TIPO_EST <> (select V_VALOR from VAR_GEN where V_NOM = 'EstCrearInci') ")
             + QString::fromUtf8(assignable),
         {s("7001"), s("7003"), s("7004")}},
        {"assigned", base + s(" and isnull(E.V_COD_REP, '') <> ''"), {s("7002")}},
        {"chosen last states", base + s(" and EE.V_COD_TIPO_EST in ('RCD', 'ENT')"), {s("7003"), s("7011")}},
        {"morning band", base + s(" and (E.V_FRANJA_HORARIA = 'M')"), {s("7001")}},
        {"agreed hours", base + s(" and ((E.SD_HORA_ENV_INI is not null) or (E.SD_HORA_ENV_FIN is not null))"), {s("7002")}},
        {"changed by the consignee", base + s(" and E.B_MODIF_DEST = 1"), {s("7002")}},
        {"transit date", s(" where E.D_FECHA between '20240505' and '20240505'"), {}},
        {"assignment date", s(" where E.D_FEC_HORA_ASIG_REP >= '20240506' and E.D_FEC_HORA_ASIG_REP < '20240507'"), {}},
        {"a widened fragment stays within the branch's rows",
         s(" where E.D_FEC_ENTR between '20240506' and '20240506' and (V_COD_AGE_DES = '000002' or 1 = 1)"),
         {s("7001"), s("7002"), s("7003"), s("7004"), s("7011"), s("7012"), s("7013"), s("7014"), s("7015")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as lists, so the order and any repeated shipment count as well as the numbers.
        EXPECT_EQ(notes(c.fragment), c.expected);
    }
}

TEST_F(InfAsigRepTest, ARowCarriesItsLastStateIncidentAndCustomersChange)
{
    // The column holds ten digits, so 7002 in the lists above is '0000007002' here.
    const std::unique_ptr<dataset::MemTable> t = fetch(s(" where E.V_ALBARAN = '0000007002'"));
    // A single row also shows that the shipment is not repeated for its earlier states. The values
    // below are read from that row, so the test stops if it is missing.
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->value(s("V_COD_TIPO_EST")).toString(), s("REP"));
    EXPECT_EQ(t->value(s("V_DES_TIPO_EST")).toString(), s("En reparto"));
    EXPECT_EQ(t->value(s("V_COD_REP")).toString(), s("REP01"));
    // 7002 is the shipment its consignee changed, so the kind of change is filled in; for 7004 it
    // has to be empty. The text itself is left open.
    EXPECT_FALSE(t->value(s("V_TIPO_MOD_DES")).toString().isEmpty());
    const std::unique_ptr<dataset::MemTable> u = fetch(s(" where E.V_ALBARAN = '0000007004'"));
    ASSERT_EQ(u->recordCount(), 1);
    EXPECT_EQ(u->value(s("V_COD_TIPO_INC")).toString(), s("AUS"));
    EXPECT_EQ(u->value(s("I_BUL")).toInt(), 1);
    EXPECT_TRUE(u->value(s("V_TIPO_MOD_DES")).toString().isEmpty());
}

TEST_F(InfAsigRepTest, TheCourierReportsShowTheStaffTheShipmentsTheirBranchDeliversAndCustomersNothing)
{
    // 7001 is the demo customer's and its department's: their shipment rules would give it them.
    const QStringList central = {s("7001"), s("7002"), s("7003"), s("7004"), s("7011"), s("7012"), s("7013"), s("7014"), s("7015")};
    // Each session brings its own way of logging in, since clerks, customers and departments use
    // different calls. The clerk of the other branch sees just 7021, although the first branch is
    // charged for it, so the delivering branch decides and not the paying one.
    const struct {
        const char* name;
        std::function<bool(ServerTestClient&)> logIn;
        QStringList expected;
    } sessions[] = {
        {"the branch clerk", [](ServerTestClient& c) { return c.loginUser(s("DEMO"), s("demo")).ok; }, central},
        {"another branch's clerk, charged by the first", [](ServerTestClient& c) { return c.loginUser(s("NOR01"), s("demo")).ok; },
         {s("7021")}},
        {"the regional centre", [](ServerTestClient& c) { return c.loginUser(s("CR01"), s("demo")).ok; }, central},
        {"an administrator", [](ServerTestClient& c) { return c.loginUser(s("ADM01"), s("demo")).ok; }, central},
        {"the customer", [](ServerTestClient& c) { return c.loginCustomer(s("000001"), s("00001"), s("demo")); }, {}},
        {"its department", [](ServerTestClient& c) { return c.loginDepartment(s("000001"), s("00001"), s("DEP1"), s("demo")); }, {}},
    };
    // No branch is named here, so any limit to a branch's shipments has to come from the server.
    const QString day = s(" where E.D_FEC_ENTR between '20240506' and '20240506'");
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.name);
        ServerTestClient by(server);
        // Without this stop, a failed login of the customer or its department could pass for the
        // empty list they are meant to get.
        ASSERT_TRUE(session.logIn(by));
        // Both reports have to follow the same rule, so they share one list of expected shipments.
        for (const QString& report : {s("INF_ASIG_REP"), s("INF_RECEP_ENV_REP")}) {
            SCOPED_TRACE(report.toStdString());
            // The day's fragment is compared shipment by shipment. The one after it names no day,
            // so there it is just checked whether anything comes back.
            EXPECT_EQ(notes(by, day, report), session.expected);
            // A fragment of its own rows gives the staff their shipments, the others still nothing.
            EXPECT_EQ(notes(by, s(" from ENVIOS"), report).isEmpty(), session.expected.isEmpty());
        }
    }
}
