// "Validar todos" of "Validación de envíos" as the demo branch user: the 10,000 customers'
// shipments of a transit day not yet validated, listed by F5 of the window, validated in one
// ValidaEnvios call to velda-server on loopback and the list fetched again (now empty), beside
// SQLite on a copy of the server's database file reading each shipment as the branch's session
// sees it, running the same UPDATE of each in the stand-in's steps of 50 ms (a row version every 64
// shipments) and then the window's statement of the emptied list into a plain QTableView; the
// stand-in's CPU for the call and the list noted beside SQLite's. Both sides are checked first to
// leave the same rows validated; both again with ten times fewer shipments, for how they grow.
//   bench_validaenvios --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchBranchPeer.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "reports/shipments/customers/ModosInfEnvCli.h"
#include "reports/shipments/customers/TfInfEnvCli.h"
#include "server/SqlDialect.h"

#include <QtGui/QAction>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kEnvios = 10000;
constexpr int kMenosEnvios = kEnvios / 10;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 2);
// The stand-in's bounds: shipments read by one statement, validated under one row version.
constexpr int kLecturasPorConsulta = 4096;
constexpr int kPorVersion = 64;

TfInfEnvCli* g_report = nullptr;
QString g_database;
// The stand-in's process, for its CPU around the timed call.
qint64 g_servidor = 0;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

QString albaran(int i)
{
    return u"8%1"_s.arg(i, 9, 10, QChar(u'0'));
}

int primero(int envios)
{
    return envios == kEnvios ? 1 : kEnvios + 1;
}

QString bloque(int envios)
{
    return u"V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(primero(envios)), albaran(primero(envios) + envios - 1));
}

QByteArray sinValidar(int envios)
{
    return (u"UPDATE ENVIOS SET B_VALIDADO = 0 WHERE "_s + bloque(envios)).toUtf8();
}

// F5 of the shipments in transit on the block's day; the grid lists them all.
void lista(int envios)
{
    const core::DateTime dia = core::DateTime::fromDate(envios == kEnvios ? kDay : kFewerDay);
    g_report->cdeDesde().setDate(dia);
    g_report->cdeHasta().setDate(dia);
    MessageBoxRecorder boxes;
    g_report->bbtnAplicarFiltroClick();
    if (g_report->grdInfBase()->rowCount() != envios)
        throw std::runtime_error("the window lists " + std::to_string(g_report->grdInfBase()->rowCount()) + " shipments to validate");
}

void validaTodos()
{
    QAction* validar = g_report->barmngOtros().action(TfInfEnvCli::ValTodos.toString());
    if (!validar->isEnabled())
        throw std::runtime_error("\"Validar todos\" is disabled");
    MessageBoxRecorder boxes;
    validar->trigger();
    if (!boxes.texts().isEmpty() || g_report->grdInfBase()->rowCount() != 0)
        throw std::runtime_error("\"Validar todos\" left " + std::to_string(g_report->grdInfBase()->rowCount()) + " shipments listed");
}

// The block's shipments with their validation.
bench::RowsChecksum validados(sqlite3* db, int envios)
{
    bench::SqliteRowsModel filas;
    filas.load(db, (u"SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, B_VALIDADO FROM main.ENVIOS WHERE B_VALIDADO = 1 AND "_s + bloque(envios))
                       .toUtf8());
    return filas.checksum({u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s}, {u"B_VALIDADO"_s});
}

bench::RowsChecksum validadosServidor(int envios)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const bench::RowsChecksum out = validados(db, envios);
    sqlite3_close(db);
    return out;
}

void BM_ValidarTodos(benchmark::State& state)
{
    const int envios = int(state.range(0));
    testsupport::storedExec(g_database, QString::fromUtf8(sinValidar(envios)));
    lista(envios);
    validaTodos();
    if (const bench::RowsChecksum v = validadosServidor(envios); v.rows != envios)
        throw std::runtime_error("\"Validar todos\" validated " + v.text());
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::storedExec(g_database, QString::fromUtf8(sinValidar(envios)));
        lista(envios);
        state.ResumeTiming();
        const double antes = bench::processCpuSeconds(g_servidor);
        validaTodos();
        cpu += bench::processCpuSeconds(g_servidor) - antes;
    }
    state.counters["server_cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * envios);
}
BENCHMARK(BM_ValidarTodos)->Arg(kMenosEnvios)->Arg(kEnvios)->Unit(benchmark::kMillisecond)->UseRealTime();

// SQLite's side: the codes as the grid gives them, each shipment read through the branch's view
// (a statement every 4,096), the UPDATE of each unvalidated one in steps, then the list's query.
struct PeerValida {
    PeerValida(sqlite3* db, const QString& file, const QSize& size, const QByteArray& consulta) : db(db), vista(file, size), consulta(consulta)
    {
        lee = (bench::branchViews({u"ENVIOS"_s})
               + u"SELECT coalesce(B_VALIDADO, 0) FROM ENVIOS WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3"_s)
                  .toUtf8();
        if (sqlite3_prepare_v2(db,
                               "UPDATE main.ENVIOS SET B_VALIDADO = 1, RV_VERSION = ?4 WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 "
                               "AND V_ALBARAN = ?3 AND (V_COD_AGE_CARGO = '000001' OR V_COD_AGE_ORI = '000001' OR V_COD_AGE_DES = '000001')",
                               -1, &valida, nullptr)
            != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~PeerValida() { sqlite3_finalize(valida); }
    PeerValida(const PeerValida&) = delete;
    PeerValida& operator=(const PeerValida&) = delete;

    sqlite3* db;
    bench::SqliteGridPeer vista;
    QByteArray consulta;
    QByteArray lee;
    sqlite3_stmt* valida = nullptr;
    qint64 version = 1000000000;
};

void enlaza(sqlite3_stmt* st, const QByteArray& codigo)
{
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, codigo.constData(), 6, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, codigo.constData() + 6, 6, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, codigo.constData() + 12, 10, SQLITE_TRANSIENT);
}

void sqliteValida(PeerValida& p, const QList<QByteArray>& codigos)
{
    QList<QByteArray> pendientes;
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += kLecturasPorConsulta) {
        sqlite3_stmt* lee = nullptr;
        if (sqlite3_prepare_v2(p.db, p.lee.constData(), -1, &lee, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(p.db));
        for (qsizetype i = inicio; i < std::min(codigos.size(), inicio + kLecturasPorConsulta); ++i) {
            enlaza(lee, codigos[i]);
            if (sqlite3_step(lee) != SQLITE_ROW)
                throw std::runtime_error("SQLite's peer does not see a shipment");
            if (sqlite3_column_int64(lee, 0) == 0)
                pendientes.append(codigos[i]);
        }
        sqlite3_finalize(lee);
    }
    bench::TimedSteps pasos(p.db);
    for (qsizetype inicio = 0; inicio < pendientes.size(); inicio += kPorVersion) {
        pasos.next();
        ++p.version;
        for (qsizetype i = inicio; i < std::min(pendientes.size(), inicio + kPorVersion); ++i) {
            enlaza(p.valida, pendientes[i]);
            sqlite3_bind_int64(p.valida, 4, p.version);
            if (sqlite3_step(p.valida) != SQLITE_DONE || sqlite3_changes(p.db) != 1)
                throw std::runtime_error("SQLite's peer missed a shipment to validate");
        }
    }
    pasos.commit();
    if (p.vista.show(p.consulta) != 0)
        throw std::runtime_error("SQLite's list still shows shipments to validate");
}

void BM_SqliteValidarTodos(benchmark::State& state)
{
    const int envios = int(state.range(0));
    // The server's rows after the window's "Validar todos", and its codes and statement.
    testsupport::storedExec(g_database, QString::fromUtf8(sinValidar(envios)));
    lista(envios);
    QList<QByteArray> codigos;
    for (const QString& c : g_report->CodigosMostrados())
        codigos.append(c.toLatin1());
    validaTodos();
    const bench::RowsChecksum servidor = validadosServidor(envios);
    const QByteArray consulta = (bench::branchViews({u"ENVIOS"_s}) + u"SELECT * FROM ("_s
                                 + bench::reportQuery(u"INF_VAL_ENV"_s, u"ENVIOS"_s) + u' ' + server::sqliteFragment(g_report->Consulta()) + u"\n)"_s)
                                    .toUtf8();
    const QString copia = bench::copyForPeer(g_database);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the peer's copy");
    {
        PeerValida p(db, copia, g_report->grdInfBase()->size(), consulta);
        bench::peerExec(db, sinValidar(envios));
        sqliteValida(p, codigos);
        const bench::RowsChecksum peer = validados(db, envios);
        if (!(servidor == peer) || peer.rows != envios) {
            const std::string differs = "the server holds " + servidor.text() + ", the peer " + peer.text();
            state.SkipWithError(differs.c_str());
        } else {
            for (auto _ : state) {
                state.PauseTiming();
                bench::peerExec(db, sinValidar(envios));
                state.ResumeTiming();
                sqliteValida(p, codigos);
            }
        }
    }
    sqlite3_close(db);
    QFile::remove(copia);
    state.SetItemsProcessed(state.iterations() * envios);
}
BENCHMARK(BM_SqliteValidarTodos)->Arg(kMenosEnvios)->Arg(kEnvios)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    g_servidor = server.processId();
    // The customers' shipments of the two days, none validated.
    const QStringList seed{
        testsupport::manyShipmentsSql(kEnvios + kMenosEnvios, kDay),
        u"UPDATE ENVIOS SET B_CLIENTE = 1, B_VALIDADO = 0, V_TIPO_ENV = 'N', V_NOM_DES = 'Destinatario ' || substr(V_ALBARAN, 6), "
        "D_FECHA = iif(CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %1, %2, %3) WHERE V_ALBARAN LIKE '8%'"_s.arg(kEnvios)
            .arg(dayNumber(kDay))
            .arg(dayNumber(kFewerDay))};
    for (const QString& sql : seed)
        testsupport::storedExec(g_database, sql);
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
        // "Validación de envíos" under its menu entry with "LE", as the demo user's profile gives it.
        DataModules::openLocal(modules.client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnValEnv"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        TfFormBase::setTablaPerfiles(&modules.client.tbPerfiles);
        std::unique_ptr<TfInfEnvCli> shown(TfFormBase::Nuevo<TfInfEnvCli>());
        shown->setModo(informes::TModo::moInfValEnv);
        shown->setNomMenu(u"bbtnValEnv"_s);
        shown->show();
        QApplication::processEvents();
        g_report = shown.get();
        benchmark::RunSpecifiedBenchmarks();
        g_report = nullptr;
        shown->close();
        TfFormBase::setTablaPerfiles(nullptr);
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
