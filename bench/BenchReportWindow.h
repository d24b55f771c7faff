#pragma once

#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace bench {

// The report window's "Aplicar filtro" into its grid, each run checked to show the rows (and,
// when given, its table to hold them), the cap message answered.
template <class Report>
void applyFilterIntoGrid(benchmark::State& state, Report& report, int rows, const std::function<int()>& tableRows = {})
{
    for (auto _ : state) {
        MessageBoxRecorder boxes;
        report.bbtnAplicarFiltroClick();
        if ((tableRows && tableRows() != rows) || report.grdInfBase()->rowCount() != rows)
            throw std::runtime_error("the grid shows " + std::to_string(report.grdInfBase()->rowCount()) + " rows (its table " + std::to_string(tableRows ? tableRows() : -1) + "), not " + std::to_string(rows));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The report's filter on one day: both its dates on it.
template <class Report>
void filterOnDay(Report& report, const QDate& day)
{
    for (const QString& edit : {QStringLiteral("cdeDesde"), QStringLiteral("cdeHasta")})
        report.template findChild<widgets::DateEdit*>(edit)->setDate(core::DateTime::fromDate(day));
}

// The server's transit function FN_TRANSITO as plain SQLite reads it, its branch lookup kept as
// the server keeps it; on a read-only connection to the server's database file for its lifetime.
class TransitDatabase {
public:
    explicit TransitDatabase(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the server's database");
        sqlite3_prepare_v2(m_db, "SELECT V_COD_CR FROM AGENCIAS WHERE V_COD = ?1", -1, &m_centres, nullptr);
        sqlite3_create_function(m_db, "FN_TRANSITO", 3, SQLITE_UTF8, m_centres, &transit, nullptr, nullptr);
    }
    ~TransitDatabase()
    {
        sqlite3_finalize(m_centres);
        sqlite3_close(m_db);
    }
    TransitDatabase(const TransitDatabase&) = delete;
    TransitDatabase& operator=(const TransitDatabase&) = delete;

    sqlite3* db() const { return m_db; }

private:
    static void centre(sqlite3_stmt* st, sqlite3_value* branch, QByteArray& out)
    {
        sqlite3_reset(st);
        sqlite3_bind_value(st, 1, branch);
        out = sqlite3_step(st) == SQLITE_ROW ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : QByteArray();
        sqlite3_reset(st);
    }
    static void transit(sqlite3_context* context, int, sqlite3_value** values)
    {
        auto* st = static_cast<sqlite3_stmt*>(sqlite3_user_data(context));
        QByteArray origin, destination;
        centre(st, values[1], origin);
        centre(st, values[2], destination);
        const auto text = [](sqlite3_value* v) { return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v))); };
        sqlite3_result_text(context, origin != destination ? "I" : text(values[0]) != text(values[1]) ? "R" : "P", 1, SQLITE_STATIC);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_centres = nullptr;
};

// The server runReportBenchmarks started, while its benchmarks run: for a peer posting to it, or
// its CPU read around a call.
inline const testsupport::VeldaServer* reportServer = nullptr;

// The main of a report window's benchmark: velda-server on loopback over a database file of the
// demo plus the seed statements, the demo branch user logged in, the report shown with both dates
// on the day; report and database point at them while the benchmarks run.
template <class Report>
int runReportBenchmarks(int argc, char** argv, const QStringList& seed, const QDate& day, Report*& report, QString& database)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::TempDir folder;
    database = folder.file(QStringLiteral("servidor.db"));
    testsupport::VeldaServer::Options options = serverOptions(true);
    options.arguments = {QStringLiteral("--database"), database};
    testsupport::VeldaServer server(options);
    for (const QString& sql : seed)
        testsupport::storedExec(database, sql);
    {
        DataModules modules;
        setDirectorioAplicacion(folder.path());
        modules.client.canalHTTP->setTargetUrl(server.binUrl());
        CanalPrincipal();
        if (!clienttest::loginDemo(modules.client))
            throw std::runtime_error("the demo login was refused");
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = QStringLiteral("1");
        SesionActiva.CodUsuario = QStringLiteral("DEMO");
        SesionActiva.CodAgencia = QStringLiteral("000001");
        std::unique_ptr<Report> shown(TfFormBase::Nuevo<Report>());
        shown->show();
        filterOnDay(*shown, day);
        report = shown.get();
        reportServer = &server;
        benchmark::RunSpecifiedBenchmarks();
        reportServer = nullptr;
        report = nullptr;
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}

} // namespace bench
