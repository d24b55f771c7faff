// "Informe de envíos de clientes" on a transit day of 60,000 customers' shipments: F5 of the window
// in its report mode with its designed filter (every branch, state, incident and kind of transit),
// the fragment sent as "AddSQL" of INF_ENV_CLI to velda-server on loopback, the rows decoded into
// tbInfEnvCli and shown, beside SQLite running the same statement (the table's query with the
// window's fragment after it, as the server reads it) on the server's database file with the same
// indexes, its rows kept in a plain table model and shown by a plain QTableView of the grid's size.
// Both are checked first to hold the same rows (their number and a checksum of their keys, names,
// amounts and dates); both again on a day of ten times fewer shipments of the same file, for how
// they grow. The server is logged in as the demo branch user.
//   bench_infenvcli --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "platform/dataset/MemTable.h"
#include "reports/shipments/customers/TfInfEnvCli.h"
#include "server/SqlDialect.h"

#include <benchmark/benchmark.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
constexpr int kFewerRows = kRows / 10;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 2);

TfInfEnvCli* g_report = nullptr;
QString g_database;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

const QDate& dayOf(int rows)
{
    return rows == kRows ? kDay : kFewerDay;
}

void BM_InfEnvCliRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_report, dayOf(rows));
    bench::applyFilterIntoGrid(state, *g_report, rows, [] { return g_report->Tabla().recordCount(); });
}
BENCHMARK(BM_InfEnvCliRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statement the server runs for the window's F5 of the day: the table's query over the stored
// shipments and the window's fragment read as the server reads one.
QByteArray directQuery(const QDate& day)
{
    bench::filterOnDay(*g_report, day);
    {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
    }
    if (g_report->Consulta().isEmpty())
        throw std::runtime_error("the window sent no fragment");
    return (bench::reportQuery(u"INF_ENV_CLI"_s, u"ENVIOS"_s) + server::sqliteFragment(g_report->Consulta())).toUtf8();
}

const QStringList kChecksumTexts{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s,   u"V_ALBARAN"_s,       u"V_COD_AGE_DES"_s, u"V_COD_CLI"_s,
                                 u"V_NOM_DES"_s,       u"V_REF"_s,           u"V_COD_TIPO_SERV"_s, u"V_NOM_AGE_CARGO"_s};
const QStringList kChecksumNumbers{u"D_FECHA"_s, u"I_BUL"_s, u"F_PESO_ORI"_s, u"F_REEMBOLSO"_s, u"F_M3_ORI"_s, u"B_CAMPO_5"_s};

void BM_SqliteInfEnvCli(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QByteArray sql = directQuery(dayOf(rows));
    bench::SqliteGridPeer peer(g_database, g_report->grdInfBase()->size());
    static std::set<int> checked;
    if (!checked.contains(rows)) {
        // directQuery ran the window's F5 of the day: its table holds the report's rows.
        const bench::RowsChecksum client = bench::tableChecksum(g_report->Tabla(), kChecksumTexts, kChecksumNumbers);
        const int shown = peer.show(sql);
        const bench::RowsChecksum sqlite = peer.model().checksum(kChecksumTexts, kChecksumNumbers);
        if (client.rows != rows || shown != rows || !(client == sqlite)) {
            const std::string differs = "the report holds " + client.text() + ", the peer " + sqlite.text();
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
BENCHMARK(BM_SqliteInfEnvCli)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Customers' shipments with their addressee, weight, cash on delivery, sizes and reference;
    // the fewer rows' shipments on their own day.
    const QStringList seed{
        testsupport::manyShipmentsSql(kRows + kFewerRows, kDay),
        u"UPDATE ENVIOS SET B_CLIENTE = 1, V_NOM_DES = 'Destinatario ' || substr(V_ALBARAN, 6), V_POB_DES = 'MADRID', "
        "V_REF = 'REF' || substr(V_ALBARAN, 4), F_PESO_ORI = 1.5 + (CAST(substr(V_ALBARAN, 2) AS INTEGER) % 7), "
        "F_REEMBOLSO = (CAST(substr(V_ALBARAN, 2) AS INTEGER) % 5) * 12.35, F_ALTO_ORI = 30, F_ANCHO_ORI = 20, F_LARGO_ORI = 40, "
        "D_FEC_HORA_ALTA = D_FECHA + 0.4, D_FECHA = CASE WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %1 THEN %2 ELSE %3 END "
        "WHERE V_ALBARAN LIKE '8%'"_s.arg(kRows)
            .arg(dayNumber(kDay))
            .arg(dayNumber(kFewerDay)),
    };
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
