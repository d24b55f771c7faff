/*
 * Runs the customer shipment report and its validations against a real server process started on a
 * temporary database with demo data. Clients log in as staff, customer or department, send the
 * fragment built by ConsultaInfEnvCli and compare the shipment codes that come back. The tests
 * check that the fragments are accepted as SQL and that the server applies the session's own
 * limits whatever the fragment says. Validation is also checked through dumps of the stored data,
 * taken before and after.
 */
#include "reports/shipments/customers/FiltroInfEnvCli.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

// The demo's customers' shipments of today (server/demo-lookups.seed): 0541 (00001, DEP1, open
// incident), 0542 (00001, DEP2, carriage forward), 0543 (validated, delivered), 0544 (00002),
// 0545 (00001, carriage forward, to 000002) of 000001; 0546 of the northern branch.
QString envio(const char* albaran, const char* agencia = "000001")
{
    // Builds the 22-character code: charging branch (6), origin branch (6) and shipment number
    // (10). For "0541" that is 000001, 000001 and 0000000541. Both branches are the same here,
    // which holds for the demo shipments used.
    return QString::fromLatin1(agencia) + QString::fromLatin1(agencia) + u"000000"_s + QString::fromLatin1(albaran);
}

class InfEnvCliServidor : public ::testing::Test {
protected:
    // Adds the database path to the demo options, so that the server works on the file that dump
    // reads later.
    static VeldaServer::Options opciones(const QString& base)
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.arguments += {u"--database"_s, base};
        return o;
    }

    // The 22-character codes of the report's own demo shipments (0000000541 to 0000000546) the mode's
    // table answers to the fragment, sorted; the demo's other reports add shipments of their own.
    static QStringList codigos(ServerTestClient& c, TModo modo, const QString& fragmento)
    {
        const QString tabla = Rasgos(modo).tabla.toString();
        const std::unique_ptr<dataset::MemTable> t =
            servertest::loadTable(c.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), fragmento), tabla);
        QStringList out;
        // The prefix keeps numbers 0000000540 to 0000000549, so shipments added by other demo
        // reports don't disturb the expected lists.
        for (t->first(); !t->eof(); t->next())
            if (t->value(u"V_ALBARAN"_s).toString().startsWith(u"000000054"_s))
                out.append(t->value(u"V_COD_AGE_CARGO"_s).toString() + t->value(u"V_COD_AGE_ORI"_s).toString()
                       + t->value(u"V_ALBARAN"_s).toString());
        // Sorting makes the result independent of the order in which the server returns rows.
        // Expected lists must therefore be written in ascending order.
        std::sort(out.begin(), out.end());
        return out;
    }
    static FiltroInfEnvCli hoy()
    {
        FiltroInfEnvCli f;
        f.desde = f.hasta = QDate::currentDate();
        return f;
    }
    static QString fragmento(const FiltroInfEnvCli& f, TModo modo, bool agencia)
    {
        // The session here is made by hand and is separate from the client's login. The caller
        // must pass the agencia flag that suits the client, or the fragment will describe another
        // kind of session.
        const QueryFragment q = ConsultaInfEnvCli(f, modo, {agencia, u"000001"_s, u"00001"_s, QString()});
        // EXPECT is needed because ASSERT can't be used in a function that returns a value. After
        // a failure the text is still returned.
        EXPECT_TRUE(q.isValid());
        return q.text();
    }
    // Turns the outcome into a word, so that a refusal, which arrives as an exception, can be
    // compared like any other result.
    static QString valida(ServerTestClient& c, const QStringList& envios)
    {
        try {
            c.mantenimientos->ValidaEnvios(strings(envios));
            return u"validated"_s;
        } catch (const std::exception&) {
            return u"refused"_s;
        }
    }
    QString dump() const { return testsupport::storedDump(base); }

    // The order of these members matters. The path needs the directory and the server needs the
    // path; on destruction the server goes first, before its directory is removed.
    testsupport::TempDir dir;
    const QString base = dir.file(u"envcli.db"_s);
    VeldaServer server{opciones(base)};
};

} // namespace

TEST_F(InfEnvCliServidor, EachModesFragmentRunsOnTheShipmentsOfTheSessionsKind)
{
    // Three logins share one server and one database, so differences between their lists come from
    // the session and the fragment, not from the data.
    ServerTestClient agencia{server}, cliente{server}, departamento{server};
    ASSERT_TRUE(agencia.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(cliente.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    ASSERT_TRUE(departamento.loginDepartment(u"000001"_s, u"00001"_s, u"DEP1"_s, u"demo"_s));
    const QString e0541 = envio("0541"), e0542 = envio("0542"), e0543 = envio("0543"), e0544 = envio("0544"), e0545 = envio("0545");
    using F = FiltroInfEnvCli;
    // The flag agencia must match the kind of sesion. The last row names no department in its
    // fragment and still expects 0541 alone, so that limit has to come from the server.
    const struct {
        const char* nombre;
        ServerTestClient& sesion;
        bool agencia;
        TModo modo;
        std::function<void(F&)> ajusta;
        QStringList esperados;
    } casos[] = {
        {"the report: every customers' shipment of the branch", agencia, true, TModo::moInf, [](F&) {},
         {e0541, e0542, e0543, e0544, e0545}},
        {"the validation: those not validated", agencia, true, TModo::moInfValEnv, [](F&) {}, {e0541, e0542, e0544, e0545}},
        {"carriage forward not valued", agencia, true, TModo::moInfValPorDeb, [](F&) {}, {e0542, e0545}},
        {"Sin incidencias", agencia, true, TModo::moInf, [](F& f) { f.conInciRes = f.conInciSinRes = false; },
         {e0542, e0543, e0544, e0545}},
        {"both Con incidencias boxes: the shipment with an open incident", agencia, true, TModo::moInf,
         [](F& f) { f.sinInci = false; }, {e0541}},
        {"Con incidencias resueltas: none", agencia, true, TModo::moInf, [](F& f) { f.sinInci = f.conInciSinRes = false; }, {}},
        {"a customer range", agencia, true, TModo::moInf, [](F& f) { f.cliDesde = u"00002"_s; }, {e0544}},
        {"by delivery date", agencia, true, TModo::moInf, [](F& f) { f.fecha = FechaInfEnvCli::Entrega; }, {e0543}},
        {"by documentation date", agencia, true, TModo::moInfValEnv, [](F& f) { f.fecha = FechaInfEnvCli::Documentacion; },
         {e0541, e0542, e0544, e0545}},
        {"to the northern branch", agencia, true, TModo::moInf, [](F& f) { f.ageDes = {false, {u"000002"_s}}; }, {e0541, e0545}},
        {"Interciudad alone: none between branches of one centre", agencia, true, TModo::moInf,
         [](F& f) { f.puente = f.recogida = false; }, {}},
        {"last state given: none of these has one", agencia, true, TModo::moInf, [](F& f) { f.estadoUlt = {false, {u"ENT"_s}}; }, {}},
        {"without traceability", agencia, true, TModo::moInf, [](F& f) { f.trazabilidad = ThreeWay::No; },
         {e0541, e0542, e0543, e0544, e0545}},
        {"the customer validates its own", cliente, false, TModo::moInfValEnv, [](F&) {}, {e0541, e0542, e0545}},
        {"the customer by a department", cliente, false, TModo::moInfValEnv, [](F& f) { f.departamento = u"DEP2"_s; }, {e0542}},
        {"the department its own", departamento, false, TModo::moInfValEnv, [](F& f) { f.departamento = u"DEP1"_s; }, {e0541}},
        {"the department, whatever department the fragment names", departamento, false, TModo::moInfValEnv, [](F&) {}, {e0541}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = hoy();
        c.ajusta(f);
        EXPECT_EQ(codigos(c.sesion, c.modo, fragmento(f, c.modo, c.agencia)), c.esperados);
    }
    // A fragment that widens its condition does not reach past the session's shipments.
    EXPECT_EQ(codigos(cliente, TModo::moInfValEnv, fragmento(hoy(), TModo::moInfValEnv, false) + u" or 1 = 1"_s).size(),
              codigos(cliente, TModo::moInfValEnv, QString()).size());
    // Equal sizes alone would also pass if both lists were too wide. This pins the limit itself:
    // 0544 belongs to customer 00002 and must stay out even with an empty fragment.
    EXPECT_FALSE(codigos(cliente, TModo::moInfValEnv, QString()).contains(e0544));
}

TEST_F(InfEnvCliServidor, ValidatingAllValidatesTheListedShipmentsAndNothingElse)
{
    ServerTestClient agencia{server}, cliente{server}, consulta{server};
    ASSERT_TRUE(agencia.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(cliente.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    ASSERT_TRUE(consulta.loginUser(u"CON01"_s, u"demo"_s).ok);
    // Built once and reused, so the lists before and after validating come from the same question.
    const QString validacion = fragmento(hoy(), TModo::moInfValEnv, true);

    // The first two rows begin with a shipment the session may validate. Refusing them must leave
    // that one untouched too, so a list is taken whole or not at all. The malformed codes have 21
    // and 23 characters instead of 22.
    const struct {
        const char* nombre;
        ServerTestClient& sesion;
        QStringList envios;
    } rechazos[] = {
        {"another branch's shipment", agencia, {envio("0541"), envio("0546", "000002")}},
        {"another customer's shipment", cliente, {envio("0541"), envio("0544")}},
        {"a profile that only looks", consulta, {envio("0541")}},
        {"a code that is not a shipment's", agencia, {envio("0541").left(21)}},
        {"a code with more than its columns", agencia, {envio("0541") + u'9'}},
        {"more shipments than the validation window lists", agencia, QStringList(60001, envio("0541"))},
    };
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.nombre);
        // A new dump for each row ties a stray write to the row that caused it.
        const QString antes = dump();
        EXPECT_EQ(valida(r.sesion, r.envios), u"refused"_s);
        // Comparing inside EXPECT_TRUE keeps two whole database dumps out of the failure output.
        EXPECT_TRUE(dump() == antes) << "a refused validation stores nothing";
    }

    // The customer validates its own; the branch then the rest the list shows, twice over.
    EXPECT_EQ(valida(cliente, {envio("0542")}), u"validated"_s);
    // Of the branch's five shipments, 0543 was validated from the start and 0542 has just been
    // validated by the customer, which leaves three.
    const QStringList listados = codigos(agencia, TModo::moInfValEnv, validacion);
    EXPECT_EQ(listados, (QStringList{envio("0541"), envio("0544"), envio("0545")}));
    EXPECT_EQ(valida(agencia, listados), u"validated"_s);
    EXPECT_EQ(codigos(agencia, TModo::moInfValEnv, validacion), QStringList());
    // The second pass sends the same codes again. It must be accepted, not refused, and must leave
    // the stored data identical.
    const QString validados = dump();
    EXPECT_EQ(valida(agencia, listados), u"validated"_s);
    EXPECT_TRUE(dump() == validados) << "validating the validated changes nothing";
    // Validated shipments leave the validation list but stay in the report, so all five are still
    // there.
    EXPECT_EQ(codigos(agencia, TModo::moInf, fragmento(hoy(), TModo::moInf, true)).size(), 5);
    // An empty list counts as a success, not as a refusal.
    EXPECT_EQ(valida(agencia, {}), u"validated"_s);
}

TEST_F(InfEnvCliServidor, OnlyStaffReadTheReportAndTheCarriageForwardValidation)
{
    ServerTestClient cliente{server};
    ASSERT_TRUE(cliente.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    // The validation of shipments is left out because customers may use it, as the first test
    // shows.
    for (const TModo modo : {TModo::moInf, TModo::moInfValPorDeb}) {
        SCOPED_TRACE(Rasgos(modo).tabla.toString().toStdString());
        // Declared outside the try so that it stays empty if the server throws. Either answer
        // passes, an exception or no rows.
        QStringList filas;
        try {
            // The fragment asks for the customer's own shipments, which exist in both modes: 0542
            // and 0545, for example, are carriage forward. An empty result therefore comes from
            // the server's limit, not from a lack of matching data.
            filas = codigos(cliente, modo, fragmento(hoy(), modo, false));
        } catch (const std::exception&) {
        }
        EXPECT_EQ(filas, QStringList());
    }
}
