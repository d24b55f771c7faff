// "Informe de trazabilidad" on a transit day of 60,000 shipments of two parcels, each read at the
// points of its origin and destination branch (every other one in part) and at another branch's:
// F5 of the window with its designed sides (every branch and point, " Lectura " "Todos"), the
// three sides' joins and the conditions sent as "AddSQL" of INF_TRAZABILIDAD to velda-server on
// loopback, the rows decoded into tbInfTrazabilidad and shown, beside SQLite running the same
// statement (the table's query with the window's text after it, as the server reads it) on the
// server's database file with the same indexes, its rows kept in a plain table model and shown by
// a plain QTableView of the grid's size; and beside the same with the branch user's rights on the
// shipments, states and readings as temporary views of the stored tables, as the server reads
// them. Each peer is checked first to hold the report's rows (their number and a checksum of their
// keys, state, reading dates and parcel counts); all again on a day of ten times fewer shipments
// of the same file, for how they grow.
//   bench_inftrazabilidad --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchLecturas.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "platform/dataset/MemTable.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"
#include "reports/traceability/readings/TfInfTrazabilidad.h"
#include "server/SqlDialect.h"

#include <benchmark/benchmark.h>

#include <set>
#include <utility>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
constexpr int kFewerRows = kRows / 10;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 2);

TfInfTrazabilidad* g_report = nullptr;
QString g_database;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

const QDate& dayOf(int rows)
{
    return rows == kRows ? kDay : kFewerDay;
}

void BM_InfTrazabilidadRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_report, dayOf(rows));
    bench::applyFilterIntoGrid(state, *g_report, rows, [] { return g_report->Modelo().Tabla().recordCount(); });
}
BENCHMARK(BM_InfTrazabilidadRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statement the server runs for the window's F5 of the day: the table's query over the stored
// shipments, the session's user type that of the branch user, and the window's text read as the
// server reads a fragment.
QByteArray directQuery(const QDate& day)
{
    bench::filterOnDay(*g_report, day);
    {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
    }
    const std::optional<core::Variant> texto = g_report->Modelo().Tabla().param(u"AddSQL"_s);
    if (!texto || texto->toString().isEmpty())
        throw std::runtime_error("the window sent no text");
    return (bench::reportQuery(u"INF_TRAZABILIDAD"_s, u"ENVIOS"_s).replace(u"velda_session('who')"_s, u"'1'"_s)
            + server::sqliteFragment(texto->toString()))
        .toUtf8();
}

const QStringList kChecksumTexts{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_AGE_DES"_s,
                                 u"V_COD_TIPO_EST"_s,  u"V_COD_CLI"_s,     u"V_NOM_DES"_s};
const QStringList kChecksumNumbers{u"D_FECHA"_s, u"D_FEC_ORI"_s,         u"D_FEC_OTRAS"_s,          u"D_FEC_DES"_s,
                                   u"I_BUL"_s,   u"I_BULTOS_LEIDOS"_s, u"I_BULTOS_NO_LEIDOS"_s};

// The branch user's rights on the shipments, their states and readings as the server's views of
// them read the stored tables: the branch's shipments, the states and readings of those, and the
// readings of no point or of one not reserved to the administrators.
void creaVistasAgencia(bench::SqliteGridPeer& peer)
{
    const QByteArray delEnvio = " WHERE EXISTS (SELECT 1 FROM ENVIOS AS e_ WHERE e_.V_COD_AGE_CARGO = r_.V_COD_AGE_CARGO"
                                " AND e_.V_COD_AGE_ORI = r_.V_COD_AGE_ORI AND e_.V_ALBARAN = r_.V_ALBARAN)";
    peer.exec("CREATE TEMP VIEW ENVIOS AS SELECT * FROM main.ENVIOS WHERE V_COD_AGE_CARGO = '000001' OR V_COD_AGE_ORI = '000001'"
              " OR V_COD_AGE_DES = '000001'");
    peer.exec("CREATE TEMP VIEW ENV_ESTADOS AS SELECT * FROM main.ENV_ESTADOS AS r_" + delEnvio);
    const QByteArray lecturas = bench::kVistaLecturas.toLatin1();
    peer.exec("CREATE TEMP VIEW " + lecturas + " AS SELECT * FROM main." + lecturas + " AS r_" + delEnvio
              + " AND (r_.V_COD_PUN_LEC IS NULL OR EXISTS (SELECT 1 FROM PUNTO_LECT AS p_ WHERE p_.V_COD = r_.V_COD_PUN_LEC"
                " AND p_.B_SOLO_ADMIN = 0))");
}

void peerRun(benchmark::State& state, bool vistas)
{
    const int rows = int(state.range(0));
    const QByteArray sql = directQuery(dayOf(rows));
    bench::SqliteGridPeer peer(g_database, g_report->grdInfBase()->size());
    if (vistas)
        creaVistasAgencia(peer);
    static std::set<std::pair<int, bool>> checked;
    if (!checked.contains({rows, vistas})) {
        // directQuery ran the window's F5 of the day: its table holds the report's rows.
        const bench::RowsChecksum client = bench::tableChecksum(g_report->Modelo().Tabla(), kChecksumTexts, kChecksumNumbers);
        const int shown = peer.show(sql);
        const bench::RowsChecksum sqlite = peer.model().checksum(kChecksumTexts, kChecksumNumbers);
        if (client.rows != rows || shown != rows || !(client == sqlite)) {
            const std::string differs = "the report holds " + client.text() + ", the peer " + sqlite.text();
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert({rows, vistas});
    }
    for (auto _ : state) {
        if (peer.show(sql) != rows)
            throw std::runtime_error("the peer's view shows another number of rows");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_SqliteInfTrazabilidad(benchmark::State& state)
{
    peerRun(state, false);
}
BENCHMARK(BM_SqliteInfTrazabilidad)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the branch's rights as the server's views apply them.
void BM_SqliteVistasInfTrazabilidad(benchmark::State& state)
{
    peerRun(state, true);
}
BENCHMARK(BM_SqliteVistasInfTrazabilidad)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Two parcels a shipment, in transit; the fewer rows' shipments on their own day.
    const QString nuestros = u"V_ALBARAN LIKE '8%'"_s;
    const QString pares = u"V_ALBARAN LIKE '8%' AND CAST(substr(V_ALBARAN, 2) AS INTEGER) % 2 = 0"_s;
    const QStringList seed{
        testsupport::manyShipmentsSql(kRows + kFewerRows, kDay),
        u"UPDATE ENVIOS SET I_BUL = 2, V_NOM_DES = 'Destinatario ' || substr(V_ALBARAN, 6), D_FECHA = CASE WHEN "
        "CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %1 THEN %2 ELSE %3 END WHERE "_s.arg(kRows)
                .arg(dayNumber(kDay))
                .arg(dayNumber(kFewerDay))
            + nuestros,
        u"INSERT INTO ENV_ESTADOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_EST, B_ULT, D_FEC_HORA_ALTA) "
        "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'TRA', 1, D_FECHA FROM ENVIOS WHERE "_s
            + nuestros,
        // The first parcel read at the branch's dock, at another branch's and at the sorting belt;
        // the second at the dock on every other shipment, the others read in part.
        bench::lecturasSql(nuestros, u"001"_s, u"PL0001"_s, 0.35),
        bench::lecturasSql(pares, u"002"_s, u"PL0001"_s, 0.351),
        bench::lecturasSql(nuestros, u"001"_s, u"PL0002"_s, 0.5),
        bench::lecturasSql(nuestros, u"001"_s, u"PL0003"_s, 0.7),
    };
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
