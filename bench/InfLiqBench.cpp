// The settlement reports of the demo branch user's session over a year of 60,000 customer-side
// settlements of branch 000001 (5,000 a month, on its shipments, with and without a tax type and a
// zone, some with a weight difference):
// - the customer detail CONS_LIQ_DET_CLI of the year with its condition (the settlement window's
//   "AddSQL", one multi-table request of ConsultasService through the main channel, the rows
//   decoded into tbConsLiqDetCli) beside the same query stepped directly by SQLite on the server's
//   database file (its indexes), every column read;
// - the server's CPU for that fetch, from its CPU clock around the request posted by libcurl,
//   beside SQLite's CPU stepping the query;
// - the client's fetch and decode beside libcurl posting the same request bytes with the reply's
//   table stream decoded into a table of the same fields, apart and in turns (each side's CPU);
// - the customer summary CONS_LIQ_RES_CLI over one month and over the twelve, how it grows.
// Before timing, the client's rows, the libcurl peer's and SQLite's are checked to be the same:
// their number and a checksum of their keys, texts and amounts.
//   bench_infliq --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchRowSum.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/BinMessage.h"
#include "server/SqlDialect.h"
#include "settlements/routines/SentenciasLiquidacion.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLiquidaciones = 60000;
constexpr int kAnno = 2024;
// The month the one-month summary covers, 5,000 settlements.
constexpr int kMesResumen = 6;

QString g_baseLiq;
const testsupport::VeldaServer* g_servidorLiq = nullptr;

liquidaciones::EntradaLiquidacion entradaLiq(int meses)
{
    liquidaciones::EntradaLiquidacion e;
    e.agencia = u"000001"_s;
    e.desde = meses == 12 ? QDate(kAnno, 1, 1) : QDate(kAnno, kMesResumen, 1);
    e.hasta = meses == 12 ? QDate(kAnno, 12, 31) : QDate(kAnno, kMesResumen, 1).addMonths(1).addDays(-1);
    e.mes = u"%1"_s.arg(kMesResumen, 2, 10, QChar(u'0'));
    e.anno = QString::number(kAnno);
    return e;
}

// The server's database file read-only, with the server's QuoteName(text, quote) of the condition:
// the text between the quotes, each closing one inside doubled.
sqlite3* abreBaseLiq()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_baseLiq.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    const auto quoteName = [](sqlite3_context* context, int, sqlite3_value** values) {
        if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_bytes(values[1]) != 1) {
            sqlite3_result_null(context);
            return;
        }
        const char q = *reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
        std::string out(1, q);
        for (const char* c = reinterpret_cast<const char*>(sqlite3_value_text(values[0])); *c; ++c) {
            out += *c;
            if (*c == q)
                out += q;
        }
        out += q;
        sqlite3_result_text(context, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
    };
    sqlite3_create_function(db, "QUOTENAME", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, quoteName, nullptr, nullptr);
    return db;
}

// The columns a row's checksum reads: texts as they are (a null as empty), numbers in thousandths.
const char* const kTextosSumaLiq[] = {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN", "V_NOM_AGE_CARGO", "V_TIPO_ENV",
                                      "V_COD_TIPO_SERV", "V_COD_CLI", "V_COD_AGE_DES", "V_COD_ZONA", "V_NOM_ZONA", "V_NOM_DES"};
const char* const kNumerosSumaLiq[] = {"F_PRECIO", "F_TOTAL_INC", "F_TOTAL_IMP", "F_PESO_ENV", "F_TOTAL_ENV", "F_PORC_IMP", "I_BUL"};

using SumaLiq = bench::SumaFilas;

SumaLiq sumaTablaLiq(const dataset::MemTable& tabla)
{
    return bench::sumaTabla(tabla, kTextosSumaLiq, kNumerosSumaLiq);
}

SumaLiq sumaSqliteLiq(sqlite3* db, const QByteArray& sql)
{
    return bench::sumaSqlite(db, sql, kTextosSumaLiq, kNumerosSumaLiq);
}

// The fetch the settlement window makes of one table by its text.
void traeLiq(dataset::MemTable& tabla, const QString& texto)
{
    tabla.close();
    fClientDataModule->TraeMaestroDetalle({{&tabla, nullptr, texto}}, ServiceKind::ConsultasService);
}

// The peer of the client's fetch: the captured request posted by libcurl, the reply's table
// stream decoded into a table of the detail table's fields.
class CurlLiq {
public:
    explicit CurlLiq(const QByteArray& peticion) : m_post(g_servidorLiq->binUrl(), peticion)
    {
        const dataset::MemTable& cliente = fcdmConsultas->tbConsLiqDetCli;
        m_tabla.setFields(cliente.declaredFields());
        m_tabla.setLogicalName(cliente.logicalName());
    }
    bool carga()
    {
        if (!m_post.perform())
            return false;
        bench::resultStream(m_mensaje, m_post.reply()).load(m_tabla, m_tabla.logicalName());
        return true;
    }
    bool envia() { return m_post.perform(); }
    const dataset::MemTable& tabla() const { return m_tabla; }

private:
    bench::CurlPost m_post;
    remoting::BinMessage m_mensaje;
    dataset::MemTable m_tabla;
};

// The detail's text, its request as the channel sent it and the same query as SQLite reads it,
// prepared and checked once.
struct PreparadaLiq {
    QString texto;
    QByteArray peticion;
    QByteArray sql;
};

const PreparadaLiq& preparadaLiq()
{
    static const PreparadaLiq preparada = [] {
        PreparadaLiq p;
        const liquidaciones::TextoLiquidacion detalle = liquidaciones::DetalleCliente(entradaLiq(12));
        if (!detalle.valido())
            throw std::runtime_error("the detail's text was not built");
        p.texto = detalle.sql;
        dataset::MemTable& tabla = fcdmConsultas->tbConsLiqDetCli;
        auto captura = std::make_shared<bench::CapturingChannel>(g_servidorLiq->binUrl());
        fClientDataModule->CreaServicioConsultas(true, captura);
        traeLiq(tabla, p.texto);
        fClientDataModule->CreaServicioConsultas(true, CanalPrincipal());
        p.peticion = captura->request;
        p.sql = (bench::reportQuery(u"CONS_LIQ_DET_CLI"_s, u"LIQ_CLI"_s) + u' ' + server::sqliteFragment(p.texto)).toUtf8();

        traeLiq(tabla, p.texto);
        const SumaLiq cliente = sumaTablaLiq(tabla);
        sqlite3* db = abreBaseLiq();
        const SumaLiq sqlite = sumaSqliteLiq(db, p.sql);
        sqlite3_close(db);
        CurlLiq curl(p.peticion);
        if (!curl.carga())
            throw std::runtime_error("libcurl's post of the detail's request failed");
        const SumaLiq decodificada = sumaTablaLiq(curl.tabla());
        if (cliente.filas != kLiquidaciones || cliente != sqlite || cliente != decodificada)
            throw std::runtime_error("the peers brought other settlements: the client " + cliente.texto() + ", SQLite " + sqlite.texto()
                                     + ", libcurl " + decodificada.texto() + "; " + std::to_string(kLiquidaciones) + " seeded");
        return p;
    }();
    return preparada;
}

void trae60000(const PreparadaLiq& p)
{
    traeLiq(fcdmConsultas->tbConsLiqDetCli, p.texto);
    if (fcdmConsultas->tbConsLiqDetCli.recordCount() != kLiquidaciones)
        throw std::runtime_error("the client fetched another number of settlements");
}

void BM_LiqDetCliCliente(benchmark::State& state)
{
    const PreparadaLiq& p = preparadaLiq();
    for (auto _ : state)
        trae60000(p);
    state.SetItemsProcessed(state.iterations() * kLiquidaciones);
}
BENCHMARK(BM_LiqDetCliCliente)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteLiqDetCli(benchmark::State& state)
{
    const QByteArray sql = preparadaLiq().sql;
    sqlite3* db = abreBaseLiq();
    for (auto _ : state)
        bench::stepEveryColumn(db, sql, kLiquidaciones);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kLiquidaciones);
}
BENCHMARK(BM_SqliteLiqDetCli)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LiqDetCliServidorCpu(benchmark::State& state)
{
    CurlLiq curl(preparadaLiq().peticion);
    const qint64 pid = g_servidorLiq->processId();
    double cpu = 0;
    for (auto _ : state) {
        const double antes = bench::processCpuSeconds(pid);
        if (!curl.envia()) {
            state.SkipWithError("curl failed");
            break;
        }
        cpu += bench::processCpuSeconds(pid) - antes;
    }
    state.counters["server_cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kLiquidaciones);
}
BENCHMARK(BM_LiqDetCliServidorCpu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlLiqDetCli(benchmark::State& state)
{
    CurlLiq curl(preparadaLiq().peticion);
    for (auto _ : state)
        if (!curl.carga()) {
            state.SkipWithError("curl failed");
            break;
        }
    if (curl.tabla().recordCount() != kLiquidaciones)
        throw std::runtime_error("libcurl's reply decoded into another number of settlements");
    state.SetItemsProcessed(state.iterations() * kLiquidaciones);
}
BENCHMARK(BM_CurlLiqDetCli)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LiqDetCliBesideCurl(benchmark::State& state)
{
    const PreparadaLiq& p = preparadaLiq();
    CurlLiq curl(p.peticion);
    bench::cpuInTurns(state, [] {}, [&p] { trae60000(p); }, [] {}, [&curl] { return curl.carga(); });
}
BENCHMARK(BM_LiqDetCliBesideCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

// The customer summary of the branch over one month or twelve, as the summary fetches it: one row,
// the branch's, whose settlements' total SQLite sums alike.
void BM_LiqResCli(benchmark::State& state)
{
    const int meses = int(state.range(0));
    const liquidaciones::TextoLiquidacion resumen = liquidaciones::ResumenCliente(entradaLiq(meses), liquidaciones::VarianteLiquidacion::Informe);
    if (!resumen.valido())
        throw std::runtime_error("the summary's text was not built");
    dataset::MemTable& tabla = fcdmConsultas->tbConsLiqResCli;
    const auto trae = [&] {
        tabla.close();
        tabla.setParam(QString::fromUtf16(liquidaciones::ParamDecimalesMoneda), 2);
        fClientDataModule->TraeMaestroDetalle({{&tabla, nullptr, resumen.sql}}, ServiceKind::ConsultasService);
        if (tabla.recordCount() != 1)
            throw std::runtime_error("the summary brought " + std::to_string(tabla.recordCount()) + " rows, not the branch's");
    };
    trae();
    {
        sqlite3* db = abreBaseLiq();
        const QDate desde = entradaLiq(meses).desde;
        const QDate hasta = entradaLiq(meses).hasta;
        const QByteArray sql = u"SELECT round(sum(round(F_PRECIO, 3) + round(F_PRECIO_DIF_PESOS, 3)), 2) FROM LIQ_CLI WHERE V_COD_AGE_CARGO = "
                               "'000001' AND V_COD_CLI_ENV = ' ' AND D_FEC_ENV >= %1 AND D_FEC_ENV <= %2"_s
                                   .arg(QDate(1899, 12, 30).daysTo(desde))
                                   .arg(QDate(1899, 12, 30).daysTo(hasta))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        const double total = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        const double servidor = tabla.value(u"F_TOTAL_ENV"_s).toDouble();
        if (std::llround(total * 100) != std::llround(servidor * 100))
            throw std::runtime_error("the summary's total " + std::to_string(servidor) + " is not SQLite's " + std::to_string(total));
    }
    for (auto _ : state)
        trae();
    state.SetItemsProcessed(state.iterations() * kLiquidaciones / 12 * meses);
}
BENCHMARK(BM_LiqResCli)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

// The year's settlements on shipments 8000000001 onwards of branch 000001: settlement i in month
// 1 + i % 12 on day 1 + i % 28, a price of a quarter up to 10, increments for two in three, a weight
// difference for one in seven, the tax type 01, 02 for one in ten and none for another, the zone Z1,
// Z2 or none. Amounts hold their decimals exactly, so either rounding reads them alike.
QStringList semillaLiq()
{
    const QDate dia(kAnno, 1, 1);
    return {testsupport::manyShipmentsSql(kLiquidaciones, dia),
            u"INSERT OR IGNORE INTO TIPO_IMP (V_COD, V_DES, F_POR) VALUES ('00', 'Exento', 0), ('01', 'General', 21), "
            "('02', 'Reducido', 10)"_s,
            u"INSERT OR IGNORE INTO ZONAS (V_COD, V_NOM) VALUES ('Z1', 'Centro'), ('Z2', 'Periferia')"_s,
            u"INSERT INTO LIQ_CLI (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, B_PRECIO_CERRADO, F_PRECIO, I_NUM_INC, F_PRECIO_INC, "
            "F_TOTAL_INC, D_FEC_ENV, V_COD_CLI_ENV, F_PRECIO_DIF_PESOS, F_TOTAL_IMP, V_COD_TIPO_IMP, V_TIPO_ENV, V_COD_TIPO_SERV, "
            "F_PESO_ENV, V_COD_ZONA) "
            "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 0, 0.25 * (1 + i % 40), i % 3, 0.5, 0.5 * (i % 3), "
            "julianday(printf('%1-%02d-%02d', 1 + i % 12, 1 + i % 28)) - 2415018.5, ' ', CASE WHEN i % 7 = 0 THEN 0.125 ELSE 0 END, "
            "0.25 * (i % 9), CASE i % 10 WHEN 0 THEN NULL WHEN 1 THEN '02' ELSE '01' END, 'N', '24', 0.5 * (1 + i % 20), "
            "CASE WHEN i % 5 = 0 THEN NULL WHEN i % 2 = 0 THEN 'Z1' ELSE 'Z2' END "
            "FROM (SELECT *, CAST(substr(V_ALBARAN, 2) AS INTEGER) AS i FROM ENVIOS WHERE V_COD_AGE_CARGO = '000001' "
            "AND V_ALBARAN LIKE '8%')"_s.arg(kAnno)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::TempDir carpeta;
    g_baseLiq = carpeta.file(u"servidor.db"_s);
    testsupport::VeldaServer::Options opciones = bench::serverOptions(true);
    opciones.arguments = {u"--database"_s, g_baseLiq};
    testsupport::VeldaServer servidor(opciones);
    for (const QString& sql : semillaLiq())
        testsupport::storedExec(g_baseLiq, sql);
    {
        DataModules modulos;
        setDirectorioAplicacion(carpeta.path());
        modulos.client.canalHTTP->setTargetUrl(servidor.binUrl());
        CanalPrincipal();
        if (!clienttest::loginDemo(modulos.client))
            throw std::runtime_error("the demo login was refused");
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        g_servidorLiq = &servidor;
        benchmark::RunSpecifiedBenchmarks();
        g_servidorLiq = nullptr;
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
