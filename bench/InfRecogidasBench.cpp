// The pickups report's fetch of 60,000 rows into its grid (the fragment built from the filter tabs,
// "AddSQL" of INF_RECOGIDAS on velda-server on loopback, the rows decoded into tbInfRecogidas and
// shown, the cap message answered) beside the same query stepped directly by SQLite on the
// server's database file, every column read, in one run. The server is logged in as the demo
// branch user.
//   bench_infrecogidas --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "data/TfcdmConsultas.h"
#include "framework/base/appGlobales.h"
#include "pickups/reports/TfInfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
const QDate kDay(2024, 5, 1);

TfInfRecogidas* g_report = nullptr;
QString g_database;

void BM_InfRecogidasRejilla(benchmark::State& state)
{
    for (auto _ : state) {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
        if (fcdmConsultas->tbInfRecogidas.recordCount() != kRows || g_report->grdInfBase()->rowCount() != kRows)
            throw std::runtime_error("the grid shows another number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::TempDir folder;
    g_database = folder.file(u"servidor.db"_s);
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.arguments = {u"--database"_s, g_database};
    testsupport::VeldaServer server(options);
    testsupport::storedExec(g_database, testsupport::manyPickupsSql(kRows, kDay));
    {
        DataModules modules;
        setDirectorioAplicacion(folder.path());
        modules.client.canalHTTP->setTargetUrl(server.binUrl());
        CanalPrincipal();
        if (!clienttest::loginDemo(modules.client))
            throw std::runtime_error("the demo login was refused");
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        std::unique_ptr<TfInfRecogidas> report(TfFormBase::Nuevo<TfInfRecogidas>());
        report->show();
        for (const QString& edit : {u"cdeDesde"_s, u"cdeHasta"_s})
            report->findChild<widgets::DateEdit*>(edit)->setDate(core::DateTime::fromDate(kDay));
        g_report = report.get();
        benchmark::RunSpecifiedBenchmarks();
        g_report = nullptr;
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
