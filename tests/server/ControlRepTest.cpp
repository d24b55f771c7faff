// The courier monitor on the demo: the couriers' fragment with its counters against an independent
// count over the demo database, the route groups, what each session sees, and the day's settlement
// (CalculaRepIngresos, MarcaRepartidorLiquidado) through the write gate.
#include "tests/support/ControlRepFragment.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/Utf8.h"

#include "platform/core/DateTime.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/RepReembolsoStruct.h"
#include "service/RepReembolsosStructArray.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <map>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

const QString controlRepCounters[] = {s("I_ENV_REP"),    s("I_ENV_REA"), s("I_ENV_INC"),    s("I_TOTAL_ENV"),       s("I_REC_REA"),
                                      s("I_REC_INC"),    s("I_REC_LEI"), s("I_REC_NO_LEI"), s("I_TOTAL_REC"),       s("B_LIQUIDADO"),
                                      s("B_REPARTO_CERRADO")};

QString controlRepDay(int offset = 0)
{
    return QDate::currentDate().addDays(offset).toString(s("''yyyyMMdd''"));
}

QString controlRepToday(const QString& agency, const QString& groups = {})
{
    return testsupport::controlRepFragment(controlRepDay(), controlRepDay(1), s("'") + agency + s("'"), groups);
}

QString controlRepGroups(const QStringList& codes)
{
    QStringList terms;
    for (const QString& code : codes)
        terms.append(s("RD.V_COD_GRUPO_RUTA_DIS = '") + code + s("'"));
    return s(" and exists(select RDR.V_COD_AGE from RUTAS_DIS_REP RDR inner join RUTAS_DISTRIBUCION RD on RD.V_COD_AGE = RDR.V_COD_AGE "
             "and RD.V_COD = RDR.V_COD_RUT_DIS where RDR.V_COD_AGE = '000001' and RDR.V_COD_REP = R.V_COD  and (")
           + terms.join(s(" or ")) + s("))");
}

std::unique_ptr<dataset::MemTable> controlRep(ServerTestClient& client, const QString& fragment)
{
    return servertest::loadTable(client.consultas->TraeRegAddSQL(s("CONS_CONTROL_REP"), strings({}), variants({}), fragment),
                                 s("CONS_CONTROL_REP"));
}

// "REP01 a b c …" a line a courier, the counters in the order of controlRepCounters.
QString controlRepLines(const dataset::MemTable& rows)
{
    QStringList lines;
    auto& t = const_cast<dataset::MemTable&>(rows);
    for (t.first(); !t.eof(); t.next()) {
        QStringList line{t.value(s("V_COD")).toString()};
        for (const QString& column : controlRepCounters) {
            const core::Variant v = t.value(column);
            line.append(v.isEmpty() ? s("0") : QString::number(v.toInt()));
        }
        lines.append(line.join(u' '));
    }
    lines.sort();
    return lines.join(u'\n');
}

QString controlRepCodes(const dataset::MemTable& rows)
{
    QStringList codes;
    auto& t = const_cast<dataset::MemTable&>(rows);
    for (t.first(); !t.eof(); t.next())
        codes.append(t.value(s("V_COD")).toString());
    codes.sort();
    return codes.join(u' ');
}

// The same counters by Python's sqlite3 over the stored rows, counted row by row.
QString controlRepReference(const QString& databaseFile, const QString& agency)
{
    static const char* const script = R"(
import sqlite3, sys, datetime
db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)
agency = sys.argv[2]
day = (datetime.date.today() - datetime.date(1899, 12, 30)).days
var = dict(db.execute('select V_NOM, V_VALOR from CONS_VAR_GEN'))
last = {}
for c, o, a, st in db.execute('select V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_COD_TIPO_EST from ENV_ESTADOS where B_ULT = 1'):
    last[(c, o, a)] = st
states = {}
lastrec = {}
for rec, st, ult in db.execute('select V_COD_REC, V_COD_TIPO_EST, B_ULT from REC_ESTADOS'):
    states.setdefault(rec, []).append(st)
    if ult == 1:
        lastrec.setdefault(rec, []).append(st)
out = []
for (rep,) in db.execute('select V_COD from REPARTIDORES where V_COD_AGE = ? and B_ACTIVO = 1', (agency,)):
    ship = [k for k in db.execute('select V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FEC_HORA_ASIG_REP from ENVIOS '
                                  'where V_COD_AGE_DES = ? and V_COD_REP = ?', (agency, rep))
            if k[3] is not None and day <= k[3] < day + 1]
    def shipped(name):
        return sum(1 for k in ship if last.get(k[:3]) is not None and last.get(k[:3]) == var.get(name))
    recs = [r for (r, d) in db.execute('select V_COD, D_FEC_REC from RECOGIDAS where V_COD_AGE_ORI = ? and V_COD_REP = ?', (agency, rep))
            if d is not None and int(d) == day]
    def picked(name):
        return sum(1 for r in recs if var.get(name) is not None and var.get(name) in lastrec.get(r, []))
    read = sum(1 for r in recs if var.get('EstLeidoRep') is not None and var.get('EstLeidoRep') in states.get(r, []))
    unread = sum(1 for r in recs if states.get(r) and not (var.get('EstLeidoRep') in states.get(r, [])))
    settled = db.execute('select count(*) from REP_LIQUIDADOS where V_COD_AGE = ? and V_COD_REP = ? and D_FECHA = ?', (agency, rep, day)).fetchone()[0]
    closed = db.execute('select count(*) from REP_CIERRES_REPARTO where V_COD_AGE = ? and V_COD_REP = ? and D_FECHA = ?', (agency, rep, day)).fetchone()[0]
    row = [shipped('EstAsigRep'), shipped('EstEntrRep'), shipped('EstCrearInci'), len(set(k[2] for k in ship)),
           picked('EstReaRep'), picked('EstCrearInciR'), read, unread, len(recs), min(settled, 1), min(closed, 1)]
    out.append(' '.join([rep] + [str(v) for v in row]))
print('\n'.join(sorted(out)), end='')
)";
    return QString::fromUtf8(testsupport::runPython(script, {databaseFile, agency}));
}

core::DateTime controlRepTodayValue()
{
    return core::DateTime::fromDate(QDate::currentDate());
}

int controlRepMark(ServerTestClient& client, const QStringList& couriers, bool settle, const QString& user = {}, int bank = 0)
{
    int code = -1;
    client.mantenimientos->MarcaRepartidorLiquidado(strings(couriers), controlRepTodayValue(), settle, user, bank, code);
    return code;
}

} // namespace

TEST(ControlRep, TheCountersOfTheDayEqualAnIndependentCountOverTheDemo)
{
    VeldaServer::Options options = servertest::demoWithLookups();
    options.databaseFile = true;
    VeldaServer server(options);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const auto rows = controlRep(client, controlRepToday(s("000001")));
    EXPECT_EQ(controlRepCodes(*rows), s("REP01 REP02"));
    const QString counted = controlRepLines(*rows);
    EXPECT_EQ(counted, controlRepReference(server.databaseFile(), s("000001")));
    // The demo's day is not empty: a counter the server never fills would pass as zeros.
    EXPECT_NE(counted, s("REP01 0 0 0 0 0 0 0 0 0 0 0\nREP02 0 0 0 0 0 0 0 0 0 0 0"));

    // Once REP01 is settled its mark and its time come back, and the independent count agrees.
    ASSERT_EQ(controlRepMark(client, {s("REP01")}, true), 0);
    const auto settled = controlRep(client, controlRepToday(s("000001")));
    EXPECT_EQ(controlRepLines(*settled), controlRepReference(server.databaseFile(), s("000001")));
    ASSERT_TRUE(settled->locate(s("V_COD"), s("REP01")));
    EXPECT_TRUE(settled->value(s("B_LIQUIDADO")).toBool());
    EXPECT_FALSE(settled->value(s("D_FEC_HORA_LIQ")).isEmpty());
}

TEST(ControlRep, TheMobileSessionGivesTheTimesBatteryAndStates)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const auto rows = controlRep(client, controlRepToday(s("000001")));
    const struct {
        const char* courier;
        const char* state;
        const char* gps;
        int battery;
        const char* connected;
        bool disconnected;
    } cases[] = {
        {"REP01", "Conectado", "Conectado", 80, "07:30", false},
        {"REP02", "Desconectado", "Desconectado", 35, "07:45", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courier);
        ASSERT_TRUE(rows->locate(s("V_COD"), QString::fromUtf8(c.courier)));
        EXPECT_EQ(rows->value(s("V_ESTADO_REP")).toString(), QString::fromUtf8(c.state));
        EXPECT_EQ(rows->value(s("V_ESTADO_GPS")).toString(), QString::fromUtf8(c.gps));
        EXPECT_EQ(rows->value(s("I_NIVEL_BATERIA")).toInt(), c.battery);
        EXPECT_EQ(rows->value(s("D_HORA_CONEXION")).toDateTime().toQDateTime().time().toString(s("hh:mm")), QString::fromUtf8(c.connected));
        EXPECT_EQ(rows->value(s("D_HORA_DESCONEXION")).isEmpty(), !c.disconnected);
    }
    // Another day: no session, every courier disconnected.
    const auto yesterday = controlRep(client, testsupport::controlRepFragment(controlRepDay(-1), controlRepDay(), s("'000001'")));
    for (yesterday->first(); !yesterday->eof(); yesterday->next()) {
        EXPECT_EQ(yesterday->value(s("V_ESTADO_REP")).toString(), s("Desconectado"));
        EXPECT_TRUE(yesterday->value(s("D_HORA_CONEXION")).isEmpty());
    }
}

TEST(ControlRep, TheRouteGroupsAndTheSessionNarrowTheCouriers)
{
    VeldaServer server(servertest::demoWithLookups());
    const struct {
        const char* what;
        const char* login;
        QString fragment;
        const char* couriers;
    } cases[] = {
        {"every group", "DEMO", controlRepToday(s("000001")), "REP01 REP02"},
        {"the centre's group holds both", "DEMO", controlRepToday(s("000001"), controlRepGroups({s("G01")})), "REP01 REP02"},
        {"the port's group holds REP02 alone", "DEMO", controlRepToday(s("000001"), controlRepGroups({s("G02")})), "REP02"},
        {"two groups", "DEMO", controlRepToday(s("000001"), controlRepGroups({s("G02"), s("G01")})), "REP01 REP02"},
        {"a group without couriers", "DEMO", controlRepToday(s("000001"), controlRepGroups({s("G03")})), ""},
        {"another branch's clerk asking for 000001 sees none of its couriers", "NOR01", controlRepToday(s("000001")), ""},
        {"that clerk's own couriers", "NOR01", controlRepToday(s("000002")), "NRP01 NRP02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginUser(QString::fromUtf8(c.login), s("demo")).ok);
        EXPECT_EQ(controlRepCodes(*controlRep(client, c.fragment)), QString::fromUtf8(c.couriers));
    }
}

// The window's fragment is answered by the server's own query; the same fragment off its shape by a
// blank runs as written. Both count alike for every kind of session, and neither counts a row the
// session may not read: REP01's pickup of today from 000001 that 000002 is charged with and has not
// validated is the administrator's alone.
TEST(ControlRep, TheServersAnswerCountsAsTheFragmentRunAsWrittenWithinTheSessionsRights)
{
    VeldaServer::Options options = servertest::demoWithLookups();
    options.seed += s("row\tRECOGIDAS\tV_COD=0000000991\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000002"
                      "\tV_COD_AGE_DES=000002\tB_VALIDADA=0\tV_COD_CLI=00001\tV_COD_REP=REP01\tD_FEC_REC=today\n"
                      "row\tREC_ESTADOS\tV_COD_REC=0000000991\tI_ID=1\tV_COD_TIPO_EST=RRP\tB_ULT=1\n");
    VeldaServer server(options);
    const QString fragments[] = {controlRepToday(s("000001")), controlRepToday(s("000001"), controlRepGroups({s("G02"), s("G01")})),
                                 controlRepToday(s("000002"))};
    std::map<QString, QString> repTotals;
    for (const char* login : {"DEMO", "NOR01", "ADM01"}) {
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginUser(QString::fromUtf8(login), s("demo")).ok);
        for (const QString& fragment : fragments) {
            SCOPED_TRACE(std::string(login) + ": " + fragment.right(160).toStdString());
            const auto answered = controlRep(client, fragment);
            EXPECT_EQ(controlRepLines(*answered), controlRepLines(*controlRep(client, fragment + u' ')));
            if (fragment == fragments[0] && answered->locate(s("V_COD"), s("REP01")))
                repTotals[QString::fromUtf8(login)] = answered->value(s("I_TOTAL_REC")).toString() + u' '
                                                      + answered->value(s("I_REC_REA")).toString();
        }
    }
    ASSERT_EQ(repTotals.count(s("DEMO")), 1U);
    ASSERT_EQ(repTotals.count(s("ADM01")), 1U);
    EXPECT_EQ(repTotals.count(s("NOR01")), 0U);
    const QStringList branch = repTotals[s("DEMO")].split(u' ');
    const QStringList admin = repTotals[s("ADM01")].split(u' ');
    EXPECT_EQ(admin[0].toInt(), branch[0].toInt() + 1);
    EXPECT_EQ(admin[1].toInt(), branch[1].toInt() + 1);
}

TEST(ControlRep, TheAmountsToPayInAreTheDeliveredCashOfTheChosenCouriers)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const auto amounts = [&](const QString& agency, const QStringList& couriers) {
        std::optional<RepReembolsosStructArray> out;
        client.mantenimientos->CalculaRepIngresos(agency, controlRepTodayValue(), strings(couriers), out);
        QStringList lines;
        for (int i = 0; out && i < out->Count(); ++i)
            lines.append(out->ItemAt(i)->strCodRep + u'=' + QString::number(out->ItemAt(i)->dTotal));
        return lines.join(u' ');
    };
    const QString rep01 = amounts(s("000001"), {s("REP01")});
    EXPECT_FALSE(rep01.isEmpty());
    EXPECT_TRUE(rep01.startsWith(s("REP01=")));
    EXPECT_EQ(amounts(s("000001"), {s("REP02")}), QString()) << "REP02 delivered no cash on delivery";
    EXPECT_EQ(amounts(s("000001"), {s("REP02"), s("REP01")}), rep01);
    EXPECT_EQ(amounts(s("000002"), {s("REP01")}), QString()) << "another branch's couriers are not this session's";
    QString message;
    EXPECT_FALSE(servertest::serverException([&] { amounts(s("000001"), {s("REP01XX")}); }, &message).isEmpty());
}

TEST(ControlRep, SettlingAnswersItsCodesAndChangesRowsOnlyOnSuccess)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    const auto settled = [&] {
        const auto rows = controlRep(client, controlRepToday(s("000001")));
        QStringList codes;
        for (rows->first(); !rows->eof(); rows->next())
            if (rows->value(s("B_LIQUIDADO")).toBool())
                codes.append(rows->value(s("V_COD")).toString());
        return codes.join(u' ');
    };
    const struct {
        const char* what;
        QStringList couriers;
        bool settle;
        const char* user;
        int bank;
        int code;
        const char* after;
    } steps[] = {
        {"an unknown bank", {s("REP01")}, true, "DEMO", 99, 2, ""},
        {"another branch's bank", {s("REP01")}, true, "DEMO", 3, 2, ""},
        {"a user who pays in other than the session's", {s("REP01")}, true, "ADM01", 1, 3, ""},
        {"a courier of another branch", {s("REP01"), s("NRP01")}, true, "", 0, 1, ""},
        {"an inactive courier", {s("REP09")}, true, "", 0, 1, ""},
        {"no courier", {}, true, "", 0, 1, ""},
        {"with the branch's bank", {s("REP01")}, true, "DEMO", 1, 0, "REP01"},
        {"again, with one already settled", {s("REP01"), s("REP02")}, true, "", 0, 0, "REP01 REP02"},
        {"unmarking one", {s("REP02")}, false, "", 0, 0, "REP01"},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(controlRepMark(client, c.couriers, c.settle, QString::fromUtf8(c.user), c.bank), c.code);
        EXPECT_EQ(settled(), QString::fromUtf8(c.after));
    }

    // Another branch's clerk settles nothing of 000001, and a customer nothing at all.
    ServerTestClient norte(server);
    ASSERT_TRUE(norte.loginUser(s("NOR01"), s("demo")).ok);
    EXPECT_EQ(controlRepMark(norte, {s("REP01")}, false), 1);
    EXPECT_EQ(settled(), s("REP01"));
    // A clerk of the branch whose profile only looks at the monitor ("SL") settles nothing.
    ServerTestClient consulta(server);
    ASSERT_TRUE(consulta.loginUser(s("CON01"), s("demo")).ok);
    EXPECT_EQ(controlRepMark(consulta, {s("REP02")}, true), 1);
    EXPECT_EQ(controlRepMark(consulta, {s("REP01")}, false), 1);
    EXPECT_EQ(settled(), s("REP01"));
}

TEST(ControlRep, SettlingWithABankDepositsTheCouriersCashOfTheDay)
{
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(s("DEMO"), s("demo")).ok);
    // The collections of the day's delivered cash of a courier: "Informe" (every state) and
    // "Ingresar" (pending deposit), each row its note, bank and whether deposited.
    const auto collections = [&](const QString& courier, bool pendingOnly) {
        const QString today = QDate::currentDate().toString(u"yyyyMMdd");
        const QString fragment = s(" and E.V_COD_REP = '%1' and E.D_FEC_HORA_ASIG_REP >= '%2' and E.F_REEMBOLSO <> 0").arg(courier, today)
                                 + (pendingOnly ? s(" and (A.D_FEC_ING is NULL)") : QString());
        const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_AUX"), strings({s("V_IMPORTE")}), variants({s("R")}), fragment),
                                             s("INF_AUX"));
        QStringList rows;
        for (t->first(); !t->eof(); t->next())
            rows.append(t->value(s("V_ALBARAN")).toString() + u'/' + t->value(s("V_COD_TIPO_EST")).toString() + u'/'
                        + (t->value(s("CB_ING")).toBool() ? s("ingresado") : s("pendiente")) + u'/' + t->value(s("I_ID_BAN_ING")).toString());
        rows.sort();
        return rows;
    };
    const QStringList before = collections(s("REP01"), false);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(collections(s("REP01"), true), before);

    // Settled without a bank: nothing deposited.
    ASSERT_EQ(controlRepMark(client, {s("REP01")}, true), 0);
    EXPECT_EQ(collections(s("REP01"), true), before);
    ASSERT_EQ(controlRepMark(client, {s("REP01")}, false), 0);

    // With the branch's bank: the delivered ones (ENT) are deposited in it, so "Ingresar" no
    // longer offers them; the others stay pending.
    ASSERT_EQ(controlRepMark(client, {s("REP01")}, true, s("DEMO"), 1), 0);
    QStringList deposited = before;
    QStringList pending;
    for (QString& row : deposited) {
        if (row.section(u'/', 1, 1) == u"ENT")
            row = row.section(u'/', 0, 1) + s("/ingresado/1");
        else
            pending.append(row);
    }
    ASSERT_NE(pending.size(), deposited.size());
    EXPECT_EQ(collections(s("REP01"), false), deposited);
    EXPECT_EQ(collections(s("REP01"), true), pending);
    // Settled again, the deposit stays as it was.
    ASSERT_EQ(controlRepMark(client, {s("REP01")}, false), 0);
    ASSERT_EQ(controlRepMark(client, {s("REP01")}, true, s("DEMO"), 1), 0);
    EXPECT_EQ(collections(s("REP01"), false), deposited);
}
