// "Informe general"'s fetch of 60,000 shipments into its grid (the fragment built from its filter,
// "AddSQL" of INF_ENVIOS_GENERAL on velda-server on loopback, the rows decoded into
// tbInfEnviosGeneral and shown, the cap message answered) beside the same query run by SQLite on
// the server's database file with the same indexes, its rows kept in a plain table model and shown
// by a plain QTableView of the grid's size, laid out and painted, in one run; and the same fetch of
// a day of 6,000 shipments from the same file, for how the report grows with its rows. Before
// timing, the peer is checked to hold the report's rows: their number and a checksum of their keys,
// branches, state, addressee, amounts and dates. The server is logged in as the demo branch user.
//   bench_infenviosgeneral --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/TfInfEnviosGeneral.h"

#include <benchmark/benchmark.h>

#include <set>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
const QDate kDay(2024, 5, 1);
// A day of a tenth of the rows, the last of the shipments stored moved onto it.
constexpr int kFewerRows = kRows / 10;
const QDate kFewerDay(2024, 5, 2);

TfInfEnviosGeneral* g_report = nullptr;
QString g_database;

// The report's filter on every kind of shipment of the branch delivered on the day of the rows.
void filterReport(int rows)
{
    g_report->rgTipoEnvios().setItemIndex(5);
    bench::filterOnDay(*g_report, rows == kRows ? kDay : kFewerDay);
}

void BM_InfEnviosGeneralRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    filterReport(rows);
    bench::applyFilterIntoGrid(state, *g_report, rows, [] { return fcdmConsultas->tbInfEnviosGeneral.recordCount(); });
}
BENCHMARK(BM_InfEnviosGeneralRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// INF_ENVIOS_GENERAL's query over the stored shipments, with the day's bounds as the server reads
// the report's date fragment, the branch's own shipments and the report's order.
QString directQueryInfGen(const QDate& on)
{
    const qint64 day = QDate(1899, 12, 30).daysTo(on);
    return bench::reportQuery(u"INF_ENVIOS_GENERAL"_s, u"ENVIOS"_s)
           + u" where E.D_FEC_ENTR >= %1 and E.D_FEC_ENTR < %2 and E.V_COD_AGE_CARGO = '000001'"
             " order by E.D_FEC_ENTR, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s.arg(day)
                 .arg(day + 1);
}

// The columns the peer's rows are checked on against the report's table.
const QStringList kChecksumTexts{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_AGE_DES"_s, u"V_COD_TIPO_EST"_s,
                                 u"V_NOM_DES"_s, u"V_POB_DES"_s, u"V_REF"_s, u"V_COD_REP"_s};
const QStringList kChecksumNumbers{u"D_FEC_ENTR"_s, u"F_REEMBOLSO"_s, u"F_VALOR"_s, u"B_CAMPO_5"_s};

// Empty when the peer shows the rows the report fetches into its grid, else what differs.
std::string peerDiffers(bench::SqliteGridPeer& peer, int rows, const QByteArray& sql)
{
    filterReport(rows);
    {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
    }
    const bench::RowsChecksum client = bench::tableChecksum(fcdmConsultas->tbInfEnviosGeneral, kChecksumTexts, kChecksumNumbers);
    const int shown = peer.show(sql);
    const bench::RowsChecksum sqlite = peer.model().checksum(kChecksumTexts, kChecksumNumbers);
    if (client.rows == rows && shown == rows && client == sqlite)
        return {};
    return "the report holds " + client.text() + ", the peer " + sqlite.text() + " (its view " + std::to_string(shown) + " rows)";
}

void BM_SqliteInfEnviosGeneral(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QByteArray sql = directQueryInfGen(rows == kRows ? kDay : kFewerDay).toUtf8();
    bench::SqliteGridPeer peer(g_database, g_report->grdInfBase()->size());
    static std::set<int> checked;
    if (!checked.contains(rows)) {
        if (const std::string differs = peerDiffers(peer, rows, sql); !differs.empty()) {
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert(rows);
    }
    for (auto _ : state) {
        if (peer.show(sql) != rows)
            throw std::runtime_error("the peer's view shows another number of rows");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SqliteInfEnviosGeneral)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const qint64 day = QDate(1899, 12, 30).daysTo(kDay);
    const qint64 fewerDay = QDate(1899, 12, 30).daysTo(kFewerDay);
    const QStringList seed{testsupport::manyShipmentsSql(kRows + kFewerRows, kDay),
                           u"UPDATE ENVIOS SET D_FEC_ENTR = %1 WHERE V_ALBARAN LIKE '8%'"_s.arg(day),
                           u"UPDATE ENVIOS SET D_FEC_ENTR = %1 WHERE V_ALBARAN BETWEEN '8%2' AND '8%3'"_s.arg(fewerDay)
                               .arg(kRows + 1, 9, 10, QChar(u'0'))
                               .arg(kRows + kFewerRows, 9, 10, QChar(u'0'))};
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
