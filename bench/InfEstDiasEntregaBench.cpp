// "Estadística de días de entrega" grouped by "Envío" on a transit day of 60,000 shipments: F5 of
// the window, INF_EST_DIAS_ENTREGA (one row a shipment with its average days) and its detail
// INF_EST_DIAS_ENTREGA_DET fetched from velda-server on loopback in one request, decoded and the
// master shown in its grid, beside SQLite running the server's two queries (the window's texts as
// the server reads them, the session's decimals) on the server's database file with the same
// indexes, the master's rows kept in a plain table model shown by a plain QTableView of the grid's
// size and the detail's in a second plain model; and the same on a day of 6,000 shipments, for how
// it grows. Before timing the peer is checked to hold the same rows and sums (shipments, average
// days, days and Saturday deliveries of each).
//   bench_infestdiasentrega --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/ModeloInfEstDiasEntrega.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "reports/statistics/deliverydays/TfInfEstDiasEntrega.h"
#include "server/SqlDialect.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
constexpr int kFewerRows = kRows / 10;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 2);

TfInfEstDiasEntrega* g_report = nullptr;
QString g_database;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

// Grouped by shipment, on the transit day of the rows.
void filterReport(int rows)
{
    g_report->Resultados()->rgAgr->setItemIndex(int(informes::AgrupacionDiasEntrega::Envio));
    g_report->Fechas()->rgBusqFecha->setItemIndex(0);
    bench::filterOnDay(*g_report, rows == kRows ? kDay : kFewerDay);
}

void BM_InfEstDiasEntregaRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    filterReport(rows);
    bench::applyFilterIntoGrid(state, *g_report, rows, [] {
        return g_report->Modelo().Detalle().recordCount() == g_report->Modelo().Maestro().recordCount()
                   ? g_report->Modelo().Maestro().recordCount()
                   : -1;
    });
}
BENCHMARK(BM_InfEstDiasEntregaRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Consultas {
    QByteArray maestro, detalle;
};

// The server's queries of both tables for the texts the window sends after its F5 of the rows' day.
Consultas directQueries(int rows)
{
    filterReport(rows);
    {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
    }
    const informes::ConsultaDiasEntrega consulta = g_report->Modelo().Consulta();
    if (!consulta.valida())
        throw std::runtime_error("the window's filter is refused");
    const QString decimales = QString::number(SesionActiva.DecimalesReal);
    return {(bench::tableItem(u"INF_EST_DIAS_ENTREGA"_s, u"query"_s).replace(u"{param I_DEC_FLOAT}"_s, decimales) + u' '
             + server::sqliteFragment(consulta.maestro))
                .toUtf8(),
            (bench::reportQuery(u"INF_EST_DIAS_ENTREGA_DET"_s, u"ENVIOS"_s) + u' ' + server::sqliteFragment(consulta.detalle)).toUtf8()};
}

const QStringList kMasterTexts{u"V_COD_AGE"_s};
const QStringList kMasterNumbers{u"I_ENVIOS"_s, u"F_DIAS_ENTREGA"_s};
const QStringList kDetailTexts{u"V_COD_ENV"_s, u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_DES"_s};
const QStringList kDetailNumbers{u"I_DIAS"_s, u"B_SABADO"_s, u"D_FECHA"_s, u"D_FEC_ENTR"_s};

void BM_SqliteInfEstDiasEntrega(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Consultas sql = directQueries(rows);
    bench::SqliteGridPeer peer(g_database, g_report->grdInfBase()->size());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    bench::SqliteRowsModel detalle;
    static std::set<int> checked;
    if (!checked.contains(rows)) {
        // directQueries ran the window's F5: its tables hold the report's rows.
        const bench::RowsChecksum maestro = bench::tableChecksum(g_report->Modelo().Maestro(), kMasterTexts, kMasterNumbers);
        const bench::RowsChecksum envios = bench::tableChecksum(g_report->Modelo().Detalle(), kDetailTexts, kDetailNumbers);
        const int shown = peer.show(sql.maestro);
        detalle.load(db, sql.detalle);
        const bench::RowsChecksum peerMaestro = peer.model().checksum(kMasterTexts, kMasterNumbers);
        const bench::RowsChecksum peerEnvios = detalle.checksum(kDetailTexts, kDetailNumbers);
        if (maestro.rows != rows || shown != rows || !(maestro == peerMaestro) || !(envios == peerEnvios)) {
            const std::string differs = "the report holds " + maestro.text() + " and " + envios.text() + ", the peer "
                                        + peerMaestro.text() + " and " + peerEnvios.text();
            sqlite3_close(db);
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert(rows);
    }
    for (auto _ : state) {
        detalle.load(db, sql.detalle);
        if (peer.show(sql.maestro) != rows || detalle.rowCount() != rows)
            throw std::runtime_error("the peer holds another number of rows");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SqliteInfEstDiasEntrega)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// National shipments i = desde..hasta in transit on the day, delivered 0 to 4 days later, every
// seventh on a Saturday.
QString semillaEnvios(int desde, int hasta, const QDate& dia)
{
    return u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, D_FEC_ENTR, V_COD_AGE_DES, V_COD_CLI, "
           "V_COD_TIPO_SERV, I_BUL, B_ANULADO, V_TIPO_ENV, B_SABADO) WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n "
           "WHERE i < %2) SELECT '000001', '000001', printf('8%09d', i), %3, %3 + i % 5 + 0.5, '000001', '00001', '24', 1 + i % 3, 0, "
           "'N', iif(i % 7 = 0, 1, 0) FROM n"_s.arg(desde)
        .arg(hasta)
        .arg(dayNumber(dia));
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList seed{semillaEnvios(1, kRows, kDay), semillaEnvios(kRows + 1, kRows + kFewerRows, kFewerDay)};
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
