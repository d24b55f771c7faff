// The pickups report's fetch of 60,000 rows into its grid (the fragment built from the filter tabs,
// "AddSQL" of INF_RECOGIDAS on velda-server on loopback, the rows decoded into tbInfRecogidas and
// shown, the cap message answered) beside the same query stepped directly by SQLite on the
// server's database file, every column read, in one run. The server is logged in as the demo
// branch user.
//   bench_infrecogidas --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "data/TfcdmConsultas.h"
#include "pickups/reports/TfInfRecogidas.h"
#include "platform/dataset/MemTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
const QDate kDay(2024, 5, 1);

TfInfRecogidas* g_report = nullptr;
QString g_database;

void BM_InfRecogidasRejilla(benchmark::State& state)
{
    bench::applyFilterIntoGrid(state, *g_report, kRows, [] { return fcdmConsultas->tbInfRecogidas.recordCount(); });
}
BENCHMARK(BM_InfRecogidasRejilla)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_RECOGIDAS's query over the stored pickups, with the day's bounds as the server reads the
// report's date fragment.
QString directQuery()
{
    const qint64 day = QDate(1899, 12, 30).daysTo(kDay);
    return bench::reportQuery(u"INF_RECOGIDAS"_s, u"RECOGIDAS"_s) + u" where R.D_FEC_REC >= %1 and R.D_FEC_REC < %2"_s.arg(day).arg(day + 1);
}

void BM_SqliteInfRecogidas(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    const QByteArray sql = directQuery().toUtf8();
    for (auto _ : state)
        bench::stepEveryColumn(db, sql, kRows);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteInfRecogidas)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runReportBenchmarks(argc, argv, {testsupport::manyPickupsSql(kRows, kDay)}, kDay, g_report, g_database);
}
