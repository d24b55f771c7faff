// The cancelled shipments report on the demo: the cancelled shipments each kind of login sees,
// narrowed by the fragment's dates, custom field and its exists / not exists tails over charges.
#include "tests/support/ServerTestClient.h"

#include "tests/support/PlanSentencias.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Printers.h"
#include "tests/support/Utf8.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <sqlite3.h>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the report for whoever the client is logged in as, so a login has to come first. The result
// is one line of delivery notes, and a report with no rows gives the empty string the table below
// expects for a refused branch.
QString albaranesAnulados(ServerTestClient& client, const QString& fragmento)
{
    const auto t = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_ENVIOS_ANUL"), strings({}), variants({}), fragmento),
                                         s("INF_ENVIOS_ANUL"));
    QStringList out;
    for (t->first(); !t->eof(); t->next())
        out << t->value(s("V_ALBARAN")).toString();
    // The comparison is of whole strings, so rows are put in a fixed order; zero-padded numbers of
    // equal width sort as text the way they do as numbers.
    out.sort();
    return out.join(u' ');
}

} // namespace

TEST(InfEnviosAnul, TheCancelledShipmentsOfTheSessionByTheFragment)
{
    VeldaServer server(servertest::demoWithLookups());
    const QDate hoy = QDate::currentDate();
    // The upper bound is the next day, excluded, so any hour of today matches: on 31 December 2024
    // it reads >= '20241231' and < '20250101'.
    const QString hoyTransito = s(" where E.D_FECHA >= '%1' and E.D_FECHA < '%2'")
                                    .arg(hoy.toString(s("yyyyMMdd")), hoy.addDays(1).toString(s("yyyyMMdd")));
    // The leading space lets the same text follow " and not" and still read "not exists". A charge
    // names its shipment by one joined key of charging branch, origin branch and delivery note.
    const QString cargos = s(" exists (select C.V_COD from CARGOS C where C.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN)");
    // The two charge cases split the first one's three shipments, 1031 against 1032 and 1033. The
    // case without a fragment adds 1009 and 1019, which shows that the date bounds do exclude
    // something.
    const struct {
        const char* que;
        const char* login; // a user, or "customer" / "department"
        QString fragmento;
        const char* esperado;
    } casos[] = {
        {"the branch's cancelled today", "DEMO", hoyTransito, "0000001031 0000001032 0000001033"},
        {"with a charge", "DEMO", hoyTransito + s(" and ") + cargos, "0000001031"},
        {"without a charge", "DEMO", hoyTransito + s(" and not") + cargos, "0000001032 0000001033"},
        {"the fifth custom field", "DEMO", hoyTransito + s(" and E.B_CAMPO_5 = 1"), "0000001033"},
        {"every date of the branch", "DEMO", QString(), "0000001009 0000001019 0000001031 0000001032 0000001033"},
        {"Agencia Norte's own", "NOR01", hoyTransito, "0000001031 0000001033 0000002031"},
        {"another branch asked by the fragment", "NOR01", hoyTransito + s(" and E.V_COD_AGE_CARGO = '000001' and E.V_COD_AGE_DES = '000001'"), ""},
        {"the customer's", "customer", hoyTransito, "0000001031 0000001032 0000001033"},
        {"the department's", "department", hoyTransito, "0000001033"},
        {"the administrator's", "ADM01", hoyTransito, "0000001031 0000001032 0000001033 0000002031"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A new client for each case keeps one login from carrying over into the next, while the
        // server and its data are shared.
        ServerTestClient client(server);
        const QString login = QString::fromUtf8(c.login);
        if (login == u"customer")
            ASSERT_TRUE(client.loginCustomer(s("000001"), s("00001"), s("demo")));
        else if (login == u"department")
            ASSERT_TRUE(client.loginDepartment(s("000001"), s("00001"), s("DEP1"), s("demo")));
        else
            ASSERT_TRUE(client.loginUser(login, s("demo")).ok);
        EXPECT_EQ(albaranesAnulados(client, c.fragmento), QString::fromUtf8(c.esperado)) << c.fragmento.toStdString();
    }
}

// The cancelled shipments found by each of the report's date kinds in an index, the shipment's
// charges by theirs: no step of the plan reads a whole table.
TEST(InfEnviosAnul, EachDateKindFindsTheCancelledShipmentsByAnIndex)
{
    VeldaServer::Options o;
    o.demo = true;
    // The plan is read through a second SQLite connection, which needs a database file to open.
    o.databaseFile = true;
    VeldaServer server(o);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server.databaseFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const char* columna : {"D_FEC_HORA_ALTA", "D_FECHA", "D_FEC_ENTR"}) {
        SCOPED_TRACE(columna);
        const QString c = QString::fromLatin1(columna);
        // This text goes straight to SQLite, where + would add numbers, so the key is joined with
        // || instead.
        const QStringList plan = testsupport::pasosPlan(
            db, u"SELECT E.V_ALBARAN FROM CONS_ENVIO_ANUL AS E WHERE E."_s + c + u" >= 46000 AND E."_s + c
                    + u" < 46001 AND NOT EXISTS (SELECT C.V_COD FROM CARGOS C WHERE C.V_COD_ENVIO = E.V_COD_AGE_CARGO"
                      " || E.V_COD_AGE_ORI || E.V_ALBARAN)"_s);
        // An empty or failed plan has no SCAN step either and would pass the loop below unnoticed.
        ASSERT_TRUE(plan.filter(u"(no plan)"_s).isEmpty()) << plan.join(u"; "_s).toStdString();
        ASSERT_FALSE(plan.isEmpty());
        for (const QString& paso : plan)
            EXPECT_FALSE(paso.startsWith(u"SCAN "_s)) << plan.join(u"; "_s).toStdString();
    }
    sqlite3_close(db);
}
