// The charges report's text on the stand-in, on a few charges of a shipment and a pickup: the
// columns its joins give, the charge dates and the last states with their inclusive last day, the
// customers with a quote in the list, a range upside down, and the prices a branch user sees.
#include "settlements/charges/FiltroInfCargos.h"

#include "platform/dataset/MemTable.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>

using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;
using namespace liquidaciones;

namespace {

// Shipment S 0000010000020000000001 of CLI1, delivered on 5 March; pickup R000000001 of CLI2,
// picked up on 10 March. Charges: 0000000001 and 0000000003 on S, 0000000002 on the pickup,
// 0000000004 on neither; 0000000003 dated in April.
const QString seedInfCargos = servertest::testSeed + s(
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000001\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI1"
    "\tV_COD_TIPO_SERV=N24\tV_REF=REF-S\tV_NOM_DES=Destino Uno\tV_COD_REP=R01\tI_BUL=1\tD_FECHA=2024-03-01T00:00:00\n"
    "row\tRECOGIDAS\tV_COD=R000000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_CLI=CLI2\tV_COD_TIPO_SERV=REC"
    "\tB_VALIDADA=1\tD_FEC_REC=2024-03-09T00:00:00\n"
    "row\tREPARTIDORES\tV_COD_AGE=000001\tV_COD=R01\tV_NOM=Repartidor Uno\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=ENT\tV_DES=Entregado\tB_ACTIVO=1\tV_APLICABLE=E\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=REC\tV_DES=Recogida\tB_ACTIVO=1\tV_APLICABLE=R\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000001\tI_ID=1\tV_COD_TIPO_EST=ENT"
    "\tD_FEC_HORA_ALTA=2024-03-05T18:30:00\tB_ULT=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=R000000001\tI_ID=1\tV_COD_TIPO_EST=REC\tD_FEC_HORA_ALTA=2024-03-10T12:00:00\tB_ULT=1\n"
    "row\tCONS_TIPO_CAR\tV_COD=A1\tV_DES=Adicional\tV_TIPO=A\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCONS_TIPO_CAR\tV_COD=E1\tV_DES=Extra\tV_TIPO=E\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=0\tB_PREC_MAN=0\n"
    "row\tCARGOS\tV_COD=0000000001\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=A1\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000020000000001\tF_PRECIO_REP=33.335\tF_PRECIO_SOP=30\tF_UNIDADES=3\tB_RECLAM=1\tB_ANULADO=0"
    "\tD_FECHA=2024-03-01T00:00:00\tV_COD_REP=R01\tV_COD_AGE_REP=000001\tI_TIPO_AUTO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000002\tV_COD_AGE_CARGA=000002\tV_COD_AGE_SOP=000001\tV_COD_TIPO_CAR=E1\tV_TIPO=E"
    "\tV_COD_REC=R000000001\tF_PRECIO_REP=4\tF_PRECIO_SOP=0.29\tF_UNIDADES=3\tB_RECLAM=0\tB_ANULADO=0"
    "\tD_FECHA=2024-03-31T00:00:00\tI_TIPO_AUTO=1\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000003\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=A1\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000020000000001\tF_PRECIO_REP=1\tF_PRECIO_SOP=1\tF_UNIDADES=1\tB_RECLAM=0\tB_ANULADO=1"
    "\tD_FECHA=2024-04-02T00:00:00\tI_TIPO_AUTO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000004\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=A1\tV_TIPO=A"
    "\tF_PRECIO_REP=2\tF_PRECIO_SOP=2\tF_UNIDADES=1\tB_RECLAM=0\tB_ANULADO=0\tD_FECHA=2024-03-02T00:00:00\tI_TIPO_AUTO=0"
    "\tF_PESO_ORI=0\tF_VALOR=0\n");

// Runs the built query on a seeded server and keeps the fetched rows for the checks. The server is
// shared by the tests of a suite, which read the charges and leave them as seeded.
class InfCargosServidor : public ::testing::Test {
protected:
    // Runs once per suite, not per test. The class derived below is a suite of its own and gets a
    // separate server through this same function.
    static void SetUpTestSuite()
    {
        VeldaServer::Options o;
        // The seed must be in the options before the server is created from them.
        o.seed = seedInfCargos;
        server = new VeldaServer(o);
    }
    static void TearDownTestSuite()
    {
        delete server;
        // The pointer is static and outlives the suite, so it is cleared for the next one.
        server = nullptr;
    }

    // The codes of the rows the text fetches for the login, in code order; the table kept.
    QStringList codigos(const QString& usuario, const QString& password, const FiltroInfCargos& f, const UsuarioInfCargos& u,
                        const QString& visibilidad = QString())
    {
        // A new client and login for each call, so one test can fetch several times. The filter's
        // user "u" shapes the SQL, while the login is what the server sees; callers have to pass a
        // matching pair.
        ServerTestClient client(*server);
        EXPECT_TRUE(client.loginSimple(usuario, password));
        const ConsultaCargos c = ConsultaInfCargos(f, u, visibilidad);
        EXPECT_TRUE(c.isValid());
        // Replaces the table of the previous call, so row checks have to follow the fetch they
        // belong to.
        tabla = servertest::loadTable(client.consultas->TraeRegAddSQL(s("INF_CARGOS"), {}, {}, c.text()), s("INF_CARGOS"));
        // The marker matches no expected list of codes, not even an empty one, so a failed fetch
        // cannot pass for a query without rows.
        if (!tabla)
            return {s("(no table)")};
        QStringList out = servertest::column(*tabla, s("V_COD"));
        // The expected lists are written in code order, and the comparison should not depend on
        // the order in which the rows arrive.
        out.sort();
        return out;
    }
    // Moves the table to the charge with this code, and the following value() calls read that row.
    // Gives false when no table was loaded, so callers assert it before reading.
    bool localiza(const char* codigo) { return tabla && tabla->locate(s("V_COD"), {core::Variant(s(codigo))}); }

    static inline VeldaServer* server = nullptr;
    // Empty at the start of each test, since every test has its own fixture object.
    std::unique_ptr<dataset::MemTable> tabla;
};

// Both ends are inside the range, 1 and 31 March, and each has a charge dated on it. Charge
// 0000000003, of 2 April, stays out as long as the charge date is the one filtered.
FiltroInfCargos marzo()
{
    FiltroInfCargos f;
    f.desde = QDate(2024, 3, 1);
    f.hasta = QDate(2024, 3, 31);
    return f;
}

const UsuarioInfCargos adminInfCargos{false, s("000001")};

TEST_F(InfCargosServidor, ChargeDatesGiveTheRelatedColumns)
{
    // The fourth charge has neither shipment nor pickup and must still be fetched, so the joins to
    // them may not drop charges without a match.
    EXPECT_EQ(codigos(s("ADM"), s("x"), marzo(), adminInfCargos), (QStringList{s("0000000001"), s("0000000002"), s("0000000004")}));
    ASSERT_TRUE(localiza("0000000001"));
    EXPECT_EQ(tabla->value(s("V_DES")).toString(), s("Adicional"));
    // The shipment's code without its middle six characters, the origin branch 000002.
    EXPECT_EQ(tabla->value(s("V_COD_AGE_CARGO_ALBARAN")).toString(), s("0000010000000001"));
    EXPECT_EQ(tabla->value(s("V_COD_CLI_ASOC")).toString(), s("CLI1"));
    EXPECT_EQ(tabla->value(s("V_NOM_CLI_ASOC")).toString(), s("Cliente Uno"));
    EXPECT_EQ(tabla->value(s("V_COD_TIPO_SERV_ASOC")).toString(), s("N24"));
    EXPECT_EQ(tabla->value(s("V_REF_ASOC")).toString(), s("REF-S"));
    EXPECT_EQ(tabla->value(s("V_COD_TIPO_EST_ULT")).toString(), s("ENT"));
    EXPECT_EQ(tabla->value(s("V_DES_TIPO_EST_ULT")).toString(), s("Entregado"));
    EXPECT_EQ(tabla->value(s("V_NOM_DES")).toString(), s("Destino Uno"));
    EXPECT_EQ(tabla->value(s("V_COD_REP")).toString(), s("R01")) << "the shipment's courier";
    EXPECT_EQ(tabla->value(s("V_NOM_REP")).toString(), s("Repartidor Uno"));
    // The charge names a courier itself, R01 of branch 000001, and these columns describe that
    // one, not the shipment's. Here both are the same person.
    EXPECT_EQ(tabla->value(s("V_NOM_REP_CARGO")).toString(), s("Repartidor Uno"));
    EXPECT_EQ(tabla->value(s("V_NOM_AGE_REP_CARGO")).toString(), s("Central"));
    // 33.335 times 3 with no rounding to cents. The factor is not exact in binary, hence the
    // tolerance; 30 times 3 below is exact and compared directly.
    EXPECT_NEAR(tabla->value(s("F_TOTAL_PRECIO_REP")).toDouble(), 100.005, 1e-9);
    EXPECT_EQ(tabla->value(s("F_TOTAL_PRECIO_SOP")).toDouble(), 90.0);
    ASSERT_TRUE(localiza("0000000002"));
    // The same columns are filled from the pickup when the charge has no shipment: customer,
    // service and last state.
    EXPECT_EQ(tabla->value(s("V_COD_CLI_ASOC")).toString(), s("CLI2")) << "the pickup's customer";
    EXPECT_EQ(tabla->value(s("V_COD_TIPO_SERV_ASOC")).toString(), s("REC"));
    EXPECT_EQ(tabla->value(s("V_COD_TIPO_EST_ULT")).toString(), s("REC"));
    // No shipment code on this charge, so both pieces of the column are empty texts.
    EXPECT_EQ(tabla->value(s("V_COD_AGE_CARGO_ALBARAN")).toString(), QString());
    ASSERT_TRUE(localiza("0000000004"));
    EXPECT_EQ(tabla->value(s("V_COD_CLI_ASOC")).toString(), QString()) << "neither shipment nor pickup";
}

// A change to the March filter and the codes it must leave, listed in ascending order because
// codigos sorts them.
struct CasoServidorInfCargos {
    const char* nombre;
    std::function<void(FiltroInfCargos&)> ajusta;
    QStringList esperados;
};

// Adds the parameter to the fixture, so the cases reuse its fetch and its server handling.
class InfCargosServidorCasos : public InfCargosServidor, public ::testing::WithParamInterface<CasoServidorInfCargos> {};

TEST_P(InfCargosServidorCasos, FetchTheRowsOfTheirFilter)
{
    // Each case starts from the March range, and settings it does not touch keep their base
    // values.
    FiltroInfCargos f = marzo();
    GetParam().ajusta(f);
    EXPECT_EQ(codigos(s("ADM"), s("x"), f, adminInfCargos), GetParam().esperados);
}

// In the quoted list, CLI2 must match after its spaces are removed, and X'Y must not break the
// statement although no customer has that code. "CustomerRange" with CLI1 at both ends leaves out
// the fourth charge, which has no related customer. "LastStates" gives the first charge but not
// the third: both belong to the delivered shipment, but the third is dated in April.
INSTANTIATE_TEST_SUITE_P(
    Casos, InfCargosServidorCasos,
    ::testing::Values(
        // The last day of a last-state range holds the whole day; the day before holds nothing.
        CasoServidorInfCargos{"LastStateOnItsDay",
                              [](FiltroInfCargos& f) {
                                  // The shipment's state dates from 5 March at 18:30, so a limit
                                  // at the start of that day would miss it. The third charge
                                  // appears as well, because its own April date no longer counts.
                                  f.tipoFecha = FechaInfCargos::AltaUltEstado;
                                  f.desde = f.hasta = QDate(2024, 3, 5);
                              },
                              {s("0000000001"), s("0000000003")}},
        CasoServidorInfCargos{"LastStateTheDayBefore",
                              [](FiltroInfCargos& f) {
                                  // The upper limit is the start of 5 March, and 18:30 on that day
                                  // lies beyond it.
                                  f.tipoFecha = FechaInfCargos::AltaUltEstado;
                                  f.desde = f.hasta = QDate(2024, 3, 4);
                              },
                              {}},
        CasoServidorInfCargos{"LastStateOfThePickup",
                              [](FiltroInfCargos& f) {
                                  // The end stays at 31 March. The shipment's state of 5 March
                                  // falls before the range, and the pickup's of 10 March falls
                                  // inside it.
                                  f.tipoFecha = FechaInfCargos::AltaUltEstado;
                                  f.desde = QDate(2024, 3, 6);
                              },
                              {s("0000000002")}},
        CasoServidorInfCargos{"FromAfterTo",
                              [](FiltroInfCargos& f) {
                                  // The ends are not swapped and no message is raised: no date is
                                  // both on or after the 31st and on or before the 1st, so the
                                  // valid query returns nothing.
                                  f.desde = QDate(2024, 3, 31);
                                  f.hasta = QDate(2024, 3, 1);
                              },
                              {}},
        CasoServidorInfCargos{"QuoteInTheCustomerList", [](FiltroInfCargos& f) { f.clientes = {false, {}, {}, s(" CLI2 , X'Y")}; },
                              {s("0000000002")}},
        CasoServidorInfCargos{"CustomerRange", [](FiltroInfCargos& f) { f.clientes = {false, s("CLI1"), s("CLI1"), {}}; },
                              {s("0000000001")}},
        CasoServidorInfCargos{"LastStates", [](FiltroInfCargos& f) { f.estados = {false, {s("ENT")}}; }, {s("0000000001")}},
        CasoServidorInfCargos{"SecondKind", [](FiltroInfCargos& f) { f.tipo = TipoInfCargos::Extra; }, {s("0000000002")}},
        CasoServidorInfCargos{"ClaimedAutomatic",
                              [](FiltroInfCargos& f) {
                                  // Takes the charges that are not claimed and were made
                                  // automatically. The fourth is unclaimed too, but manual, so the
                                  // second remains.
                                  f.reclamados = ThreeWay::No;
                                  f.origen = OrigenInfCargos::Automatico;
                              },
                              {s("0000000002")}},
        CasoServidorInfCargos{"TickedBearingBranch", [](FiltroInfCargos& f) { f.ageSop = {false, {s("000001")}}; }, {s("0000000002")}}),
    [](const ::testing::TestParamInfo<CasoServidorInfCargos>& info) { return std::string(info.param.nombre); });

// A branch user's prices are the charged ones where its branch charges, the borne ones elsewhere.
TEST_F(InfCargosServidor, BranchUsersSeeThePricesOfTheirBranch)
{
    // The same branch code as the other user with the flag set, which switches the price columns
    // and makes the choice of side count.
    const UsuarioInfCargos sucursal{true, s("000001")};
    FiltroInfCargos f = marzo();
    f.cargos = CargosInfCargos::Todos;
    // With both sides wanted, the branch user gets the same three charges as the other user; what
    // differs is the prices.
    EXPECT_EQ(codigos(s("USU1"), s("secreto"), f, sucursal), (QStringList{s("0000000001"), s("0000000002"), s("0000000004")}));
    ASSERT_TRUE(localiza("0000000001"));
    // This charge is borne at 30, but the column shows 33.335 because branch 000001 made it. The
    // total follows with 100.005 instead of 90.
    EXPECT_EQ(tabla->value(s("F_PRECIO_SOP")).toDouble(), 33.335) << "charged by the branch";
    EXPECT_NEAR(tabla->value(s("F_TOTAL_PRECIO_SOP")).toDouble(), 100.005, 1e-9);
    ASSERT_TRUE(localiza("0000000002"));
    // Charged by 000002 at 4, which this user does not see: the column keeps the borne price.
    EXPECT_EQ(tabla->value(s("F_PRECIO_SOP")).toDouble(), 0.29) << "borne by the branch";
    // Of the March charges, the second is the one whose bearing branch is 000001.
    f.cargos = CargosInfCargos::Soportados;
    EXPECT_EQ(codigos(s("USU1"), s("secreto"), f, sucursal), QStringList{s("0000000002")});
    // The third charge was made by this branch too, but its April date keeps it out.
    f.cargos = CargosInfCargos::Repercutidos;
    EXPECT_EQ(codigos(s("USU1"), s("secreto"), f, sucursal), (QStringList{s("0000000001"), s("0000000004")}));
}

} // namespace
