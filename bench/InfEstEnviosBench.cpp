// "Estadística de envíos" grouped by "Agencias cargo" on a transit day of 60,000 shipments of the
// demo branch user: F5 of the window, EST_ENVIOS (the branch's row with its counts, sums and
// averages) and its detail EST_ENVIOS_DET (the 60,000 shipments under it) fetched from velda-server
// on loopback in one request, decoded and shown in the master-detail grid, beside SQLite running
// the server's two queries (the window's texts as the server reads them over the branch's view of
// the shipments, the session's decimals) on the server's database file with the same indexes, the
// branch row shown by a plain QTableView of the grid's size and the shipments by a second one of
// the detail's size; and the same on a day of 6,000 shipments, for how it grows. Then the server's
// CPU for EST_ENVIOS alone over a day of 600,000 shipments (and the 60,000 for growth) beside
// SQLite's stepping the same grouping in this process. Before timing each peer is checked to hold
// the same rows and sums.
//   bench_infestenvios --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchBranchPeer.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/shipments/ModeloInfEstEnvios.h"
#include "reports/statistics/shipments/PaginasInfEstEnvios.h"
#include "reports/statistics/shipments/TfInfEstEnvios.h"
#include "server/SqlDialect.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
constexpr int kFewerRows = kRows / 10;
constexpr int kManyRows = kRows * 10;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 10);
const QDate kManyDay(2024, 5, 20);

TfInfEstEnvios* g_report = nullptr;
QString g_database;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

QDate dayOf(int rows)
{
    return rows == kRows ? kDay : rows == kFewerRows ? kFewerDay : kManyDay;
}

void filterReport(int rows)
{
    g_report->Resultados()->rgAgr->setItemIndex(int(informes::AgrupacionEstEnvios::AgenciasCargo));
    bench::filterOnDay(*g_report, dayOf(rows));
}

void aplicaFiltro()
{
    MessageBoxRecorder boxes;
    g_report->bbtnAplicarFiltroClick();
    if (!boxes.texts().isEmpty())
        throw std::runtime_error("the window answered F5 with " + boxes.texts().join(u" / "_s).toStdString());
}

// The branch's row in the grid with all the day's shipments under it.
bool muestra(int rows)
{
    const informes::ModeloInfEstEnvios& m = g_report->Modelo();
    return g_report->grdInfBase()->rowCount() == 1 && m.Maestro().recordCount() == 1 && m.Detalle().recordCount() == rows
           && g_report->grdInfBaseDetalle->rowCount() == rows;
}

void BM_InfEstEnviosRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    filterReport(rows);
    for (auto _ : state) {
        aplicaFiltro();
        if (!muestra(rows))
            throw std::runtime_error("the grid shows " + std::to_string(g_report->grdInfBase()->rowCount()) + " branch rows and "
                                     + std::to_string(g_report->grdInfBaseDetalle->rowCount()) + " shipments (their tables "
                                     + std::to_string(g_report->Modelo().Maestro().recordCount()) + " and "
                                     + std::to_string(g_report->Modelo().Detalle().recordCount()) + "), not 1 and " + std::to_string(rows));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_InfEstEnviosRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Consultas {
    QByteArray maestro, detalle;
};

// The window's texts of the rows' day after its F5 there.
informes::ConsultaEstEnvios consultaVentana(int rows)
{
    filterReport(rows);
    aplicaFiltro();
    const informes::ConsultaEstEnvios consulta = g_report->Modelo().Consulta();
    if (!consulta.valida())
        throw std::runtime_error("the window's filter is refused");
    return consulta;
}

// The server's grouping for the window's master text: the branch's view of the shipments, the
// session's decimals, the rows a branch user reads of it (its own branch's).
QByteArray consultaMaestro(const QString& texto)
{
    const QString decimales = QString::number(SesionActiva.DecimalesReal);
    const QString query = bench::tableItem(u"EST_ENVIOS"_s, u"query"_s)
                              .replace(u"coalesce(velda_bounded({param I_DEC_FLOAT}, 0, 6, 'I_DEC_FLOAT'), 2)"_s, decimales);
    if (query.contains(u"{param"_s))
        throw std::runtime_error("EST_ENVIOS's query is not the one read here");
    return (bench::branchViews({u"ENVIOS"_s}) + u"SELECT * FROM ("_s + query + u' ' + server::sqliteFragment(texto)
            + u"\n) WHERE V_COD_AGE = '000001'"_s)
        .toUtf8();
}

// The server's queries of both tables for the texts the window sends on the rows' day.
Consultas directQueries(int rows)
{
    const informes::ConsultaEstEnvios consulta = consultaVentana(rows);
    const QString detalle = bench::reportQuery(u"EST_ENVIOS_DET"_s, u"ENVIOS"_s) + u' ' + server::sqliteFragment(consulta.detalle);
    return {consultaMaestro(consulta.maestro), (bench::branchViews({u"ENVIOS"_s}) + u"SELECT * FROM ("_s + detalle + u"\n)"_s).toUtf8()};
}

const QStringList kMasterTexts{u"V_COD_AGE"_s};
const QStringList kMasterNumbers{u"I_ENVIOS"_s,          u"I_TOTAL_ENVIOS"_s, u"I_TOTAL_BULTOS"_s, u"F_TOTAL_PESO"_s,
                                 u"F_TOTAL_REEMB"_s,     u"F_MEDIA_BULTOS"_s, u"F_MEDIA_PESO"_s,   u"F_MEDIA_REEMB"_s,
                                 u"F_TOTAL_PORTE_DEB"_s, u"F_MEDIA_PORTE_DEB"_s};
const QStringList kDetailTexts{u"V_ENVIO"_s, u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_DES"_s, u"V_NOM_AGE_DES"_s, u"V_FRANJA_HORARIA"_s};
const QStringList kDetailNumbers{u"D_FECHA"_s, u"F_PESO"_s, u"I_BUL"_s, u"F_REEMBOLSO"_s, u"F_PORTE_DEB"_s};

void BM_SqliteInfEstEnvios(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const Consultas sql = directQueries(rows);
    bench::SqliteGridPeer maestro(g_database, g_report->grdInfBase()->size());
    bench::SqliteGridPeer detalle(g_database, g_report->grdInfBaseDetalle->size());
    static std::set<int> checked;
    if (!checked.contains(rows)) {
        // directQueries ran the window's F5: its tables hold the report's rows.
        const bench::RowsChecksum agencias = bench::tableChecksum(g_report->Modelo().Maestro(), kMasterTexts, kMasterNumbers);
        const bench::RowsChecksum envios = bench::tableChecksum(g_report->Modelo().Detalle(), kDetailTexts, kDetailNumbers);
        const int shown = maestro.show(sql.maestro);
        const int listed = detalle.show(sql.detalle);
        const bench::RowsChecksum peerAgencias = maestro.model().checksum(kMasterTexts, kMasterNumbers);
        const bench::RowsChecksum peerEnvios = detalle.model().checksum(kDetailTexts, kDetailNumbers);
        if (agencias.rows != 1 || envios.rows != rows || shown != 1 || listed != rows || !(agencias == peerAgencias) || !(envios == peerEnvios)) {
            const std::string differs = "the report holds " + agencias.text() + " and " + envios.text() + ", the peer " + peerAgencias.text()
                                        + " and " + peerEnvios.text();
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert(rows);
    }
    for (auto _ : state) {
        if (maestro.show(sql.maestro) != 1 || detalle.show(sql.detalle) != rows)
            throw std::runtime_error("the peer holds another number of rows");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SqliteInfEstEnvios)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's master text on the rows' day: its F5 on the 60,000 rows' day, that day's dates
// moved to the day of the rows (the 600,000 are not fetched with their shipments).
QString textoMaestro(int rows)
{
    static std::map<int, QString> textos;
    if (textos.contains(rows))
        return textos[rows];
    QString texto = consultaVentana(kRows).maestro;
    if (rows != kRows) {
        const auto fecha = [](const QDate& d) { return d.toString(u"yyyyMMdd"_s); };
        const int antes = int(texto.count(fecha(kDay)));
        texto.replace(fecha(kDay), fecha(dayOf(rows))).replace(fecha(kDay.addDays(1)), fecha(dayOf(rows).addDays(1)));
        if (antes == 0 || texto.contains(fecha(kDay)))
            throw std::runtime_error("the window's master text holds no day read here");
    }
    textos[rows] = texto;
    return texto;
}

// EST_ENVIOS alone fetched into the window's branch table.
void traeMaestro(const QString& texto)
{
    g_report->Modelo().Maestro().setParam(u"I_DEC_FLOAT"_s, SesionActiva.DecimalesReal);
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&g_report->Modelo().Maestro(), nullptr, texto}}, ServiceKind::ConsultasService);
}

void BM_EstEnviosServidorCpu(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString texto = textoMaestro(rows);
    const qint64 pid = bench::reportServer->processId();
    double cpu = 0;
    for (auto _ : state) {
        const double antes = bench::processCpuSeconds(pid);
        traeMaestro(texto);
        cpu += bench::processCpuSeconds(pid) - antes;
        if (g_report->Modelo().Maestro().recordCount() != 1)
            throw std::runtime_error("the server sends another number of branch rows");
    }
    state.counters["server_cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_EstEnviosServidorCpu)->Arg(kRows)->Arg(kManyRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteEstEnvios(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QByteArray sql = consultaMaestro(textoMaestro(rows));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    bench::SqliteRowsModel peer;
    static std::set<int> checked;
    if (!checked.contains(rows)) {
        traeMaestro(textoMaestro(rows));
        const bench::RowsChecksum servidor = bench::tableChecksum(g_report->Modelo().Maestro(), kMasterTexts, kMasterNumbers);
        peer.load(db, sql);
        const bench::RowsChecksum propio = peer.checksum(kMasterTexts, kMasterNumbers);
        if (servidor.rows != 1 || !(servidor == propio) || g_report->Modelo().Maestro().value(u"I_ENVIOS"_s).toInt() != rows) {
            const std::string differs = "the server sends " + servidor.text() + ", the peer " + propio.text();
            sqlite3_close(db);
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert(rows);
    }
    for (auto _ : state)
        bench::stepEveryColumn(db, sql, 1);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SqliteEstEnvios)->Arg(kRows)->Arg(kManyRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shipments i = desde..hasta of the branch in transit on the day to ten destinations, with their
// parcels, weight, cash on delivery on every third and carriage forward on every fifth, half in
// the morning slot.
QString semillaEnvios(int desde, int hasta, const QDate& dia)
{
    return u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, V_COD_AGE_DES, V_COD_CLI, V_COD_TIPO_SERV, "
           "I_BUL, F_PESO_ORI, F_REEMBOLSO, F_PORTE_DEB, V_FRANJA_HORARIA, B_ANULADO, V_TIPO_ENV) WITH RECURSIVE n(i) AS (SELECT %1 "
           "UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT '000001', '000001', printf('8%09d', i), %3, "
           "printf('%06d', 1 + i % 10), '00001', '24', 1 + i % 3, 0.5 + i % 40 * 0.25, iif(i % 3 = 0, 10 + i % 90, 0), "
           "iif(i % 5 = 0, 4.5 + i % 7, 0), iif(i % 2 = 0, 'M', 'T'), 0, 'N' FROM n"_s.arg(desde)
        .arg(hasta)
        .arg(dayNumber(dia));
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList seed{semillaEnvios(1, kRows, kDay), semillaEnvios(kRows + 1, kRows + kFewerRows, kFewerDay),
                           semillaEnvios(kRows + kFewerRows + 1, kRows + kFewerRows + kManyRows, kManyDay)};
    return bench::runReportBenchmarks(argc, argv, seed, kDay, g_report, g_database);
}
