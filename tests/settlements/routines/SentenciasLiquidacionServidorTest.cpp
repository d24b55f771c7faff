// The settlement texts against velda-server on loopback: the window's texts are taken, a summary
// changed by a single word or naming another branch is refused, a detail text naming another branch
// reads nothing of it, and the totals are those of decimal arithmetic with half-up rounding over
// rows whose double sums round wrongly.
#include "settlements/routines/SentenciasLiquidacion.h"

#include "platform/core/Amount.h"
#include "service/TablaStructArray.h"
#include "tests/support/ServerTestClient.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace liquidaciones;
using servertest::ServerTestClient;
using testsupport::s;
using testsupport::VeldaServer;

namespace {

// A money case: the collections and payments of one month of 2025, in thousandths.
struct CasoImporte {
    const char* nombre;
    // Each case has a month of its own, January to May, so settling that month's dates sums this
    // case's rows and no others.
    int mes;
    std::vector<qint64> milesimas;
    // Repeats the whole list: with 10000 and {1} the month holds 10,000 rows of 0.001, whose exact
    // sum is 10.000.
    int filas = 1; // each amount this many times
};

const std::vector<CasoImporte> casosImporte = {
    {"three rows of 33.335", 1, {33335, 33335, 33335}},
    {"1.005", 2, {1005}},
    {"2.675", 3, {2675}},
    {"0.1 + 0.2", 4, {100, 200}},
    {"10,000 rows of 0.001", 5, {1}, 10000},
};

// Midnight in the seed's date form: dia(2, 5) is 2025-02-05T00:00:00.
QString dia(int mes, int d)
{
    return QDate(2025, mes, d).toString(u"yyyy-MM-ddT00:00:00"_s);
}

QString importe(qint64 milesimas)
{
    // Three decimals keep the thousandth the case starts from: 33335 is written 33.335 and 1 is
    // written 0.001.
    return QString::number(double(milesimas) / 1000.0, 'f', 3);
}

// The rows of both sides (a blank value never ends a line, which the seed trims): the money cases of 000001, and in December rows of both branches on
// every table, 000003's on a shipment 000001 sees (it is its origin).
QString filas()
{
    QString out;
    // One counter runs through all the cases, so no two money cases share a shipment number; it
    // ends at 10007, far below the 9000000001 of the December rows.
    int albaran = 0;
    for (const CasoImporte& c : casosImporte)
        for (int r = 0; r < c.filas; ++r)
            for (const qint64 m : c.milesimas) {
                const QString nota = QString::number(++albaran).rightJustified(10, u'0');
                // The same amount goes into a collection and a payment, which lets the totals test
                // hold both sides to one sum. The day is 1 + r % 28, so the 10,000 rows stay
                // within days 1 to 28, which exist in every month and fall inside the range that
                // test asks for.
                out += s("row\tLIQ_COBROS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_TRANSITO=D\tD_FEC_ENV=%2"
                         "\tV_COD_CLI_ENV= \tF_TOTAL_COBROS=%3\n"
                         "row\tLIQ_PAGOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_TRANSITO=D\tV_COD_AGE_COBRA=000001"
                         "\tD_FEC_ENV=%2\tF_TOTAL_PAGOS=%3\n")
                           .arg(nota, dia(c.mes, 1 + r % 28), importe(m));
            }
    for (const char* age : {"000001", "000003"}) {
        const QString a = s(age);
        // Puts December rows of each branch behind every detail text: a provider row outside any
        // group (5), one inside a group with its group row (4), a customer fee of 60 and a
        // provider fee of 40. The charge is of type MAN, whose V_TIPO is E, so it settles by its
        // own date and needs no settled shipment.
        const QString envio = s("row\tENVIOS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=000001\tV_ALBARAN=9000000001\tV_COD_AGE_DES=%1\tV_COD_CLI=CLI1\tI_BUL=1\n"
                                "row\tLIQ_CLI\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=000001\tV_ALBARAN=9000000001\tD_FEC_ENV=%2\tF_PRECIO=33.335"
                                "\tF_PRECIO_DIF_PESOS=0\tF_TOTAL_INC=0\tV_COD_CLI_ENV= \tI_NUM_INC=0\tF_PRECIO_INC=0\n"
                                "row\tLIQ_PROVE\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=000001\tV_ALBARAN=9000000001\tV_TRANSITO=D\tV_COD_AGE_COBRA=%1"
                                "\tD_FEC_ENV=%2\tF_PRECIO=5\tF_TOTAL_INC=0\tI_NUM_INC=0\tF_PRECIO_INC=0\n"
                                "row\tLIQ_PROVE\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=000001\tV_ALBARAN=9000000001\tV_TRANSITO=R\tV_COD_AGE_COBRA=%1"
                                "\tD_FEC_ENV=%2\tF_PRECIO=4\tF_TOTAL_INC=0\tI_NUM_INC=0\tF_PRECIO_INC=0\tV_ID_AGRUPACION=G%1\n"
                                "row\tLIQ_PROVE_AGRUPADA\tV_ID_AGRUPACION=G%1\tV_COD_AGE_COBRA=%1\tD_FEC_ENV=%2\tF_PRECIO=4\tF_TOTAL_INC=0\n"
                                "row\tLIQ_COBROS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=000001\tV_ALBARAN=9000000001\tV_TRANSITO=D\tD_FEC_ENV=%2"
                                "\tV_COD_CLI_ENV= \tF_TOTAL_COBROS=7\n"
                                "row\tLIQ_PAGOS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=000001\tV_ALBARAN=9000000001\tV_TRANSITO=D\tV_COD_AGE_COBRA=%1"
                                "\tD_FEC_ENV=%2\tF_TOTAL_PAGOS=3\n"
                                "row\tLIQ_CANONES\tV_COD_AGE=%1\tV_COD_CLI= \tV_MES=12\tV_ANNO=2025\tF_PRECIO=60\tB_PROVEEDOR=0\n"
                                "row\tLIQ_CANONES\tV_COD_AGE=%1\tV_COD_CLI= \tV_MES=12\tV_ANNO=2025\tF_PRECIO=40\tB_PROVEEDOR=1\n"
                                "row\tCARGOS\tV_COD=%3\tV_COD_ENVIO=%1000001%4\tV_COD_TIPO_CAR=MAN\tD_FECHA=%2\tB_ANULADO=0\tV_COD_AGE_SOP=%1"
                                "\tV_COD_AGE_CARGA=%1\tF_UNIDADES=1\tF_PRECIO_SOP=2\tF_PRECIO_REP=2\tB_RECLAM=0\n")
                                  .arg(a, dia(12, 10), a == u"000001" ? s("0000000001") : s("0000000002"), s("9000000001"));
        out += envio;
    }
    // MAN gets its V_TIPO here, and the type at 0 percent is the one a tax breakdown falls back to
    // when a row names none. Branch 000003 needs a login as well as its agency row, because its
    // summary is taken only from a session of its own.
    out += s("row\tCONS_TIPO_CAR\tV_COD=MAN\tV_DES=Manipulación\tV_TIPO=E\tB_ACTIVO=1\tB_GEN_AUT=0\tB_SOLO_ADMIN=0\tB_NO_RECLAMABLE=1\tB_PREC_MAN=0\n"
             "row\tTIPO_IMP\tV_COD=00\tV_DES=Exento\tF_POR=0\n"
             "row\tAGENCIAS\tV_COD=000003\tV_NOM=Tercera\tV_COD_CR=CR0003\tB_PROPIA=1\n"
             "login\tu3\tkind=user\tcod=USU3\tpass=x\tage=000003\ttipo=1\n");
    return out;
}

class SentenciasLiquidacionServidorTest : public ::testing::Test {
protected:
    // One server and three logged-in sessions serve the whole suite. The tests only read, and have
    // to keep to that, since nothing is seeded again between them.
    static void SetUpTestSuite()
    {
        VeldaServer::Options options;
        options.seed = servertest::testSeed + filas();
        server = std::make_unique<VeldaServer>(options);
        // The order of this list fixes the indexes that sucursal, administrador and sinDatos use
        // below. A failed login ends the setup here, and the sessions after it are not made.
        for (const auto& [login, password] : {std::pair{"USU1", "secreto"}, std::pair{"ADM", "x"}, std::pair{"USU3", "x"}}) {
            clients.push_back(std::make_unique<ServerTestClient>(*server));
            const auto r = clients.back()->loginUser(s(login), s(password));
            ASSERT_TRUE(r.ok) << login << " " << r.error.toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        // The clients were built on *server, so they go before it.
        clients.clear();
        server.reset();
    }

    static ServerTestClient& sucursal() { return *clients[0]; }
    static ServerTestClient& administrador() { return *clients[1]; }
    // A session of branch 000003. It does have December rows; it is without data in a month such
    // as June.
    static ServerTestClient& sinDatos() { return *clients[2]; }

    // The table's rows for the text, through the multi-table request the window uses.
    static std::unique_ptr<dataset::MemTable> trae(ServerTestClient& c, const QString& tabla, const QString& texto, int decimales = 2)
    {
        TablaStructArray lista;
        // The currency's decimals travel as a parameter beside the text, so one and the same text
        // can be asked at 0 and at 2.
        lista.AddValue(std::make_unique<TablaStruct>(
            servertest::request(tabla, {QString::fromUtf16(ParamDecimalesMoneda)}, {core::Variant(decimales)}, texto)));
        return servertest::loadTable(c.consultas->GetDataTablas(lista), tabla);
    }
    // The class of the exception the request raises; empty when it answers.
    static QString rechazo(ServerTestClient& c, const QString& tabla, const QString& texto)
    {
        return servertest::serverException([&] { trae(c, tabla, texto); });
    }

    static EntradaLiquidacion diciembre(const QString& agencia = u"000001"_s)
    {
        // The month and year are texts of their own and must name the same period as the dates:
        // fees are selected by them, shipments and charges by the dates.
        EntradaLiquidacion e;
        e.agencia = agencia;
        e.desde = QDate(2025, 12, 1);
        e.hasta = QDate(2025, 12, 31);
        e.mes = u"12"_s;
        e.anno = u"2025"_s;
        return e;
    }

    static inline std::unique_ptr<VeldaServer> server;
    static inline std::vector<std::unique_ptr<ServerTestClient>> clients;
};

struct Resumen {
    const char* tabla;
    // A function of the input and not a finished text, so that the same case can be built for
    // 000001 and for 000003.
    std::function<TextoLiquidacion(const EntradaLiquidacion&)> texto;
};

// The two summaries come once per variant: the report and the export are different texts for the
// same table, and the server has to take both.
const std::vector<Resumen> resumenes = {
    {"CONS_LIQ_RES_CLI", [](const auto& e) { return ResumenCliente(e, VarianteLiquidacion::Informe); }},
    {"CONS_LIQ_RES_CLI", [](const auto& e) { return ResumenCliente(e, VarianteLiquidacion::Exportacion); }},
    {"CONS_LIQ_RES_PROVE", [](const auto& e) { return ResumenProveedor(e, VarianteLiquidacion::Informe); }},
    {"CONS_LIQ_RES_PROVE", [](const auto& e) { return ResumenProveedor(e, VarianteLiquidacion::Exportacion); }},
    {"CONS_LIQ_RES_DESG_IMP_CLI", [](const auto& e) { return DesgloseImpuestosCliente(e); }},
    {"CONS_LIQ_RES_DESG_IMP_PROVE", [](const auto& e) { return DesgloseImpuestosProveedor(e); }},
};

TEST_F(SentenciasLiquidacionServidorTest, SummariesAreTakenOnlyAsTheWindowBuildsThemForTheSessionsBranch)
{
    for (const Resumen& r : resumenes) {
        const QString tabla = s(r.tabla);
        SCOPED_TRACE(r.tabla);
        const QString texto = r.texto(diciembre()).sql;
        for (ServerTestClient* c : {&sucursal(), &administrador()}) {
            const auto filas = trae(*c, tabla, texto);
            ASSERT_EQ(filas->recordCount(), 1);
            filas->first();
            EXPECT_EQ(filas->value(u"V_COD"_s).toString(), u"000001"_s);
            EXPECT_EQ(filas->value(u"V_NOM"_s).toString(), u"Central"_s);
        }
        // Another branch in the text, whatever the session; the summary of a branch without rows.
        EXPECT_EQ(rechazo(sucursal(), tabla, r.texto(diciembre(u"000003"_s)).sql), u"ServerError"_s);
        // Being administrator opens no other branch's summary; the branch of the session decides.
        EXPECT_EQ(rechazo(administrador(), tabla, r.texto(diciembre(u"000003"_s)).sql), u"ServerError"_s);
        EXPECT_EQ(trae(sinDatos(), tabla, r.texto(diciembre(u"000003"_s)).sql)->recordCount(), 1);
        // Only values change here, December to June, so the text is still taken, and with nothing
        // seeded in June it gives no row. The export texts hold no '12', so the last replacement
        // leaves them as they are.
        EXPECT_EQ(trae(sinDatos(), tabla, r.texto(diciembre(u"000003"_s)).sql.replace(u"'20251201'"_s, u"'20250601'"_s)
                                         .replace(u"'20251231'"_s, u"'20250630'"_s).replace(u"'12'"_s, u"'06'"_s))
                      ->recordCount(),
                  0);
        // A text changed in one place.
        const std::pair<QString, QString> cambios[] = {
            {u" union all "_s, u" union "_s},
            {u"B_ANULADO = 0"_s, u"B_ANULADO = 1"_s},
            {u"'000001'"_s, u"'000001' or 1 = 1"_s},
            {u" where "_s, u" where 1 = 1 or "_s},
        };
        for (const auto& [de, a] : cambios) {
            QString cambiado = texto;
            // indexOf finds the first occurrence alone, so one place changes even where the
            // fragment repeats. Each text in resumenes has to contain the four fragments for its
            // case to test anything.
            cambiado.replace(cambiado.indexOf(de), de.size(), a);
            EXPECT_EQ(rechazo(sucursal(), tabla, cambiado), u"ServerError"_s) << a.toStdString();
        }
        // One trailing blank is enough for a refusal: the text is compared by its characters, not
        // by its meaning.
        EXPECT_EQ(rechazo(sucursal(), tabla, texto + u" "_s), u"ServerError"_s);
        // A bare condition is what the detail tables take; a summary table refuses it.
        EXPECT_EQ(rechazo(sucursal(), tabla, u" where 1 = 1"_s), u"ServerError"_s);
    }
}

struct Detalle {
    const char* tabla;
    std::function<TextoLiquidacion(const EntradaLiquidacion&)> texto;
    const char* campo; // the side's branch column
};

TEST_F(SentenciasLiquidacionServidorTest, ADetailNamingAnotherBranchReadsNothingOfIt)
{
    const std::vector<Detalle> detalles = {
        {"CONS_LIQ_DET_CLI", [](const auto& e) { return DetalleCliente(e); }, "V_COD_AGE_CARGO"},
        {"CONS_LIQ_DET_PROVE", [](const auto& e) { return DetalleProveedor(e, VarianteLiquidacion::Informe); }, "V_COD_AGE_COBRA"},
        {"CONS_LIQ_DET_PROVE", [](const auto& e) { return DetalleProveedor(e, VarianteLiquidacion::Exportacion); }, "V_COD_AGE_COBRA"},
        {"CONS_LIQ_DET_PROVE_AGRUPADA", [](const auto& e) { return DetalleProveedorAgrupada(e); }, "V_COD_AGE_COBRA"},
        {"CONS_LIQ_DET_COBROS", [](const auto& e) { return DetalleCobros(e); }, "V_COD_AGE_CARGO"},
        {"CONS_LIQ_DET_PAGOS", [](const auto& e) { return DetallePagos(e); }, "V_COD_AGE_COBRA"},
        {"CONS_CARGOS_LIQ", [](const auto& e) { return CargosCliente(e); }, "V_COD_AGE_SOP"},
        {"CONS_CARGOS_LIQ", [](const auto& e) { return CargosProveedor(e); }, "V_COD_AGE_CARGA"},
        {"CONS_LIQ_CANONES", [](const auto& e) { return CanonesCliente(e); }, "V_COD_AGE"},
        {"CONS_LIQ_CANONES", [](const auto& e) { return CanonesProveedor(e); }, "V_COD_AGE"},
    };
    for (const Detalle& d : detalles) {
        SCOPED_TRACE(d.tabla);
        const QString tabla = s(d.tabla);
        for (ServerTestClient* c : {&sucursal(), &administrador()}) {
            const auto propias = trae(*c, tabla, d.texto(diciembre()).sql);
            EXPECT_GE(propias->recordCount(), 1);
            // The list constructor repeats 000001 once per row, so the two joined texts agree only
            // if no row of another branch came back.
            EXPECT_EQ(servertest::column(*propias, s(d.campo)).join(u'|'), QStringList(propias->recordCount(), u"000001"_s).join(u'|'));
            // Unlike a summary, a detail text naming another branch is not refused: it is
            // answered, with no rows.
            EXPECT_EQ(trae(*c, tabla, d.texto(diciembre(u"000003"_s)).sql)->recordCount(), 0);
        }
        // The same text does find rows from the session of 000003, so the 0 above comes from the
        // session and not from an empty table.
        EXPECT_GE(trae(sinDatos(), tabla, d.texto(diciembre(u"000003"_s)).sql)->recordCount(), 1);
    }
}

// The totals as decimal arithmetic with half-up rounding gives them, from the rows' thousandths.
qint64 redondeo(qint64 milesimas, int decimales)
{
    // paso is the weight of the last decimal kept, in thousandths: 10 for 2 decimals, 1000 for 0.
    // Adding half of it before the integer division rounds halves up, so 100005 becomes 100010 at
    // 2 and 100000 at 0. This holds for amounts of zero or more, since the division truncates
    // towards zero.
    qint64 paso = 1;
    for (int i = decimales; i < 3; ++i)
        paso *= 10;
    return (milesimas + paso / 2) / paso * paso;
}

TEST_F(SentenciasLiquidacionServidorTest, TotalsAreThoseOfDecimalArithmetic)
{
    for (const CasoImporte& c : casosImporte) {
        SCOPED_TRACE(c.nombre);
        qint64 total = 0;
        // Added in whole thousandths, so the expected total carries no binary error: 33335 three
        // times is 100005.
        for (const qint64 m : c.milesimas)
            total += m * c.filas;
        EntradaLiquidacion e = diciembre();
        e.desde = QDate(2025, c.mes, 1);
        // Day 28 closes the range in every case because the seeded rows have days 1 to 28.
        e.hasta = QDate(2025, c.mes, 28);
        e.mes = QStringLiteral("%1").arg(c.mes, 2, 10, QLatin1Char('0'));
        for (const int decimales : {0, 2}) {
            SCOPED_TRACE(decimales);
            // Goes back to whole thousandths before comparing, so the equality is between integers
            // and not doubles.
            const auto importeDe = [](const std::unique_ptr<dataset::MemTable>& t, const char* campo) {
                t->first();
                return core::Amount::fromDouble(t->value(s(campo)).toDouble()).thousandths();
            };
            // At 0 decimals the 100.005 must still come out as 100.01 and not 100, because this
            // text rounds at a fixed 2.
            const auto informe = trae(sucursal(), u"CONS_LIQ_RES_CLI"_s, ResumenCliente(e, VarianteLiquidacion::Informe).sql, decimales);
            ASSERT_EQ(informe->recordCount(), 1);
            EXPECT_EQ(importeDe(informe, "F_TOTAL_COBROS"), redondeo(total, 2)) << "the report's customer side keeps 2 decimals";
            // The export follows the currency: at 0 decimals 100.005 is 100 and 2.675 is 3.
            const auto exportacion =
                trae(sucursal(), u"CONS_LIQ_RES_CLI"_s, ResumenCliente(e, VarianteLiquidacion::Exportacion).sql, decimales);
            EXPECT_EQ(importeDe(exportacion, "F_TOTAL_COBROS"), redondeo(total, decimales));
            // The provider report follows the currency too, unlike the customer report. The
            // payments were seeded with the collections' amounts, so the same total serves.
            const auto proveedor = trae(sucursal(), u"CONS_LIQ_RES_PROVE"_s, ResumenProveedor(e, VarianteLiquidacion::Informe).sql, decimales);
            EXPECT_EQ(importeDe(proveedor, "F_TOTAL_PAGOS"), redondeo(total, decimales));
        }
    }
}

// The demo: a month of the demo branch's settlement ending today on both sides, with its equal
// provider rows both counted and its doubles summed as decimals; the northern branch has none.
TEST(SentenciasLiquidacionDemoTest, TheDemoSettlesAMonthOnBothSidesAndTheNorthernBranchNothing)
{
    // The demo data needs a server of its own, and outside the fixture this test has to bring its
    // own trae as well.
    VeldaServer server(servertest::demoWithLookups());
    ServerTestClient demo(server);
    ServerTestClient norte(server);
    ASSERT_TRUE(demo.loginUser(u"DEMO"_s, u"demo"_s).ok);
    ASSERT_TRUE(norte.loginUser(u"NOR01"_s, u"demo"_s).ok);
    EntradaLiquidacion e;
    e.agencia = u"000001"_s;
    e.hasta = QDate::currentDate();
    // Today and the 29 days before it make 30 days. The fee period is the month of the last day,
    // even when the range begins in the month before.
    e.desde = e.hasta.addDays(-29);
    e.mes = e.hasta.toString(u"MM"_s);
    e.anno = e.hasta.toString(u"yyyy"_s);
    const auto trae = [](ServerTestClient& c, const QString& tabla, const QString& texto) {
        TablaStructArray lista;
        lista.AddValue(std::make_unique<TablaStruct>(
            servertest::request(tabla, {QString::fromUtf16(ParamDecimalesMoneda)}, {core::Variant(2)}, texto)));
        return servertest::loadTable(c.consultas->GetDataTablas(lista), tabla);
    };
    // Prints the amounts of whatever rows there are, so the six figures expected below also say
    // that exactly one row came back.
    const auto importes = [](dataset::MemTable& t, const QStringList& campos) {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            for (const QString& c : campos)
                out << QString::number(core::Amount::fromDouble(t.value(c).toDouble()).thousandths());
        return out.join(u'|');
    };
    const auto cliente = trae(demo, u"CONS_LIQ_RES_CLI"_s, ResumenCliente(e, VarianteLiquidacion::Informe).sql);
    // In thousandths: 101510 is 101.51 and 120130 is 120.13.
    EXPECT_EQ(importes(*cliente, {u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_COBROS"_s, u"F_TOTAL_SOP_AD"_s, u"F_TOTAL_SOP_EX"_s,
                                  u"F_TOTAL_CANON_CLI"_s}),
              u"101510|1500|12350|2500|2510|120130"_s);
    const auto proveedor = trae(demo, u"CONS_LIQ_RES_PROVE"_s, ResumenProveedor(e, VarianteLiquidacion::Informe).sql);
    EXPECT_EQ(importes(*proveedor, {u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_PAGOS"_s, u"F_TOTAL_REP_AD"_s, u"F_TOTAL_REP_EX"_s,
                                    u"F_TOTAL_CANON_PROVE"_s}),
              u"55500|520|300|4010|3330|55500"_s);
    EXPECT_EQ(trae(demo, u"CONS_LIQ_DET_PROVE_AGRUPADA"_s, DetalleProveedorAgrupada(e).sql)->recordCount(), 1);
    EXPECT_EQ(trae(demo, u"CONS_LIQ_CANONES"_s, CanonesCliente(e).sql)->recordCount(), 2) << "the final customer's fee is not the branch's";

    // Dates and period stay as they are. The text's branch and the session change together,
    // because a summary naming a branch other than the session's is refused and would not come
    // back empty.
    e.agencia = u"000002"_s;
    for (const auto& [tabla, texto] : {std::pair{u"CONS_LIQ_RES_CLI"_s, ResumenCliente(e, VarianteLiquidacion::Informe)},
                                       std::pair{u"CONS_LIQ_RES_PROVE"_s, ResumenProveedor(e, VarianteLiquidacion::Informe)},
                                       std::pair{u"CONS_LIQ_RES_DESG_IMP_CLI"_s, DesgloseImpuestosCliente(e)},
                                       std::pair{u"CONS_LIQ_RES_DESG_IMP_PROVE"_s, DesgloseImpuestosProveedor(e)}})
        EXPECT_EQ(trae(norte, tabla, texto.sql)->recordCount(), 0) << tabla.toStdString();
}

} // namespace
