// The route data report on the demo: the vehicles of the daily routes by the window's fragments,
// seen as the daily routes are (the platforms of each side, the distribution branch), with the
// minutes late and the route's kilometres, and the billing code and cost kept without "AdmRutas".
#include "tests/support/ServerTestClient.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// Runs the report with no parameters of its own: the filter and the order both travel in the
// fragment.
std::unique_ptr<dataset::MemTable> datosRutas(ServerTestClient& client, const QString& fragment)
{
    return servertest::loadTable(
        client.consultas->TraeRegAddSQL(s("INF_RUTAS_VEHICULO_DIARIOS"), strings({}), variants({}), fragment),
        s("INF_RUTAS_VEHICULO_DIARIOS"));
}

// "R01/1 R01/2 ..." in the order of the fragment.
QString datosRutasVehiculos(ServerTestClient& client, const QString& fragment)
{
    const auto t = datosRutas(client, fragment);
    QStringList out;
    // The rows are joined as they arrive, without sorting, so a comparison also checks the
    // fragment's "order by". A fragment without one is fit only for results of at most one row.
    for (t->first(); !t->eof(); t->next())
        out.append(t->value(s("V_COD_RUTA")).toString() + u'/' + t->value(s("I_ID")).toString());
    return out.join(u' ');
}

// The date range the window sends: the upper bound is the day after "Hasta", excluded.
QString datosRutasRango(int desde, int hasta)
{
    // Both arguments are days counted from today. With today at 10 March 2024, (-1, 0) gives >=
    // '20240309' and < '20240311', which takes in the whole of the 9th and the 10th; (-1, -1)
    // stops before '20240310' and leaves yesterday alone.
    const QDate hoy = QDate::currentDate();
    return s(" where RVD.D_FECHA >= '%1' and RVD.D_FECHA < '%2'")
        .arg(hoy.addDays(desde).toString(s("yyyyMMdd")), hoy.addDays(hasta + 1).toString(s("yyyyMMdd")));
}

} // namespace

// The same demo is read by several users, and each expected text depends on two things together:
// the routes the session may see and the fragment that narrows them.
TEST(InfRutasVehiculoDiarios, TheVehiclesOfTheRangeBySessionAndFilter)
{
    VeldaServer server(servertest::demoWithLookups());
    // Holds the "where" without an order, so that each case can add its "and" conditions before
    // orden closes the statement.
    const QString hoy = datosRutasRango(0, 0);
    const QString orden = s(" order by RVD.V_COD_RUTA, RVD.I_ID");
    // The parentheses keep the "or" inside the date range; without them a route arriving at the
    // branch would match on any day. Both '%1' take the same branch code.
    const QString ambas = s(" and (R.V_COD_AGE_ORI = '%1' or R.V_COD_AGE_DES = '%1')");
    // An empty esperado means that the report answers with no rows, not that the call fails. R03
    // shows the session's limit: the administrator and the platform get R03/4 today, DEMO's list
    // stops at R02/3, and CON01 gets nothing even when it names R03.
    const struct {
        const char* que;
        const char* usuario;
        QString fragmento;
        const char* esperado;
    } casos[] = {
        {"the administrator at a non-platform, every route of the day", "ADM01", hoy + orden, "R01/1 R01/2 R02/3 R03/4"},
        {"yesterday alone", "ADM01", datosRutasRango(-1, -1) + orden, "R01/5"},
        {"two days", "ADM01", datosRutasRango(-1, 0) + orden, "R01/1 R01/2 R01/5 R02/3 R03/4"},
        {"the marked routes", "ADM01", hoy + s(" and (RVD.V_COD_RUTA = 'R02' or RVD.V_COD_RUTA = 'R03')") + orden, "R02/3 R03/4"},
        {"doubled vehicles alone", "ADM01", hoy + s(" and RVD.B_DOBLAJE = 1 ") + orden, ""},
        {"vehicles not doubled", "ADM01", hoy + s(" and RVD.B_DOBLAJE = 0 ") + orden, "R01/1 R01/2 R02/3 R03/4"},
        {"a platform, either side", "SUR01", hoy + ambas.arg(s("000012")) + orden, "R01/1 R01/2 R02/3 R03/4"},
        {"a platform, its departures", "SUR01", hoy + s(" and R.V_COD_AGE_ORI = '000012'") + orden, "R01/1 R01/2 R03/4"},
        {"a platform, its arrivals", "SUR01", hoy + s(" and R.V_COD_AGE_DES = '000012'") + orden, "R02/3"},
        {"the distribution branch reads its own routes", "DEMO", hoy + orden, "R01/1 R01/2 R02/3"},
        {"a non-platform clerk under either side", "DEMO", hoy + ambas.arg(s("000001")) + orden, ""},
        {"a branch asked by the fragment that the session may not see", "CON01", hoy + s(" and RVD.V_COD_RUTA = 'R03'"), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A new client for each case, so the login of one user does not carry over to the next.
        // The server is shared, since the cases only read.
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginUser(QString::fromUtf8(c.usuario), s("demo")).ok);
        EXPECT_EQ(datosRutasVehiculos(client, c.fragmento), QString::fromUtf8(c.esperado)) << c.fragmento.toStdString();
    }
}

// Both users ask for the same two vehicles of R01. Everything but the billing code and the cost
// must be equal for them, so those two values alone depend on the user.
TEST(InfRutasVehiculoDiarios, TheRouteTheDelaysAndTheCostsKeptWithoutAdmRutas)
{
    VeldaServer server(servertest::demoWithLookups());
    // The order by I_ID fixes which row is which below: vehicle 1 comes first and vehicle 2
    // second.
    const QString fragmento = datosRutasRango(0, 0) + s(" and RVD.V_COD_RUTA = 'R01' order by RVD.I_ID");
    const struct {
        const char* usuario;
        bool costes;
    } casos[] = {{"ADM01", true}, {"SUR01", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        ServerTestClient client(server);
        ASSERT_TRUE(client.loginUser(QString::fromUtf8(c.usuario), s("demo")).ok);
        const auto t = datosRutas(client, fragmento);
        // Stops the test unless there are exactly two rows, because the checks below read the
        // first and the second without testing for the end.
        ASSERT_EQ(t->recordCount(), 2);
        t->first();
        EXPECT_EQ(t->value(s("V_NOM_RUTA")).toString(), s("Sur - Norte"));
        EXPECT_DOUBLE_EQ(t->value(s("F_KMS")).toDouble(), 42.5);
        EXPECT_EQ(t->value(s("I_DIF_HORA_SAL")).toInt(), 5);
        EXPECT_EQ(t->value(s("I_DIF_HORA_LLEG")).toInt(), 10);
        // For SUR01 the row still comes, with the code as empty text and the cost as 0: the values
        // are held back, not the vehicle.
        EXPECT_EQ(t->value(s("V_COD_FACTU")).toString(), c.costes ? s("FAC-R01") : QString());
        EXPECT_DOUBLE_EQ(t->value(s("F_COSTE")).toDouble(), c.costes ? 350.0 : 0.0);
        t->next();
        // The second vehicle left on time and arrived 40 minutes late, against 5 and 10 for the
        // first, so the delays belong to each vehicle and not to the route.
        EXPECT_EQ(t->value(s("I_DIF_HORA_SAL")).toInt(), 0);
        EXPECT_EQ(t->value(s("I_DIF_HORA_LLEG")).toInt(), 40);
    }
}
