// The charges report on a day of 60,000 charges of the demo branch user's session (charged or
// borne by branch 000001 with branches 000002 and 000003, of the types RET, MAN and AUT, on
// shipments and pickups with their last states or on neither, claims, resolutions, couriers and
// remarks where some rows have them), and on a day of 6,000 of the same file for how it grows:
// - the window's "Aplicar filtro" into its grid (the fragment built from the filter tabs, "AddSQL"
//   of INF_CARGOS on velda-server on loopback, the rows decoded into tbInfCargos and shown, the cap
//   message answered) beside the same query stepped directly by SQLite on the server's database
//   file (its indexes), every column read;
// - the server's CPU for the report's fetch, from its CPU clock around the report's request posted
//   by libcurl, beside SQLite's CPU stepping that query (without the session's rights, which every
//   seeded charge passes);
// - the client's fetch and decode of the report's rows into the grid's table (the report's text
//   through the HTTP channel) beside libcurl posting the same request bytes with the reply's
//   table stream decoded into a table of the same fields, apart and in turns (each side's CPU).
// Before timing, the client's rows, the libcurl peer's and SQLite's are checked to be the same:
// their number and a checksum of their codes, branches, types, related columns and amounts.
//   bench_infcargos --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchRowSum.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/BinMessage.h"
#include "server/SqlDialect.h"
#include "settlements/charges/ModeloInfCargos.h"
#include "settlements/charges/TfInfCargos.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kCargos = 60000;
const QDate kDiaCargos(2024, 5, 1);
constexpr int kMenosCargos = kCargos / 10;
const QDate kDiaMenosCargos(2024, 5, 2);
// The shipments and pickups the charges are on, of the same branch.
constexpr int kEnviosCargos = 20000;
constexpr int kRecogidasCargos = 10000;

TfInfCargos* g_informeCargos = nullptr;
QString g_baseCargos;

const QDate& diaCargos(int filas)
{
    return filas == kCargos ? kDiaCargos : kDiaMenosCargos;
}

qint64 numeroDiaCargos(const QDate& dia)
{
    return QDate(1899, 12, 30).daysTo(dia);
}

// The columns a row's checksum reads: texts as they are (a null as empty), numbers in thousandths.
const char* const kTextosSumaCargos[] = {"V_COD", "V_COD_AGE_CARGA", "V_COD_AGE_SOP", "V_COD_TIPO_CAR", "V_DES", "V_COD_ENVIO",
                                         "V_COD_REC", "V_OBS", "V_COD_CLI_ASOC", "V_NOM_CLI_ASOC", "V_COD_AGE_CARGO_ALBARAN",
                                         "V_COD_TIPO_EST_ULT", "V_DES_TIPO_EST_ULT", "V_COD_REP", "V_NOM_REP", "V_NOM_REP_CARGO"};
const char* const kNumerosSumaCargos[] = {"F_UNIDADES", "F_PRECIO_REP", "F_PRECIO_SOP", "F_TOTAL_PRECIO_REP", "F_TOTAL_PRECIO_SOP",
                                          "D_FECHA", "D_FEC_HORA_RECLAM", "D_FEC_HORA_RESOL", "D_FEC_HORA_ALTA_EST_ULT",
                                          "B_RECLAM", "B_ANULADO", "I_TIPO_AUTO"};

using SumaCargos = bench::SumaFilas;

SumaCargos sumaTablaCargos(const dataset::MemTable& tabla)
{
    return bench::sumaTabla(tabla, kTextosSumaCargos, kNumerosSumaCargos);
}

SumaCargos sumaSqliteCargos(sqlite3* db, const QByteArray& sql)
{
    return bench::sumaSqlite(db, sql, kTextosSumaCargos, kNumerosSumaCargos);
}

// The peer of the client's fetch: the report's request posted by libcurl, the reply's table
// stream decoded into a table of the grid's table's fields.
class CurlInfCargos {
public:
    explicit CurlInfCargos(const QByteArray& peticion) : m_post(bench::reportServer->binUrl(), peticion)
    {
        const dataset::MemTable& cliente = fcdmConsultas->tbInfCargos;
        m_tabla.setFields(cliente.declaredFields());
        m_tabla.setLogicalName(cliente.logicalName());
    }

    // False when the post failed.
    bool carga()
    {
        if (!m_post.perform())
            return false;
        bench::resultStream(m_mensaje, m_post.reply()).load(m_tabla, m_tabla.logicalName());
        return true;
    }
    // The post alone, its reply kept undecoded.
    bool envia() { return m_post.perform(); }
    const dataset::MemTable& tabla() const { return m_tabla; }

private:
    bench::CurlPost m_post;
    remoting::BinMessage m_mensaje;
    dataset::MemTable m_tabla;
};

// What a day's benchmarks use, prepared and checked once: the report's text of the day, its
// request as the channel sent it, and the same query as SQLite reads it.
struct PreparadaCargos {
    liquidaciones::ConsultaCargos consulta;
    QByteArray peticion;
    QByteArray sql;
};

std::map<int, PreparadaCargos> g_preparadasCargos;

void aplicaCargos(const PreparadaCargos& p, int filas)
{
    MessageBoxRecorder avisos;
    const QString dia = diaCargos(filas).toString(u"dd/MM/yyyy"_s);
    g_informeCargos->Modelo().Aplica(p.consulta, dia, dia);
    if (g_informeCargos->Modelo().Tabla().recordCount() != filas)
        throw std::runtime_error("the client fetched " + std::to_string(g_informeCargos->Modelo().Tabla().recordCount()) + " charges, not "
                                 + std::to_string(filas));
}

const PreparadaCargos& preparadaCargos(int filas)
{
    if (const auto it = g_preparadasCargos.find(filas); it != g_preparadasCargos.end())
        return it->second;
    PreparadaCargos p;
    bench::filterOnDay(*g_informeCargos, diaCargos(filas));
    auto captura = std::make_shared<bench::CapturingChannel>(bench::reportServer->binUrl());
    fcdmConsultas->rsConsultas.setChannel(captura);
    {
        MessageBoxRecorder avisos;
        g_informeCargos->bbtnAplicarFiltroClick();
    }
    fcdmConsultas->rsConsultas.setChannel(CanalPrincipal());
    for (const QByteArray& peticion : std::as_const(captura->requests))
        if (peticion.contains("INF_CARGOS"))
            p.peticion = peticion;
    if (p.peticion.isEmpty())
        throw std::runtime_error("the report's request was not captured");
    p.consulta = g_informeCargos->Modelo().Consulta();
    if (!p.consulta.isValid())
        throw std::runtime_error("the report's filter of the day is not valid");
    p.sql = (bench::tableItem(u"INF_CARGOS"_s, u"query"_s) + u' ' + server::sqliteFragment(p.consulta.text())).toUtf8();

    const SumaCargos cliente = sumaTablaCargos(g_informeCargos->Modelo().Tabla());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_baseCargos.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    const SumaCargos sqlite = sumaSqliteCargos(db, p.sql);
    sqlite3_close(db);
    CurlInfCargos curl(p.peticion);
    if (!curl.carga())
        throw std::runtime_error("libcurl's post of the report's request failed");
    const SumaCargos decodificada = sumaTablaCargos(curl.tabla());
    if (cliente.filas != filas || cliente != sqlite || cliente != decodificada)
        throw std::runtime_error("the peers brought other charges: the client " + cliente.texto() + ", SQLite " + sqlite.texto()
                                 + ", libcurl " + decodificada.texto() + "; " + std::to_string(filas) + " seeded");
    return g_preparadasCargos.emplace(filas, std::move(p)).first->second;
}

void BM_InfCargosRejilla(benchmark::State& state)
{
    const int filas = int(state.range(0));
    preparadaCargos(filas);
    bench::filterOnDay(*g_informeCargos, diaCargos(filas));
    bench::applyFilterIntoGrid(state, *g_informeCargos, filas, [] { return fcdmConsultas->tbInfCargos.recordCount(); });
}
BENCHMARK(BM_InfCargosRejilla)->Arg(kMenosCargos)->Arg(kCargos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteInfCargos(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const QByteArray sql = preparadaCargos(filas).sql;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_baseCargos.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    for (auto _ : state)
        bench::stepEveryColumn(db, sql, filas);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqliteInfCargos)->Arg(kMenosCargos)->Arg(kCargos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfCargosServidorCpu(benchmark::State& state)
{
    const int filas = int(state.range(0));
    CurlInfCargos curl(preparadaCargos(filas).peticion);
    const qint64 pid = bench::reportServer->processId();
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
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_InfCargosServidorCpu)->Arg(kMenosCargos)->Arg(kCargos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfCargosCliente(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const PreparadaCargos& p = preparadaCargos(filas);
    for (auto _ : state)
        aplicaCargos(p, filas);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_InfCargosCliente)->Arg(kMenosCargos)->Arg(kCargos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlInfCargos(benchmark::State& state)
{
    const int filas = int(state.range(0));
    CurlInfCargos curl(preparadaCargos(filas).peticion);
    for (auto _ : state)
        if (!curl.carga()) {
            state.SkipWithError("curl failed");
            break;
        }
    if (curl.tabla().recordCount() != filas)
        throw std::runtime_error("libcurl's reply decoded into another number of charges");
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_CurlInfCargos)->Arg(kMenosCargos)->Arg(kCargos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfCargosBesideCurl(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const PreparadaCargos& p = preparadaCargos(filas);
    CurlInfCargos curl(p.peticion);
    bench::cpuInTurns(state, [] {}, [&p, filas] { aplicaCargos(p, filas); }, [] {}, [&curl] { return curl.carga(); });
}
BENCHMARK(BM_InfCargosBesideCurl)->Arg(kMenosCargos)->Arg(kCargos)->Unit(benchmark::kMillisecond)->UseRealTime();

// Charges 9000000001 onwards, i from desde to hasta, of the day: branch 000001 charges or bears
// each (with 000002 or 000003, or both sides its own); RET, MAN and AUT (automatic); six in ten
// on a shipment, three on a pickup, one on neither; some claimed, resolved, cancelled, with a
// courier or remarks, the rest null there.
QString semillaCargos(int desde, int hasta, const QDate& dia)
{
    const qint64 d = numeroDiaCargos(dia);
    return u"INSERT INTO CARGOS (V_COD, V_COD_AGE_CARGA, V_COD_AGE_SOP, V_COD_TIPO_CAR, V_TIPO, F_PRECIO_REP, F_PRECIO_SOP, F_UNIDADES, "
           "D_FECHA, V_COD_ENVIO, V_COD_REC, V_OBS, V_COD_USU_ALTA, D_FEC_HORA_ALTA, B_RECLAM, V_DES_RECLAM, V_COD_USU_RECLAM, "
           "D_FEC_HORA_RECLAM, B_ANULADO, V_DES_RESOL, V_COD_USU_RESOL, D_FEC_HORA_RESOL, I_TIPO_AUTO, V_COD_REP, V_COD_AGE_REP, "
           "F_PESO_ORI, F_VALOR, F_PESO_REC) "
           "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2), "
           "c(i, t, r) AS (SELECT i, CASE WHEN i % 7 < 4 THEN 'RET' WHEN i % 7 < 6 THEN 'MAN' ELSE 'AUT' END, i % 10 FROM n) "
           "SELECT printf('9%09d', i), CASE i % 5 WHEN 2 THEN '000002' ELSE '000001' END, "
           "CASE i % 5 WHEN 0 THEN '000002' WHEN 1 THEN '000002' WHEN 3 THEN '000003' ELSE '000001' END, "
           "t, CASE t WHEN 'MAN' THEN 'E' ELSE 'A' END, "
           "CASE t WHEN 'MAN' THEN 3.5 WHEN 'AUT' THEN 1.25 ELSE 0.25 * (1 + i % 40) END, "
           "CASE t WHEN 'MAN' THEN 3.5 WHEN 'AUT' THEN 1.25 ELSE 0.2 * (1 + i % 40) END, 1 + i % 3, %3, "
           "CASE WHEN r < 6 THEN '000001000001' || printf('8%09d', 1 + i % %4) END, "
           "CASE WHEN r BETWEEN 6 AND 8 THEN printf('7%09d', 1 + i % %5) END, "
           "CASE WHEN i % 9 = 0 THEN 'Cargo ' || i || ' revisado en almacén' END, CASE t WHEN 'AUT' THEN NULL ELSE 'DEMO' END, "
           "%3 + 0.375, i % 13 = 0, CASE WHEN i % 13 = 0 THEN 'El destinatario no estaba' END, CASE WHEN i % 13 = 0 THEN 'DEMO' END, "
           "CASE WHEN i % 13 = 0 THEN %3 + 0.5 END, i % 50 = 0, CASE WHEN i % 26 = 0 THEN 'Se mantiene el cargo' END, "
           "CASE WHEN i % 26 = 0 THEN 'ADM01' END, CASE WHEN i % 26 = 0 THEN %3 + 0.625 END, t = 'AUT', "
           "CASE WHEN i % 4 = 0 THEN CASE WHEN i % 8 = 0 THEN 'REP01' ELSE 'REP02' END END, CASE WHEN i % 4 = 0 THEN '000001' END, "
           "0, 0, 0 FROM c"_s.arg(desde)
        .arg(hasta)
        .arg(d)
        .arg(kEnviosCargos)
        .arg(kRecogidasCargos);
}

// The shipments and pickups the charges are on, each with its last state; the branches the
// charges name besides the demo's, the couriers of some shipments.
QStringList semillaRelacionadosCargos()
{
    const qint64 d = numeroDiaCargos(kDiaCargos);
    return {testsupport::manyShipmentsSql(kEnviosCargos, kDiaCargos),
            u"UPDATE ENVIOS SET V_COD_REP = CASE WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) % 2 = 0 THEN 'REP01' ELSE 'REP02' END "
            "WHERE V_ALBARAN LIKE '8%' AND CAST(substr(V_ALBARAN, 2) AS INTEGER) % 3 <> 0"_s,
            testsupport::manyPickupsSql(kRecogidasCargos, kDiaCargos),
            u"INSERT OR IGNORE INTO AGENCIAS (V_COD, V_NOM, V_COD_CR, B_PROPIA) VALUES ('000002', 'Agencia Norte', '000001', 0), "
            "('000003', 'Agencia Sur', '000001', 0)"_s,
            u"INSERT OR IGNORE INTO TIPO_ESTADOS (V_COD, V_DES, B_ACTIVO, B_FINAL, B_RES_INCI, V_APLICABLE, B_AUTOMATICO) VALUES "
            "('ENT', 'Entregado', 1, 1, 0, 'E', 0), ('REP', 'En reparto', 1, 0, 0, 'E', 0), ('REA', 'Recogida realizada', 1, 1, 0, 'R', 0)"_s,
            u"INSERT INTO ENV_ESTADOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_EST, D_FEC_HORA_ALTA, B_ULT) "
            "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, CASE WHEN rowid % 4 = 0 THEN 'REP' ELSE 'ENT' END, %1 + 0.75, 1 "
            "FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s.arg(d),
            u"INSERT INTO REC_ESTADOS (V_COD_REC, I_ID, V_COD_TIPO_EST, D_FEC_HORA_ALTA, B_ULT) "
            "SELECT V_COD, 1, CASE WHEN rowid % 5 = 0 THEN 'PNR' ELSE 'REA' END, %1 + 0.5, 1 FROM RECOGIDAS WHERE V_COD LIKE '7%'"_s.arg(d)};
}

} // namespace

int main(int argc, char** argv)
{
    QStringList semilla = semillaRelacionadosCargos();
    semilla += semillaCargos(1, kCargos, kDiaCargos);
    semilla += semillaCargos(kCargos + 1, kCargos + kMenosCargos, kDiaMenosCargos);
    return bench::runReportBenchmarks(argc, argv, semilla, kDiaCargos, g_informeCargos, g_baseCargos);
}
