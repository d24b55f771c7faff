/*
 * Runs the fragments of both shipment reports on a demo server with seeded rows and checks which
 * records come back. The fixture starts a server and a client for each test; a test logs in,
 * builds a fragment or writes one by hand, sends it through TraeRegAddSQL and reduces the returned
 * table to short keys. What comes back depends on both the fragment and the logged-in session,
 * which is why the same fragment is tried with three logins. A last test, on a server of its own
 * with a database file, checks the limit on the number of rows.
 */
#include "reports/shipments/FiltroInfEnviosEstados.h"
#include "reports/shipments/FiltroInfEnviosGeneral.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/StoredImage.h"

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

// Shipments delivered in May 2025: 8001 of the demo branch, sent to 000002, delivered late on the
// last day of the range, with an open incident and two states (the last REP); 8002 of 000002 sent
// to the demo branch, delivered with proof, its last state entered by a department; 8003 of a
// branch the demo user does not see.
const char* const kFilasInfEnvServ = R"(row	AGENCIAS	V_COD=000003	V_NOM=Agencia Lejana	V_COD_CR=000003	B_PROPIA=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	D_FECHA=2025-05-02T10:00:00	D_FEC_ENTR=2025-05-10T15:30:00	V_COD_AGE_DES=000002	V_COD_CLI=00001	V_COD_TIPO_SERV=24	V_CAMPO_1=AB%C	B_TECLE_DES=1	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008002	D_FECHA=2025-05-03T10:00:00	D_FEC_ENTR=2025-05-05T00:00:00	V_COD_AGE_DES=000001	V_COD_CLI=00009	V_COD_TIPO_SERV=48	V_CAMPO_1=ABXC	B_TECLE_DES=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000003	V_COD_AGE_ORI=000003	V_ALBARAN=0000008003	D_FECHA=2025-05-03T10:00:00	D_FEC_ENTR=2025-05-05T00:00:00	V_COD_AGE_DES=000003	B_ANULADO=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=0	V_COD_USU_ALTA=DEMO
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=2	V_COD_TIPO_EST=REP	B_ULT=1	V_COD_REP_ALTA=REP01
row	ENV_ESTADOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008002	I_ID=1	V_COD_TIPO_EST=ENT	B_ULT=1	V_COD_CLI_ALTA=00009	V_COD_CLI_DEP_ALTA=DEP9
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000008001	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=2025-05-04T12:00:00
row	ENV_POD	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000008002	V_NOM=Ana	V_COD_USU_ALTA=DEMO
)";

// The same shape that claves builds, charge branch and note, so that expected and returned keys
// can be compared directly. The by-state tests add # and the id of the state record.
const QString k8001 = u"000001/0000008001"_s;
const QString k8002 = u"000002/0000008002"_s;
const QString k8003 = u"000003/0000008003"_s;

// A new object is made for each test, so logins and data do not carry over from one test to the
// next.
class InfEnviosServidor : public ::testing::Test {
protected:
    // Static because it runs in a member's initializer, while the object is still being built. The
    // options start from the demo data with its lookups, and the seeded rows come on top of that.
    static VeldaServer::Options opciones()
    {
        VeldaServer::Options o = servertest::demoWithLookups();
        o.seed = QString::fromUtf8(kFilasInfEnvServ);
        return o;
    }

    // Sends the fragment with no parameter names or values: all the conditions travel in the text
    // itself. The caller owns the returned table.
    std::unique_ptr<dataset::MemTable> trae(ServerTestClient& c, const QString& tabla, const QString& fragmento)
    {
        return servertest::loadTable(c.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), fragmento), tabla);
    }
    // The charge branch and note of each row, in the rows' order (with the state's id for the
    // by-state report).
    QStringList claves(ServerTestClient& c, const QString& tabla, const QString& fragmento, bool ordenadas = true)
    {
        const std::unique_ptr<dataset::MemTable> t = trae(c, tabla, fragmento);
        QStringList out;
        for (t->first(); !t->eof(); t->next()) {
            QString clave = t->value(u"V_COD_AGE_CARGO"_s).toString() + u'/' + t->value(u"V_ALBARAN"_s).toString();
            // A shipment has one row per state record in the by-state report, so without the id
            // two states of 8001 would give the same key twice.
            if (tabla == u"INF_ENVIOS_ESTADOS")
                clave += u'#' + t->value(u"I_ID"_s).toString();
            out.append(clave);
        }
        // Sorted by default, because a fragment without an order by promises no order; the test on
        // the order of the rows reads the table itself.
        if (ordenadas)
            std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before the client, which is built on it. Members are destroyed in reverse, so the
    // client goes before its server.
    VeldaServer server{opciones()};
    ServerTestClient demo{server};
};

FiltroInfEnviosGeneral filtroMayo()
{
    FiltroInfEnviosGeneral f;
    f.desde = QDate(2025, 5, 1);
    // The last day is where 8001 was delivered, at 15:30. The fragment asks for < '20250511', so
    // the shipment is in the range; a bound of <= '20250510' would lose it.
    f.hasta = QDate(2025, 5, 10);
    f.tipoEnvios = TipoEnviosInfGeneral::Todos;
    return f;
}

} // namespace

TEST_F(InfEnviosServidor, TheGeneralReportsFragmentsRunOnTheShipmentsTheBranchSees)
{
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    using F = FiltroInfEnviosGeneral;
    // Each case says what to change in the May filter and which keys must come back. An empty list
    // is a real expectation: the fragment has to run and match nothing.
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        QStringList esperadas;
    } casos[] = {
        {"Propios: delivered late on the last day is in the range", [](F&) {}, {k8001}},
        {"Recibidos", [](F& f) { f.envios = EnviosInfGeneral::Recibidos; }, {k8002}},
        {"Con este origen of a charge branch the range has none of", [](F& f) { f.envios = EnviosInfGeneral::ConEsteOrigen; }, {k8001}},
        {"Con incidencias, Sin resolver", [](F& f) {
             f.tipoEnvios = TipoEnviosInfGeneral::ConIncidencias;
             // The seeded incident of 8001 is open, so this case finds it and the next one, which
             // keeps the default of resolved, finds nothing.
             f.resueltas = false;
         },
         {k8001}},
        {"Con incidencias, Resueltas", [](F& f) { f.tipoEnvios = TipoEnviosInfGeneral::ConIncidencias; }, {}},
        {"En reparto by the last state", [](F& f) { f.tipoEnvios = TipoEnviosInfGeneral::EnReparto; }, {k8001}},
        {"Interciudades: same regional centre", [](F& f) { f.tipoEnvios = TipoEnviosInfGeneral::Interciudades; }, {}},
        {"Con cargos adic.: none in May", [](F& f) { f.tipoEnvios = TipoEnviosInfGeneral::ConCargosAdic; }, {}},
        {"Con cargos adic.: the demo's additional charges of a shipment, by its code", [](F& f) {
             f.tipoEnvios = TipoEnviosInfGeneral::ConCargosAdic;
             // The seeded May shipments have no charges, so this case moves the range to March
             // 2024, where the demo data has a shipment with an additional one.
             f.desde = QDate(2024, 3, 1);
             f.hasta = QDate(2024, 3, 31);
         },
         {u"000001/0000001003"_s}},
        {"Tec. dest. No", [](F& f) { f.tecleDes = ThreeWay::No; }, {}},
        {"Recibidos, service type 48", [](F& f) {
             f.envios = EnviosInfGeneral::Recibidos;
             // Recibidos asks for the branch as destination, which leaves 8002, and that shipment
             // has service type 48.
             f.tipoServ = u"48"_s;
         },
         {k8002}},
        {"Propios with another charge branch: none", [](F& f) { f.ageCargo = u"000002"_s; }, {}},
        {"a typed % is a wildcard in Contiene:", [](F& f) { f.campos = {{0, CriterioCondicion::Contiene, u"B%C"_s, Connector::And}}; }, {k8001}},
        {"a typed _ is a wildcard in Comienza por:", [](F& f) {
             // Of the May shipments this relation leaves just 8002, whose field is ABXC: the _
             // stands for the X. The next case compares the same AB_C with =, where _ is a plain
             // character, and finds nothing.
             f.envios = EnviosInfGeneral::Recibidos;
             f.campos = {{0, CriterioCondicion::ComienzaPor, u"AB_C"_s, Connector::And}};
         },
         {k8002}},
        {"Es igual a: no wildcard", [](F& f) { f.campos = {{0, CriterioCondicion::EsIgual, u"AB_C"_s, Connector::And}}; }, {}},
        {"a quote stays in its literal", [](F& f) { f.campos = {{0, CriterioCondicion::EsIgual, u"x' or 1=1 --"_s, Connector::And}}; }, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f = filtroMayo();
        c.ajusta(f);
        // The states are given here as REP and TRA, and the visibility is empty, so it is the
        // server's own cut for the session that limits the rows. 8001 has REP as its last state
        // and therefore answers to En reparto.
        const QueryFragment q = ConsultaInfEnviosGeneral(f, {u"000001"_s, u"REP"_s, u"TRA"_s, QString()});
        // A filter that is refused would give no usable text, so the test stops before sending
        // anything to the server.
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(claves(demo, u"INF_ENVIOS_GENERAL"_s, q.text()), c.esperadas);
    }
}

TEST_F(InfEnviosServidor, TheGeneralReportsRowsComeInItsOrderWithTheLastState)
{
    // This login also sees 8003, which the order and the missing state below both need.
    ASSERT_TRUE(demo.loginUser(u"ADM01"_s, u"demo"_s).ok);
    // 8002 and 8003 have the same delivery date, so the charge branch decides between them, 000002
    // before 000003; 8001 was delivered five days later and comes last.
    const std::unique_ptr<dataset::MemTable> t = trae(
        demo, u"INF_ENVIOS_GENERAL"_s,
        u" where E.D_FEC_ENTR >= '20250501' and E.D_FEC_ENTR < '20250511' order by E.D_FEC_ENTR, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s);
    QStringList orden;
    for (t->first(); !t->eof(); t->next())
        orden.append(t->value(u"V_ALBARAN"_s).toString() + u'/' + t->value(u"V_COD_TIPO_EST"_s).toString());
    // 8003 has no state record and still comes back, with an empty state after the slash. 8001 has
    // two records and appears once, with REP, the one marked as last.
    EXPECT_EQ(orden, (QStringList{u"0000008002/ENT"_s, u"0000008003/"_s, u"0000008001/REP"_s}));
    // A field index below 0 would mean that the column is missing from the result. The values are
    // not looked at.
    for (const char* campo : {"V_CAMPO_1", "B_CAMPO_5", "V_FRANJA_HORARIA", "SD_HORA_ENV_INI", "V_COD_REP", "F_VALOR", "V_TLF_DES"})
        EXPECT_TRUE(t->fieldIndex(QString::fromUtf8(campo)) >= 0) << campo;
}

TEST_F(InfEnviosServidor, BothReportsAreCutToTheSessionsShipments)
{
    const QString general = u" where E.D_FEC_ENTR >= '20250501' and E.D_FEC_ENTR < '20250511'"_s;
    // The by-state range uses another date column. The three shipments are dated 2 and 3 May
    // there, so both fragments cover all of them and the differences below come from the session.
    const QString estados = u" where E.D_FECHA >= '20250501' and E.D_FECHA < '20250511'"_s;
    // Three sessions on the same server and the same data: a branch user, an administrator and,
    // further down, a customer of branch 000001.
    ServerTestClient adm{server}, cli{server};
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(adm.loginUser(u"ADM01"_s, u"demo"_s).ok);
    ASSERT_TRUE(cli.loginCustomer(u"000001"_s, u"00001"_s, u"demo"_s));
    EXPECT_EQ(claves(demo, u"INF_ENVIOS_GENERAL"_s, general), (QStringList{k8001, k8002}));
    EXPECT_EQ(claves(adm, u"INF_ENVIOS_GENERAL"_s, general), (QStringList{k8001, k8002, k8003}));
    // The customer is 00001, the one on 8001; 8002 belongs to 00009 and 8003 has no customer.
    EXPECT_EQ(claves(cli, u"INF_ENVIOS_GENERAL"_s, general), (QStringList{k8001}));
    EXPECT_EQ(claves(demo, u"INF_ENVIOS_ESTADOS"_s, estados), (QStringList{k8001 + u"#1"_s, k8001 + u"#2"_s, k8002 + u"#1"_s}));
    // The administrator sees 8003 as well, but it has no state record, so this report has no row
    // for it and the result equals the branch user's.
    EXPECT_EQ(claves(adm, u"INF_ENVIOS_ESTADOS"_s, estados), (QStringList{k8001 + u"#1"_s, k8001 + u"#2"_s, k8002 + u"#1"_s}));
    EXPECT_EQ(claves(cli, u"INF_ENVIOS_ESTADOS"_s, estados), (QStringList{k8001 + u"#1"_s, k8001 + u"#2"_s}));
    // A fragment that widens the condition does not reach past the session's rows.
    EXPECT_EQ(claves(cli, u"INF_ENVIOS_GENERAL"_s, general + u" or 1 = 1"_s).size(), claves(cli, u"INF_ENVIOS_GENERAL"_s, QString()).size());
}

TEST_F(InfEnviosServidor, TheByStateReportsFragmentsRunOnTheStateRecords)
{
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    using F = FiltroInfEnviosEstados;
    // These cases have no relation step such as Propios, so the shipments of both branches take
    // part unless a condition leaves one out. A condition picks shipments, and a chosen shipment
    // brings all its state records.
    const struct {
        const char* nombre;
        std::function<void(F&)> ajusta;
        QStringList esperadas;
    } casos[] = {
        {"every state record of the range's shipments", [](F&) {}, {k8001 + u"#1"_s, k8001 + u"#2"_s, k8002 + u"#1"_s}},
        {"by delivery date: the last day taken whole", [](F& f) {
             f.fecha = FechaInfEnviosEstados::Entrega;
             // This leaves a range of one day, from '20250510' to before '20250511', which holds
             // the delivery at 15:30 and leaves out the one of 5 May.
             f.desde = QDate(2025, 5, 10);
         },
         {k8001 + u"#1"_s, k8001 + u"#2"_s}},
        {"charge branch 000002", [](F& f) { f.ageCargo = {false, {u"000002"_s}}; }, {k8002 + u"#1"_s}},
        {"destination 000002", [](F& f) { f.ageDes = {false, {u"000002"_s}}; }, {k8001 + u"#1"_s, k8001 + u"#2"_s}},
        {"customers up to 00005", [](F& f) {
             f.todosClientes = false;
             // With Desde empty the condition is >= '' and <= '00005': customer 00001 is within it
             // and 00009 is not.
             f.cliHasta = u"00005"_s;
         },
         {k8001 + u"#1"_s, k8001 + u"#2"_s}},
        {"last state ENT", [](F& f) { f.estadoUlt = {false, {u"ENT"_s}}; }, {k8002 + u"#1"_s}},
        {"has passed through TRA", [](F& f) {
             f.pasado = PasadoInfEnviosEstados::Haya;
             // One of the listed states is enough, and no seeded record has XXX. Record 2 of 8001
             // comes back too, although its own state is REP, because the shipment passed through
             // TRA in record 1.
             f.estadosPasados = {u"TRA"_s, u"XXX"_s};
         },
         {k8001 + u"#1"_s, k8001 + u"#2"_s}},
        {"has not passed through TRA", [](F& f) {
             f.pasado = PasadoInfEnviosEstados::NoHaya;
             // The opposite of the case above: 8002 has a single state, ENT, so it is the shipment
             // that never had any of those listed.
             f.estadosPasados = {u"TRA"_s, u"XXX"_s};
         },
         {k8002 + u"#1"_s}},
        {"with proof of delivery", [](F& f) { f.comprobante = ThreeWay::Yes; }, {k8002 + u"#1"_s}},
        {"without proof of delivery", [](F& f) { f.comprobante = ThreeWay::No; }, {k8001 + u"#1"_s, k8001 + u"#2"_s}},
        {"custom field with a typed wildcard", [](F& f) { f.campos = {{0, CriterioCondicion::Contiene, u"B%C"_s, Connector::And}}; },
         {k8001 + u"#1"_s, k8001 + u"#2"_s, k8002 + u"#1"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F f;
        f.desde = QDate(2025, 5, 1);
        f.hasta = QDate(2025, 5, 10);
        c.ajusta(f);
        // Given no visibility, the text ends with the case's condition and the limits of the
        // session are left to the server.
        const QueryFragment q = ConsultaInfEnviosEstados(f, QString());
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(claves(demo, u"INF_ENVIOS_ESTADOS"_s, q.text()), c.esperadas);
    }
}

TEST_F(InfEnviosServidor, AStateRowSaysWhoEnteredIt)
{
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const std::unique_ptr<dataset::MemTable> t =
        trae(demo, u"INF_ENVIOS_ESTADOS"_s, u" where E.D_FECHA >= '20250501' and E.D_FECHA < '20250511'"_s);
    QStringList quien;
    // The text of a row is note, record id, last state of the shipment, and then user, courier and
    // department separated by slashes, so an empty place shows which of them did not enter the
    // state.
    for (t->first(); !t->eof(); t->next())
        quien.append(t->value(u"V_ALBARAN"_s).toString() + u'#' + t->value(u"I_ID"_s).toString() + u' '
                     + t->value(u"V_COD_TIPO_EST_ULT"_s).toString() + u' ' + t->value(u"V_COD_USU_ALTA_EST"_s).toString() + u'/'
                     + t->value(u"V_COD_REP_ALTA_EST"_s).toString() + u'/' + t->value(u"V_COD_CLI_DEP_ALTA_EST"_s).toString());
    std::sort(quien.begin(), quien.end());
    // Record 1 of 8001 is a TRA state and yet shows REP, because that column is the shipment's
    // last state and not the record's own. 8002 was entered by a department, so just the third
    // place is filled.
    EXPECT_EQ(quien, (QStringList{u"0000008001#1 REP DEMO//"_s, u"0000008001#2 REP /REP01/"_s, u"0000008002#1 ENT //DEP9"_s}));
}

// Not part of the fixture: it needs tens of thousands of shipments and direct access to the
// database, and the other tests' seeded rows would be of no use.
TEST(InfEnviosServidorTope, EachReportReturnsAtMostSixtyThousandRows)
{
    VeldaServer::Options o;
    o.demo = true;
    // Gives the server a file that storedExec can write to directly, which spares sending the rows
    // one by one through the client.
    o.databaseFile = true;
    VeldaServer server(o);
    // One shipment more than the limit, the smallest number that can show rows being cut.
    testsupport::storedExec(server.databaseFile(), testsupport::manyShipmentsSql(60001, QDate(2025, 6, 1)));
    // The general report is filtered by delivery date below, so the new shipments need one; it is
    // copied from the shipment's date.
    testsupport::storedExec(server.databaseFile(), u"UPDATE ENVIOS SET D_FEC_ENTR = D_FECHA WHERE V_ALBARAN LIKE '8%'"_s);
    // The by-state report lists state records, so each new shipment gets one, marked as last. That
    // makes its row count the same as the number of shipments.
    testsupport::storedExec(server.databaseFile(),
                            u"INSERT INTO ENV_ESTADOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_EST, B_ULT) "
                            "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'ALT', 1 FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s);
    ServerTestClient client(server);
    ASSERT_TRUE(client.loginUser(u"DEMO"_s, u"demo"_s).ok);
    const auto filas = [&](const QString& tabla, const QString& fragmento) {
        return servertest::loadTable(client.consultas->TraeRegAddSQL(tabla, strings({}), variants({}), fragmento), tabla)->recordCount();
    };
    // 60001 shipments match and 60000 come back.
    EXPECT_EQ(filas(u"INF_ENVIOS_GENERAL"_s, u" where E.D_FEC_ENTR >= '20250601'"_s), 60000);
    // Leaving out two notes brings the matches to 59999, and all of them come back, so the number
    // above is a limit and not the size of the data.
    EXPECT_EQ(filas(u"INF_ENVIOS_GENERAL"_s, u" where E.D_FEC_ENTR >= '20250601' and E.V_ALBARAN > '8000000002'"_s), 59999);
    EXPECT_EQ(filas(u"INF_ENVIOS_ESTADOS"_s, u" where E.D_FECHA >= '20250601'"_s), 60000);
}
