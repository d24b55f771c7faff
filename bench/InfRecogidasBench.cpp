// The pickups report's fetch of 60,000 rows into its grid (the fragment built from the filter tabs,
// "AddSQL" of INF_RECOGIDAS on velda-server on loopback, the rows decoded into tbInfRecogidas and
// shown, the cap message answered) beside the same query stepped directly by SQLite on the
// server's database file, every column read, in one run; and the same fetch of a day of 6,000
// pickups from the same file, for how the report grows with its rows. The server is logged in as
// the demo branch user.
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
// A day of a tenth of the rows, the last of the pickups stored moved onto it.
constexpr int kFewerRows = kRows / 10;
const QDate kFewerDay(2024, 5, 2);

TfInfRecogidas* g_report = nullptr;
QString g_database;

void BM_InfRecogidasRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_report, rows == kRows ? kDay : kFewerDay);
    bench::applyFilterIntoGrid(state, *g_report, rows, [] { return fcdmConsultas->tbInfRecogidas.recordCount(); });
}
BENCHMARK(BM_InfRecogidasRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_RECOGIDAS's query over the stored pickups, with the day's bounds as the server reads the
// report's date fragment.
QString directQuery(const QDate& on)
{
    const qint64 day = QDate(1899, 12, 30).daysTo(on);
    return bench::reportQuery(u"INF_RECOGIDAS"_s, u"RECOGIDAS"_s) + u" where R.D_FEC_REC >= %1 and R.D_FEC_REC < %2"_s.arg(day).arg(day + 1);
}

void BM_SqliteInfRecogidas(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    const int rows = int(state.range(0));
    const QByteArray sql = directQuery(rows == kRows ? kDay : kFewerDay).toUtf8();
    for (auto _ : state)
        bench::stepEveryColumn(db, sql, rows);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SqliteInfRecogidas)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const qint64 fewerDay = QDate(1899, 12, 30).daysTo(kFewerDay);
    const QStringList seed{testsupport::manyPickupsSql(kRows + kFewerRows, kDay),
                           u"UPDATE RECOGIDAS SET D_FEC_REC = %1, D_FEC_HORA_ALTA = %1 WHERE V_COD BETWEEN '7%2' AND '7%3'"_s.arg(fewerDay)
                               .arg(kRows + 1, 9, 10, QChar(u'0'))
                               .arg(kRows + kFewerRows, 9, 10, QChar(u'0'))};
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
