// The shipment report's fetch of 80,000 rows into its grid (the fragment built from the filter,
// "AddSQL" of INF_ENVIOS on velda-server on loopback, the rows decoded into tbInfEnvios and shown,
// the cap message answered) beside the same query stepped directly by SQLite on the server's
// database file, every column read, in one run. The server is logged in as the demo branch user.
//   bench_infenvios --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "shipments/windows/TfInfEnvios.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 80000;
const QDate kDay(2024, 5, 1);

TfInfEnvios* g_report = nullptr;
QString g_database;

void BM_InfEnviosRejilla(benchmark::State& state)
{
    bench::applyFilterIntoGrid(state, *g_report, kRows);
}
BENCHMARK(BM_InfEnviosRejilla)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_ENVIOS's query over the stored shipments, with the day's bounds as the server reads them.
QString directQuery()
{
    const qint64 day = QDate(1899, 12, 30).daysTo(kDay);
    return bench::reportQuery(u"INF_ENVIOS"_s, u"ENVIOS"_s) + u" where E.D_FECHA >= %1 and E.D_FECHA < %2"_s.arg(day).arg(day + 1);
}

void BM_SqliteInfEnvios(benchmark::State& state)
{
    const bench::TransitDatabase data(g_database);
    const QByteArray sql = directQuery().toUtf8();
    for (auto _ : state)
        bench::stepEveryColumn(data.db(), sql, kRows);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteInfEnvios)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runReportBenchmarks(argc, argv, {testsupport::manyShipmentsSql(kRows, kDay)}, kDay, g_report, g_database);
}
