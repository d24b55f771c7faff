// "Informe de incidencias" on a day of 60,000 actions (one incident and one action a shipment):
// F5 of the window filtered on the actions' day ("Alta de actuación"), the whole statement sent as
// "AddSQL" of INF_INCIDENCIAS to velda-server on loopback, the rows decoded into tbInfIncidencias
// and shown, beside SQLite running the server's answer to that statement (its conditions read out
// of the statement as the server reads them) on the server's database file with the same indexes,
// its rows kept in a plain table model and shown by a plain QTableView of the grid's size; and
// MarcaActuacionesSolucionadasEnvio of 5,000 incidents (the central branch's user, one call) beside
// SQLite on a copy of the file checking each shipment and incident and running the same UPDATE of
// its actions, committed every 500 incidents. Both sides are checked first to hold (or store) the
// same rows; both again with ten times fewer rows, for how they grow.
//   bench_infincidencias --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "reports/incidents/report/FiltroInfIncidencias.h"
#include "reports/incidents/report/PaginasIncidencias.h"
#include "reports/incidents/report/TfInfIncidencias.h"
#include "server/SqlDialect.h"
#include "shipments/routines/SolucionaActuaciones.h"

#include <QtWidgets/QCheckBox>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
constexpr int kFewerRows = kRows / 10;
// The incidents marked solved: a block of shipments of their own day, out of the report's days.
constexpr int kMarcadas = 5000;
constexpr int kMenosMarcadas = kMarcadas / 10;
constexpr int kPrimeraMarcada = kRows + kFewerRows + 1;
constexpr int kTransaccion = 500;
const QDate kDay(2024, 5, 1);
const QDate kFewerDay(2024, 5, 2);
const QDate kMarkDay(2024, 5, 3);

TfInfIncidencias* g_report = nullptr;
QString g_database;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

QString albaran(int i)
{
    return u"8%1"_s.arg(i, 9, 10, QChar(u'0'));
}

void BM_InfIncidenciasRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_report, rows == kRows ? kDay : kFewerDay);
    bench::applyFilterIntoGrid(state, *g_report, rows, [] { return g_report->Tabla().recordCount(); });
}
BENCHMARK(BM_InfIncidenciasRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The conditions of the window's statement, read between the statement's fixed texts.
informes::CondicionesInfIncidencias condiciones(const QString& sentencia)
{
    const QChar marca(u'\x01');
    const QStringList fijos =
        informes::SentenciaInfIncidencias({QString(marca), QString(marca), QString(marca), QString(marca), QString(marca), QString(marca)})
            .split(marca);
    if (fijos.size() != 7 || !sentencia.startsWith(fijos[0]) || !sentencia.endsWith(fijos[6]))
        throw std::runtime_error("the window's statement is not the report's");
    QStringList leidas;
    qsizetype desde = fijos[0].size();
    for (int k = 1; k < 7; ++k) {
        const qsizetype hasta = k == 6 ? sentencia.size() - fijos[6].size() : sentencia.indexOf(fijos[k], desde);
        if (hasta < desde)
            throw std::runtime_error("the window's statement lacks a fixed text of the report's");
        leidas.append(sentencia.mid(desde, hasta - desde));
        desde = hasta + fijos[k].size();
    }
    return {leidas[0], leidas[1], leidas[2], leidas[3], leidas[4], leidas[5]};
}

// The server's answer to the statement the window sends for the day, over the stored shipments:
// each condition read as a fragment in its place, the session's user type that of the branch user.
QByteArray directQuery(const QDate& day)
{
    bench::filterOnDay(*g_report, day);
    {
        MessageBoxRecorder boxes;
        g_report->bbtnAplicarFiltroClick();
    }
    const informes::CondicionesInfIncidencias c = condiciones(g_report->Consulta());
    return bench::tableItem(u"INF_INCIDENCIAS"_s, u"answer"_s)
        .replace(u"velda_session('who')"_s, u"'1'"_s)
        .replace(u"{rows}"_s, u"(SELECT * FROM ENVIOS)"_s)
        .replace(u"{X}"_s, server::sqliteFragment(c.x))
        .replace(u"{N}"_s, server::sqliteFragment(c.n))
        .replace(u"{J1}"_s, server::sqliteFragment(c.j1))
        .replace(u"{J2}"_s, server::sqliteFragment(c.j2))
        .replace(u"{J3}"_s, server::sqliteFragment(c.j3))
        .replace(u"{tail}"_s, server::sqliteFragment(c.w))
        .toUtf8();
}

const QStringList kChecksumTexts{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_TIPO_EST"_s,
                                 u"V_COD_TIPO_INC"_s, u"V_COD_TIPO_ACTU"_s, u"V_TIPO"_s, u"V_COD_AGE"_s, u"T_OBS"_s};
const QStringList kChecksumNumbers{u"I_ID_INCI"_s, u"B_ULT_INCI"_s, u"B_ULT_ACTU"_s, u"B_SOLUCIONADO"_s, u"B_LEIDA"_s,
                                   u"D_FEC_HORA_ALTA_ACTU"_s, u"D_FEC_HORA_ALTA_INCI"_s, u"I_BUL"_s};

void BM_SqliteInfIncidencias(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QDate day = rows == kRows ? kDay : kFewerDay;
    const QByteArray sql = directQuery(day);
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
BENCHMARK(BM_SqliteInfIncidencias)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The marked block's actions back to unsolved, as seeded.
QByteArray sinSolucionar()
{
    return u"UPDATE ENV_INC_ACTUACIONES SET B_SOLUCIONADO = 0, V_COD_USU_SOL = NULL, D_FEC_HORA_SOL = NULL "
           "WHERE V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(kPrimeraMarcada), albaran(kPrimeraMarcada + kMarcadas - 1))
        .toUtf8();
}

int solucionadas(sqlite3* db, int filas)
{
    const QByteArray sql = u"SELECT count(*) FROM ENV_INC_ACTUACIONES WHERE B_SOLUCIONADO = 1 AND V_COD_USU_SOL = 'DEMO' "
                           "AND D_FEC_HORA_SOL IS NOT NULL AND V_ALBARAN BETWEEN '%1' AND '%2'"_s
                               .arg(albaran(kPrimeraMarcada), albaran(kPrimeraMarcada + filas - 1))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

int solucionadasServidor(int filas)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const int n = solucionadas(db, filas);
    sqlite3_close(db);
    return n;
}

// The rows of the block as the window's selection gives them: one a shipment's incident.
QList<IncidenciaASolucionarEnvio> incidenciasMarcadas(int filas)
{
    QList<IncidenciaASolucionarEnvio> out;
    const core::DateTime alta(double(dayNumber(kMarkDay)) + 0.4);
    for (int i = kPrimeraMarcada; i < kPrimeraMarcada + filas; ++i)
        out.append({u"000001"_s, u"000001"_s, albaran(i), 1, u"AUS"_s, alta});
    return out;
}

void marca(const QList<IncidenciaASolucionarEnvio>& filas)
{
    MessageBoxRecorder boxes;
    if (!MarcaActuacionesSolucionadasEnvio(filas, *g_report))
        throw std::runtime_error("the marking did not run");
}

void BM_MarcaSolucionadas(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const QList<IncidenciaASolucionarEnvio> entrada = incidenciasMarcadas(filas);
    testsupport::storedExec(g_database, QString::fromUtf8(sinSolucionar()));
    marca(entrada);
    if (const int n = solucionadasServidor(filas); n != filas)
        throw std::runtime_error("the marking solved " + std::to_string(n) + " actions");
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::storedExec(g_database, QString::fromUtf8(sinSolucionar()));
        state.ResumeTiming();
        marca(entrada);
    }
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_MarcaSolucionadas)->Arg(kMenosMarcadas)->Arg(kMarcadas)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PeerMarca {
    sqlite3_stmt* envio = nullptr;
    sqlite3_stmt* incidencia = nullptr;
    sqlite3_stmt* update = nullptr;
};

bool existe(sqlite3_stmt* st, const QByteArray& albaran, int idInci)
{
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, "000001", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "000001", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, albaran.constData(), int(albaran.size()), SQLITE_TRANSIENT);
    if (idInci > 0)
        sqlite3_bind_int(st, 4, idInci);
    const bool hay = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return hay;
}

// SQLite's side: each incident's shipment and incident looked up by their keys, the UPDATE of its
// unsolved actions, in transactions of 500 incidents.
void sqliteMarca(sqlite3* db, const PeerMarca& p, int filas, double ahora)
{
    for (int i = kPrimeraMarcada; i < kPrimeraMarcada + filas; ++i) {
        if ((i - kPrimeraMarcada) % kTransaccion == 0)
            bench::peerExec(db, "BEGIN");
        const QByteArray clave = albaran(i).toLatin1();
        if (!existe(p.envio, clave, 0) || !existe(p.incidencia, clave, 1))
            throw std::runtime_error("SQLite's peer misses a shipment or incident");
        sqlite3_reset(p.update);
        sqlite3_bind_text(p.update, 1, "DEMO", -1, SQLITE_STATIC);
        sqlite3_bind_double(p.update, 2, ahora);
        sqlite3_bind_text(p.update, 3, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_text(p.update, 4, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_text(p.update, 5, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(p.update, 6, 1);
        if (sqlite3_step(p.update) != SQLITE_DONE || sqlite3_changes(db) != 1)
            throw std::runtime_error("SQLite's marking missed an action");
        if ((i - kPrimeraMarcada) % kTransaccion == kTransaccion - 1 || i == kPrimeraMarcada + filas - 1)
            bench::peerExec(db, "COMMIT");
    }
}

void BM_SqliteMarcaSolucionadas(benchmark::State& state)
{
    const int filas = int(state.range(0));
    const QString copia = bench::copyForPeer(g_database);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the peer's copy");
    PeerMarca p;
    const auto prepara = [db](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v2(db, sql, -1, st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    };
    prepara("SELECT 1 FROM ENVIOS WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3", &p.envio);
    prepara("SELECT 1 FROM ENV_INCIDENCIAS WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3 AND I_ID = ?4",
            &p.incidencia);
    prepara("UPDATE ENV_INC_ACTUACIONES SET B_SOLUCIONADO = 1, V_COD_USU_SOL = ?1, D_FEC_HORA_SOL = ?2 "
            "WHERE V_COD_AGE_CARGO = ?3 AND V_COD_AGE_ORI = ?4 AND V_ALBARAN = ?5 AND I_ID_ENV_INC = ?6 AND B_SOLUCIONADO = 0",
            &p.update);
    const double ahora = core::DateTime::now().days();
    bench::peerExec(db, sinSolucionar());
    sqliteMarca(db, p, filas, ahora);
    if (solucionadas(db, filas) != filas)
        throw std::runtime_error("SQLite's marking solved another number of actions");
    for (auto _ : state) {
        state.PauseTiming();
        bench::peerExec(db, sinSolucionar());
        state.ResumeTiming();
        sqliteMarca(db, p, filas, ahora);
    }
    for (sqlite3_stmt* st : {p.envio, p.incidencia, p.update})
        sqlite3_finalize(st);
    sqlite3_close(db);
    QFile::remove(copia);
    state.SetItemsProcessed(state.iterations() * filas);
}
BENCHMARK(BM_SqliteMarcaSolucionadas)->Arg(kMenosMarcadas)->Arg(kMarcadas)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const int total = kRows + kFewerRows + kMarcadas;
    // The day of each shipment's action: the report's day, the fewer rows' day, the marking's day.
    const QString diaActuacion = u"CASE WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %1 THEN %2 "
                                 "WHEN CAST(substr(V_ALBARAN, 2) AS INTEGER) <= %3 THEN %4 ELSE %5 END"_s.arg(kRows)
                                     .arg(dayNumber(kDay))
                                     .arg(kRows + kFewerRows)
                                     .arg(dayNumber(kFewerDay))
                                     .arg(dayNumber(kMarkDay));
    const QStringList seed{
        testsupport::manyShipmentsSql(total, kDay),
        u"UPDATE ENVIOS SET V_TIPO_ENV = 'L', V_NOM_DES = 'Destinatario ' || substr(V_ALBARAN, 6) WHERE V_ALBARAN LIKE '8%'"_s,
        u"INSERT INTO ENV_ESTADOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_EST, B_ULT, D_FEC_HORA_ALTA) "
        "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'TRA', 1, D_FECHA FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s,
        u"INSERT INTO ENV_INCIDENCIAS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_INC, B_RESUELTA, T_OBS, "
        "D_FEC_HORA_ALTA) SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'AUS', 0, 'Ausente ' || substr(V_ALBARAN, 7), "_s
            + diaActuacion + u" + 0.4 FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s,
        u"INSERT INTO ENV_INC_ACTUACIONES (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID_ENV_INC, I_ID, V_COD_TIPO_ACTU, "
        "V_COD_AGE, V_TIPO, B_LEIDA, B_SOLUCIONADO, V_COD_USU_ALTA, D_FEC_HORA_ALTA) SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, "
        "V_ALBARAN, 1, 1, 'LLA', '000001', 'AGE', 0, 0, 'DEMO', "_s
            + diaActuacion + u" + 0.5 FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s};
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
        // The lists of the filter tabs as the login's cache holds them.
        for (dataset::MemTable* t : {&fcdmConsultas->tbConsAgencias, &fcdmConsultas->tbConsTipoEstados, &fcdmConsultas->tbConsTipoInc,
                                     &fcdmConsultas->tbConsTipoActu, &fcdmConsultas->tbConsVarGen,
                                     &fcdmConsultas->tbConsVarGenTipoActuAlertas})
            if (!t->isActive())
                t->open();
        std::unique_ptr<TfInfIncidencias> shown(TfFormBase::Nuevo<TfInfIncidencias>());
        {
            // Each showing runs the alert filter of today, of the alert action types, which this
            // database's lists may not hold; the report runs on every action type.
            MessageBoxRecorder boxes;
            shown->show();
            QApplication::processEvents();
        }
        shown->Actuaciones().chbTodas()->setChecked(true);
        bench::filterOnDay(*shown, kDay);
        g_report = shown.get();
        benchmark::RunSpecifiedBenchmarks();
        g_report = nullptr;
        shown->close();
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
