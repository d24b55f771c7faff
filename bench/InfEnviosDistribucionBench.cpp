// The distribution report's fetch of 60,000 rows into its grid (the fragment built from the filter,
// "AddSQL" of INF_ENVIOS_DISTRIBUCION on velda-server on loopback, the rows decoded into
// tbInfEnviosDistribucion and shown, the cap message answered) beside the same query stepped
// directly by SQLite on the server's database file, every column read, in one run. The server is
// logged in as the demo branch user.
//   bench_infenviosdis --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "data/TfcdmConsultas.h"
#include "distribution/TfInfEnviosDistribucion.h"
#include "framework/base/appGlobales.h"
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

TfInfEnviosDistribucion* g_report = nullptr;
QString g_database;

void BM_InfEnviosDisRejilla(benchmark::State& state)
{
    for (auto _ : state) {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
        if (g_report->grdInfBase()->rowCount() != kRows)
            throw std::runtime_error("the grid shows another number of rows");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_InfEnviosDisRejilla)->Unit(benchmark::kMillisecond)->UseRealTime();

// The server's transit function as plain SQLite reads it here, its branch lookup kept as the
// server keeps it.
void centre(sqlite3_stmt* st, sqlite3_value* branch, QByteArray& out)
{
    sqlite3_reset(st);
    sqlite3_bind_value(st, 1, branch);
    out = sqlite3_step(st) == SQLITE_ROW ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : QByteArray();
    sqlite3_reset(st);
}

void transit(sqlite3_context* context, int, sqlite3_value** values)
{
    auto* st = static_cast<sqlite3_stmt*>(sqlite3_user_data(context));
    QByteArray origin, destination;
    centre(st, values[1], origin);
    centre(st, values[2], destination);
    const auto text = [](sqlite3_value* v) { return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v))); };
    sqlite3_result_text(context, origin != destination ? "I" : text(values[0]) != text(values[1]) ? "R" : "P", 1, SQLITE_STATIC);
}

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
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the server's database");
    sqlite3_stmt* centres = nullptr;
    sqlite3_prepare_v2(db, "SELECT V_COD_CR FROM AGENCIAS WHERE V_COD = ?1", -1, &centres, nullptr);
    sqlite3_create_function(db, "FN_TRANSITO", 3, SQLITE_UTF8, centres, &transit, nullptr, nullptr);
    const QByteArray sql = directQuery().toUtf8();
    for (auto _ : state)
        bench::stepEveryColumn(db, sql, kRows);
    sqlite3_finalize(centres);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqliteInfEnviosDis)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    testsupport::storedExec(g_database, testsupport::manyShipmentsSql(kRows, kDay));
    testsupport::storedExec(g_database, u"UPDATE ENVIOS SET D_FEC_ENTR_PREVISTA = D_FECHA WHERE V_ALBARAN LIKE '8%'"_s);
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
        std::unique_ptr<TfInfEnviosDistribucion> report(TfFormBase::Nuevo<TfInfEnviosDistribucion>());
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
