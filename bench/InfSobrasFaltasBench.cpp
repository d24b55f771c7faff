// "Informe de sobras" and "Informe de faltas" on days of 60,000 parcel rows: F5 of each window
// filtered on its shipments' transit day, the whole statement sent as "AddSQL" of INF_SOBRAS or
// INF_FALTAS to velda-server on loopback, the rows decoded into the window's table and shown,
// beside SQLite running the server's answer to that statement (the conditions after the head read
// as the server reads them) on the server's database file with the same indexes, its rows kept in
// a plain table model and shown by a plain QTableView of the grid's size; and "Excluir sobra" and
// "Excluir falta" of 5,000 rows (the window's choice of shipments, then ExcluyeSobrasEnvios or
// ExcluyeFaltasEnvios in one call) beside SQLite on a copy of the file reading each shipment by
// key and writing its flag and row version, each shipment a savepoint, in steps held as long as
// the server holds its own. Both sides are checked first to hold (or store) the same rows; both
// again with ten times fewer rows, for how they grow.
//   bench_infsobrasfaltas --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportQuery.h"
#include "bench/BenchReportWindow.h"
#include "bench/BenchSqlitePeer.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "reports/traceability/missing/TfInfFaltas.h"
#include "reports/traceability/parcels/ExclusionBultos.h"
#include "reports/traceability/parcels/FiltroBultos.h"
#include "reports/traceability/surplus/TfInfSobras.h"
#include "server/Database.h"
#include "server/RowStamps.h"
#include "server/SqlDialect.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRows = 60000;
constexpr int kFewerRows = kRows / 10;
constexpr int kExcluidas = 5000;
constexpr int kMenosExcluidas = kExcluidas / 10;

// The delivery notes of each block, one after the other: the surplus shipments of the report's
// day and of the fewer rows' day, the missing ones likewise, then the shipments excluded.
constexpr int kPrimeraSobra = 1;
constexpr int kPrimeraFalta = kPrimeraSobra + kRows + kFewerRows;
constexpr int kPrimeraExcluida = kPrimeraFalta + kRows + kFewerRows;
constexpr int kTotal = kPrimeraExcluida + kExcluidas - 1;

const QDate kSobrasDay(2024, 5, 6);
const QDate kSobrasFewerDay(2024, 5, 7);
const QDate kFaltasDay(2024, 5, 8);
const QDate kFaltasFewerDay(2024, 5, 9);
const QDate kExclusionDay(2024, 5, 10);

// The branch user's own branch, the surplus shipments' origin and destination; the missing
// shipments come from 000002 to the user's branch. Each branch has one point of type "D".
const QString kPropia = u"000001"_s;

TfInfSobras* g_sobras = nullptr;
TfInfFaltas* g_faltas = nullptr;
QString g_database;

qint64 dayNumber(const QDate& day)
{
    return QDate(1899, 12, 30).daysTo(day);
}

QString albaran(int i)
{
    return u"8%1"_s.arg(i, 9, 10, QChar(u'0'));
}

// Shipments desde..hasta of the day from origin to destination (charged at the user's branch when
// it is neither), of the parcels given, in transit.
QString envios(int desde, int hasta, const QDate& day, const QString& ori, const QString& des, int bultos)
{
    const QString cargo = ori == kPropia || des == kPropia ? ori : kPropia;
    return u"INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, D_FEC_HORA_ALTA, V_COD_AGE_DES, V_COD_CLI, "
           "V_COD_TIPO_SERV, I_BUL, B_ANULADO, V_NOM_ORI, V_NOM_DES, V_POB_DES, V_TIPO_ENV) WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL "
           "SELECT i + 1 FROM n WHERE i < %2) SELECT '%3', '%4', printf('8%09d', i), %5, %5 - 0.7, '%6', '00001', '24', %7, 0, "
           "'Remitente ' || i, 'Destinatario ' || i, 'Valencia', 'L' FROM n"_s.arg(desde)
        .arg(hasta)
        .arg(cargo, ori)
        .arg(dayNumber(day))
        .arg(des)
        .arg(bultos);
}

// The readings of one parcel of each shipment desde..hasta at a point, at a time of the
// shipment's transit day: the parcel readings the reports read, all written here.
QString lecturas(int desde, int hasta, const QString& bulto, const QString& punto, double hora)
{
    return u"INSERT INTO ENV_TRAZ_DET_BUL (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_BUL, V_COD_PUN_LEC, D_FEC_HORA_LEC, "
           "D_FEC_HORA_ALTA, V_COD_USU, V_COD_AGE_ALTA) SELECT E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, '%1', P.V_COD, "
           "E.D_FECHA + %2, E.D_FECHA + %2, 'DEMO', P.V_COD_AGE FROM ENVIOS AS E JOIN PUNTO_LECT AS P ON P.V_COD = '%3' "
           "WHERE E.V_ALBARAN BETWEEN '%4' AND '%5'"_s.arg(bulto)
        .arg(hora)
        .arg(punto, albaran(desde), albaran(hasta));
}

QString punto(int agencia)
{
    return u"PLD%1"_s.arg(agencia, 3, 10, QChar(u'0'));
}

QStringList seed()
{
    QStringList out;
    for (int a = 1; a <= 3; ++a) {
        const QString codigo = u"%1"_s.arg(a, 6, 10, QChar(u'0'));
        out += u"INSERT OR IGNORE INTO AGENCIAS (V_COD, V_NOM, V_COD_CR, B_PROPIA, B_ACTIVA) VALUES ('%1', 'Agencia %1', '%1', 1, 1)"_s.arg(codigo);
        out += u"INSERT INTO PUNTO_LECT (V_COD, V_DES, V_COD_AGE, B_ACTIVO, B_SOLO_ADMIN) VALUES ('%1', 'Muelle de llegada %2', '%2', 1, 0)"_s
                   .arg(punto(a), codigo);
        out += u"INSERT INTO CONS_PUNTO_LECT (V_COD, V_DES, V_COD_AGE, B_ACTIVO, V_TIPO, B_TRACKING, B_SOLO_ADMIN) "
               "VALUES ('%1', 'Muelle de llegada %2', '%2', 1, 'D', 0, 0)"_s.arg(punto(a), codigo);
    }
    // Surplus: from 000002 to 000003, the one parcel read at its origin, then at the user's branch.
    const int finSobras = kPrimeraFalta - 1;
    out += envios(kPrimeraSobra, kPrimeraSobra + kRows - 1, kSobrasDay, u"000002"_s, u"000003"_s, 1);
    out += envios(kPrimeraSobra + kRows, finSobras, kSobrasFewerDay, u"000002"_s, u"000003"_s, 1);
    out += envios(kPrimeraExcluida, kTotal, kExclusionDay, u"000002"_s, u"000003"_s, 1);
    for (const auto& [desde, hasta] : {std::pair{kPrimeraSobra, finSobras}, std::pair{kPrimeraExcluida, kTotal}}) {
        out += lecturas(desde, hasta, u"001"_s, punto(2), 0.35);
        out += lecturas(desde, hasta, u"001"_s, punto(1), 0.55);
    }
    // Missing: from 000002 to the user's branch, both parcels read at origin, only the first at the
    // destination.
    const int finFaltas = kPrimeraExcluida - 1;
    out += envios(kPrimeraFalta, kPrimeraFalta + kRows - 1, kFaltasDay, u"000002"_s, kPropia, 2);
    out += envios(kPrimeraFalta + kRows, finFaltas, kFaltasFewerDay, u"000002"_s, kPropia, 2);
    out += lecturas(kPrimeraFalta, finFaltas, u"001"_s, punto(2), 0.35);
    out += lecturas(kPrimeraFalta, finFaltas, u"002"_s, punto(2), 0.36);
    out += lecturas(kPrimeraFalta, finFaltas, u"001"_s, punto(1), 0.6);
    out += u"INSERT INTO ENV_ESTADOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_COD_TIPO_EST, B_ULT, D_FEC_HORA_ALTA) "
           "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1, 'TRA', 1, D_FECHA + 0.3 FROM ENVIOS WHERE V_ALBARAN LIKE '8%'"_s;
    return out;
}

// The report's statement for its day, after the window's F5 of that day.
template <class Report>
QString sentencia(Report& report, const QDate& day)
{
    bench::filterOnDay(report, day);
    {
        MessageBoxRecorder boxes;
        report.bbtnAplicarFiltroClick();
    }
    return report.Consulta();
}

// The conditions after the head the statement begins with, as the server reads its tail.
QString cola(const QString& sentencia, const QString& cabecera)
{
    const QString donde = cabecera + u" where "_s;
    if (!sentencia.startsWith(donde))
        throw std::runtime_error("the window's statement does not begin with the report's head");
    return server::sqliteFragment(sentencia.mid(donde.size()));
}

// The server's answer to the report's statement, over the stored shipments, the session's user
// type and branch those of the branch user.
QByteArray respuesta(const QString& tabla, const QString& tail)
{
    return bench::tableItem(tabla, u"answer"_s)
        .replace(u"velda_session('who')"_s, u"'1'"_s)
        .replace(u"velda_session('branch')"_s, u"'%1'"_s.arg(kPropia))
        .replace(u"{rows}"_s, u"(SELECT * FROM ENVIOS)"_s)
        .replace(u"{tail}"_s, tail)
        .toUtf8();
}

const QStringList kTextosSobras{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_AGE_DES"_s, u"V_COD_TIPO_EST"_s,
                                u"V_COD_PUN_LEC"_s, u"V_COD_AGE_PUN"_s, u"V_BUL"_s, u"V_NOM_ORI"_s, u"V_NOM_DES"_s, u"V_POB_DES"_s,
                                u"V_COD_TIPO_SERV"_s, u"V_NOM_AGE_CARGO"_s, u"V_NOM_AGE_ORI"_s, u"V_NOM_AGE_DES"_s, u"V_NOM_AGE_PUN_LEC"_s};
const QStringList kNumerosSobras{u"I_BUL"_s, u"D_FEC_ENTR"_s, u"B_IMPUTADO"_s, u"B_EXCLUIR_SOBRA"_s};
const QStringList kTextosFaltas{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"V_COD_AGE_DES"_s, u"V_COD_TIPO_EST"_s,
                                u"V_COD_PUN_LEC"_s, u"V_COD_AGE_PUN_LEC"_s, u"V_BUL"_s, u"V_NOM_ORI"_s, u"V_NOM_DES"_s, u"V_POB_DES"_s,
                                u"V_COD_TIPO_SERV"_s, u"V_NOM_AGE_CARGO"_s, u"V_NOM_AGE_ORI"_s, u"V_NOM_AGE_DES"_s, u"V_NOM_AGE_PUN_LEC"_s};
const QStringList kNumerosFaltas{u"I_BUL"_s, u"D_FEC_ENTR"_s, u"D_FEC_HORA_LEC"_s, u"B_EXCLUIR_FALTA"_s};

void BM_InfSobrasRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_sobras, rows == kRows ? kSobrasDay : kSobrasFewerDay);
    bench::applyFilterIntoGrid(state, *g_sobras, rows, [] { return g_sobras->Tabla().recordCount(); });
}
BENCHMARK(BM_InfSobrasRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InfFaltasRejilla(benchmark::State& state)
{
    const int rows = int(state.range(0));
    bench::filterOnDay(*g_faltas, rows == kRows ? kFaltasDay : kFaltasFewerDay);
    bench::applyFilterIntoGrid(state, *g_faltas, rows, [] { return g_faltas->Tabla().recordCount(); });
}
BENCHMARK(BM_InfFaltasRejilla)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer's fetch of the report's rows into its view, checked first against the window's table
// of the same statement.
void peerRejilla(benchmark::State& state, const TfInfBultos& report, const QByteArray& sql, const QStringList& textos,
                 const QStringList& numeros, std::set<int>& checked)
{
    const int rows = int(state.range(0));
    bench::SqliteGridPeer peer(g_database, report.grdInfBase()->size());
    if (!checked.contains(rows)) {
        const bench::RowsChecksum client = bench::tableChecksum(report.Tabla(), textos, numeros);
        const int shown = peer.show(sql);
        const bench::RowsChecksum sqlite = peer.model().checksum(textos, numeros);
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

void BM_SqliteInfSobras(benchmark::State& state)
{
    const QString texto = sentencia(*g_sobras, state.range(0) == kRows ? kSobrasDay : kSobrasFewerDay);
    const QByteArray sql = respuesta(u"INF_SOBRAS"_s, cola(texto, informes::CabeceraInfSobras(false, SesionActiva.TipoUsuario)));
    static std::set<int> checked;
    peerRejilla(state, *g_sobras, sql, kTextosSobras, kNumerosSobras, checked);
}
BENCHMARK(BM_SqliteInfSobras)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteInfFaltas(benchmark::State& state)
{
    const QString texto = sentencia(*g_faltas, state.range(0) == kRows ? kFaltasDay : kFaltasFewerDay);
    const QByteArray sql = respuesta(u"INF_FALTAS"_s, cola(texto, informes::CabeceraInfFaltas(SesionActiva.TipoUsuario)));
    static std::set<int> checked;
    peerRejilla(state, *g_faltas, sql, kTextosFaltas, kNumerosFaltas, checked);
}
BENCHMARK(BM_SqliteInfFaltas)->Arg(kFewerRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Excluding: the flag of a report, the first shipments of the excluded block.
struct Bandera {
    const char* columna;
    bool sobras;
};
constexpr Bandera kSobra{"B_EXCLUIR_SOBRA", true};
constexpr Bandera kFalta{"B_EXCLUIR_FALTA", false};

QString rango(int filas)
{
    return u"V_ALBARAN BETWEEN '%1' AND '%2'"_s.arg(albaran(kPrimeraExcluida), albaran(kPrimeraExcluida + filas - 1));
}

// The block's flags back to unset, as seeded.
QString sinExcluir(const Bandera& b)
{
    return u"UPDATE ENVIOS SET %1 = NULL WHERE %2"_s.arg(QLatin1StringView(b.columna), rango(kExcluidas));
}

// The selected rows as the window reads them: one parcel row a shipment, none excluded yet.
QList<informes::FilaBulto> filasSeleccionadas(int filas)
{
    QList<informes::FilaBulto> out;
    for (int i = kPrimeraExcluida; i < kPrimeraExcluida + filas; ++i)
        out.append({kPropia, u"000002"_s, albaran(i), false});
    return out;
}

// The window's command: the shipments of the rows chosen, then the server's method in one call.
void excluye(const Bandera& b, const QList<informes::FilaBulto>& filas)
{
    EnviosStructArray array;
    for (const informes::FilaBulto& e : informes::EnviosAExcluir(filas, true, !b.sobras)) {
        EnviosStruct& s = array.AddNew();
        s.strCodAgeCargo = e.codAgeCargo;
        s.strCodAgeOri = e.codAgeOri;
        s.strAlbaran = e.albaran;
    }
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    if (b.sobras)
        fClientDataModule->ServicioMantenimientos()->ExcluyeSobrasEnvios(array, true);
    else
        fClientDataModule->ServicioMantenimientos()->ExcluyeFaltasEnvios(array, true);
}

// The SQLite peer of the server's marking, on its own connection.
class PeerExclusion {
public:
    PeerExclusion(const QString& file, const Bandera& b)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the peer's copy");
        const QByteArray columna(b.columna);
        prepara("SELECT " + columna + " FROM ENVIOS WHERE V_COD_AGE_CARGO = ?1 AND V_COD_AGE_ORI = ?2 AND V_ALBARAN = ?3", &m_lee);
        prepara(server::nextVersionSql().toUtf8(), &m_version);
        prepara("UPDATE ENVIOS SET " + columna + " = ?1, RV_VERSION = ?2 WHERE V_COD_AGE_CARGO = ?3 AND V_COD_AGE_ORI = ?4 AND V_ALBARAN = ?5",
                &m_escribe);
    }
    ~PeerExclusion()
    {
        for (sqlite3_stmt* st : {m_lee, m_version, m_escribe})
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    PeerExclusion(const PeerExclusion&) = delete;
    PeerExclusion& operator=(const PeerExclusion&) = delete;

    sqlite3* db() const { return m_db; }

    // Each shipment read by key and, unless in the wanted state, written in a savepoint of its own;
    // a step committed once it has held the writer the server's time.
    void excluye(const QList<informes::FilaBulto>& filas)
    {
        bool abierto = false;
        auto desde = std::chrono::steady_clock::now();
        for (const informes::FilaBulto& f : filas) {
            const QByteArray cargo = f.codAgeCargo.toLatin1(), ori = f.codAgeOri.toLatin1(), nota = f.albaran.toLatin1();
            sqlite3_reset(m_lee);
            bind(m_lee, 1, cargo, ori, nota);
            if (sqlite3_step(m_lee) != SQLITE_ROW)
                throw std::runtime_error("SQLite's peer misses a shipment");
            const bool excluido = sqlite3_column_int(m_lee, 0) != 0;
            sqlite3_reset(m_lee);
            if (excluido)
                continue;
            if (abierto && std::chrono::steady_clock::now() - desde >= server::Database::stepHold) {
                bench::peerExec(m_db, "COMMIT");
                abierto = false;
            }
            if (!abierto) {
                bench::peerExec(m_db, "BEGIN IMMEDIATE");
                abierto = true;
                desde = std::chrono::steady_clock::now();
            }
            bench::peerExec(m_db, "SAVEPOINT uno");
            sqlite3_reset(m_version);
            if (sqlite3_step(m_version) != SQLITE_ROW)
                throw std::runtime_error("SQLite's peer draws no row version");
            const sqlite3_int64 version = sqlite3_column_int64(m_version, 0);
            sqlite3_reset(m_version);
            sqlite3_reset(m_escribe);
            sqlite3_bind_int(m_escribe, 1, 1);
            sqlite3_bind_int64(m_escribe, 2, version);
            bind(m_escribe, 3, cargo, ori, nota);
            if (sqlite3_step(m_escribe) != SQLITE_DONE || sqlite3_changes(m_db) != 1)
                throw std::runtime_error("SQLite's peer missed a shipment's flag");
            bench::peerExec(m_db, "RELEASE uno");
        }
        if (abierto)
            bench::peerExec(m_db, "COMMIT");
    }

private:
    void prepara(const QByteArray& sql, sqlite3_stmt** st)
    {
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    static void bind(sqlite3_stmt* st, int from, const QByteArray& cargo, const QByteArray& ori, const QByteArray& nota)
    {
        sqlite3_bind_text(st, from, cargo.constData(), int(cargo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, from + 1, ori.constData(), int(ori.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, from + 2, nota.constData(), int(nota.size()), SQLITE_TRANSIENT);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_lee = nullptr;
    sqlite3_stmt* m_version = nullptr;
    sqlite3_stmt* m_escribe = nullptr;
};

// The block's rows as stored: each shipment's key and flag, and its row version counted from the
// lowest of the block, one line a shipment.
QStringList guardadas(sqlite3* db, const Bandera& b)
{
    const QByteArray sql = u"SELECT V_COD_AGE_CARGO || '/' || V_COD_AGE_ORI || '/' || V_ALBARAN || ' ' || ifnull(%1, 0) || ' ' || "
                           "ifnull(RV_VERSION - (SELECT min(RV_VERSION) FROM ENVIOS WHERE %2), '-') FROM ENVIOS WHERE %2 ORDER BY V_ALBARAN"_s
                               .arg(QLatin1StringView(b.columna), rango(kExcluidas))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return out;
}

QStringList guardadasServidor(const Bandera& b)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const QStringList out = guardadas(db, b);
    sqlite3_close(db);
    return out;
}

int excluidas(const QStringList& filas)
{
    return int(std::count_if(filas.begin(), filas.end(), [](const QString& f) { return f.section(u' ', 1, 1) == u"1"; }));
}

// Both sides on the same file as seeded, once for each flag and number of rows: the server's
// call, then the peer on a copy made before it; the block's rows compared.
void compruebaExclusion(const Bandera& b, int filas)
{
    static std::set<std::pair<bool, int>> hechas;
    if (hechas.contains({b.sobras, filas}))
        return;
    testsupport::storedExec(g_database, sinExcluir(b));
    const QString copia = bench::copyForPeer(g_database);
    const QList<informes::FilaBulto> entrada = filasSeleccionadas(filas);
    {
        MessageBoxRecorder boxes;
        excluye(b, entrada);
    }
    const QStringList servidor = guardadasServidor(b);
    QStringList peer;
    {
        PeerExclusion p(copia, b);
        p.excluye(entrada);
        peer = guardadas(p.db(), b);
    }
    QFile::remove(copia);
    if (excluidas(servidor) != filas || servidor != peer)
        throw std::runtime_error("the server excluded " + std::to_string(excluidas(servidor)) + " shipments, the peer " +
                                 std::to_string(excluidas(peer)) + (servidor == peer ? "" : ", other rows"));
    hechas.insert({b.sobras, filas});
}

void exclusion(benchmark::State& state, const Bandera& b)
{
    const int filas = int(state.range(0));
    compruebaExclusion(b, filas);
    const QList<informes::FilaBulto> entrada = filasSeleccionadas(filas);
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::storedExec(g_database, sinExcluir(b));
        state.ResumeTiming();
        MessageBoxRecorder boxes;
        excluye(b, entrada);
    }
    state.SetItemsProcessed(state.iterations() * filas);
}

void peerExclusion(benchmark::State& state, const Bandera& b)
{
    const int filas = int(state.range(0));
    compruebaExclusion(b, filas);
    const QList<informes::FilaBulto> entrada = filasSeleccionadas(filas);
    const QString copia = bench::copyForPeer(g_database);
    {
        PeerExclusion p(copia, b);
        for (auto _ : state) {
            state.PauseTiming();
            bench::peerExec(p.db(), sinExcluir(b).toUtf8());
            state.ResumeTiming();
            p.excluye(entrada);
        }
    }
    QFile::remove(copia);
    state.SetItemsProcessed(state.iterations() * filas);
}

void BM_ExcluyeSobras(benchmark::State& state)
{
    exclusion(state, kSobra);
}
BENCHMARK(BM_ExcluyeSobras)->Arg(kMenosExcluidas)->Arg(kExcluidas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteExcluyeSobras(benchmark::State& state)
{
    peerExclusion(state, kSobra);
}
BENCHMARK(BM_SqliteExcluyeSobras)->Arg(kMenosExcluidas)->Arg(kExcluidas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExcluyeFaltas(benchmark::State& state)
{
    exclusion(state, kFalta);
}
BENCHMARK(BM_ExcluyeFaltas)->Arg(kMenosExcluidas)->Arg(kExcluidas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqliteExcluyeFaltas(benchmark::State& state)
{
    peerExclusion(state, kFalta);
}
BENCHMARK(BM_SqliteExcluyeFaltas)->Arg(kMenosExcluidas)->Arg(kExcluidas)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    for (const QString& sql : seed())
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
        SesionActiva.CodAgencia = kPropia;
        // The lists of the filter tabs as the login's cache holds them.
        for (dataset::MemTable* t : {&fcdmConsultas->tbConsAgencias, &fcdmConsultas->tbConsTipoEstados, &fcdmConsultas->tbConsTipoInc,
                                     &fcdmConsultas->tbConsTipoServ, &fcdmConsultas->tbConsGrupoPuntoLect, &fcdmConsultas->tbConsPuntoLect})
            if (!t->isActive())
                t->open();
        std::unique_ptr<TfInfSobras> sobras(TfFormBase::Nuevo<TfInfSobras>());
        std::unique_ptr<TfInfFaltas> faltas(TfFormBase::Nuevo<TfInfFaltas>());
        for (TfInfBultos* w : {static_cast<TfInfBultos*>(sobras.get()), static_cast<TfInfBultos*>(faltas.get())}) {
            MessageBoxRecorder boxes;
            w->show();
            QApplication::processEvents();
        }
        g_sobras = sobras.get();
        g_faltas = faltas.get();
        benchmark::RunSpecifiedBenchmarks();
        g_sobras = nullptr;
        g_faltas = nullptr;
        sobras->close();
        faltas->close();
    }
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return 0;
}
