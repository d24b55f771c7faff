// The distribution report's fetch of 60,000 rows into its grid (the fragment built from the filter,
// "AddSQL" of INF_ENVIOS_DISTRIBUCION on velda-server on loopback, the rows decoded into
// tbInfEnviosDistribucion and shown, the cap message answered) beside the same query stepped
// directly by SQLite on the server's database file, every column read, in one run. The server is
// logged in as the demo branch user.
//   bench_infenviosdis --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "distribution/reports/TfInfEnviosDistribucion.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
const QDate kDay(2024, 5, 1);

TfInfEnviosDistribucion* g_report = nullptr;
QString g_database;

void BM_InfEnviosDisRejilla(benchmark::State& state)
{
    bench::applyFilterIntoGrid(state, *g_report, kRows);
}
BENCHMARK(BM_InfEnviosDisRejilla)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_ENVIOS_DISTRIBUCION's query over the stored shipments, with the day's bounds as the server
// reads them and the branch of destination.
QString directQuery()
{
    const qint64 day = QDate(1899, 12, 30).daysTo(kDay);
    return bench::reportQuery(u"INF_ENVIOS_DISTRIBUCION"_s, u"ENVIOS"_s)
           + u" where E.D_FEC_ENTR_PREVISTA >= %1 and E.D_FEC_ENTR_PREVISTA < %2 and E.V_COD_AGE_DES = '000001'"_s.arg(day).arg(day + 1);
}

void BM_SqliteInfEnviosDis(benchmark::State& state)
{
    const bench::TransitDatabase data(g_database);
    const QByteArray sql = directQuery().toUtf8();
    for (auto _ : state)
        bench::stepEveryColumn(data.db(), sql, kRows);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteInfEnviosDis)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const QStringList seed{testsupport::manyShipmentsSql(kRows, kDay),
                           u"UPDATE ENVIOS SET D_FEC_ENTR_PREVISTA = D_FECHA WHERE V_ALBARAN LIKE '8%'"_s};
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
