// The shipment report's fetch of 80,000 rows into its grid (the fragment built from the filter,
// "AddSQL" of INF_ENVIOS on velda-server on loopback, the rows decoded into tbInfEnvios and shown,
// the cap message answered) beside the same query stepped directly by SQLite on the server's
// database file, every column read, in one run; and both again on a day of 8,000 shipments of the
// same file, for how the report grows with its rows. The server is logged in as the demo branch
// user.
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
// A day of a tenth of the rows, the last of the shipments stored moved onto it.
constexpr int kFewerRows = kRows / 10;
const QDate kFewerDay(2024, 5, 2);

TfInfEnvios* g_report = nullptr;
QString g_database;

void BM_InfEnviosRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_report, rows == kRows ? kDay : kFewerDay);
    bench::applyFilterIntoGrid(state, *g_report, rows);
}
BENCHMARK(BM_InfEnviosRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_ENVIOS's query over the stored shipments, with the day's bounds as the server reads them.
QString directQuery(const QDate& on)
{
    const qint64 day = QDate(1899, 12, 30).daysTo(on);
    return bench::reportQuery(u"INF_ENVIOS"_s, u"ENVIOS"_s) + u" where E.D_FECHA >= %1 and E.D_FECHA < %2"_s.arg(day).arg(day + 1);
}

void BM_SqliteInfEnvios(benchmark::State& state)
{
    const bench::TransitDatabase data(g_database);
    const int rows = int(state.range(0));
    const QByteArray sql = directQuery(rows == kRows ? kDay : kFewerDay).toUtf8();
    for (auto _ : state)
        bench::stepEveryColumn(data.db(), sql, rows);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SqliteInfEnvios)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const QStringList seed{testsupport::manyShipmentsSql(kRows + kFewerRows, kDay),
                           u"UPDATE ENVIOS SET D_FECHA = %1 WHERE V_ALBARAN BETWEEN '8%2' AND '8%3'"_s
                               .arg(QDate(1899, 12, 30).daysTo(kFewerDay))
                               .arg(kRows + 1, 9, 10, QChar(u'0'))
                               .arg(kRows + kFewerRows, 9, 10, QChar(u'0'))};
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
