// The automatic pickup import of a file of 10,000 pickups, and of one of 1,000 for how it grows with
// the rows, as a pass imports it: the file read
// through the demo's template "Recogidas (CSV)" (its column map, the delimited-text reader and the
// field conversions), the rows sent with the defaults in one GrabaRecogidasImp call, velda-server
// checking and storing each pickup under the session's rights, and the session's refused rows
// fetched again for the window's list; against velda-server on loopback, logged in as the demo
// branch user. Beside it, SQLite storing what the import stores, in one transaction into a database
// file (WAL, as the server keeps its own): the same rows as pickups (the columns of the file that
// the pickups' table stores, a code, a row id and version) and each one's creation state (the
// pickup's code, the state kind, the creator, the stamp, a row id and version), into tables,
// indexes and triggers made by the stand-in's own CREATE statements, copied from its database
// file. Before timing, an import of each file is checked to store every row as a pickup with one
// creation state and refuse none, and after its runs the peer's file to hold its rows and states. The real time is mostly the server's; the machine is shared:
// interleave the repetitions and compare within one run.
//
//   bench_pickupimport --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchMain.h"
#include "bench/BenchPickupForm.h"
#include "bench/BenchServer.h"
#include "bench/BenchSqlitePeer.h"
#include "pickups/imports/TfImpRecogidasAut.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

constexpr int kPickups = 10000;
constexpr int kFewerPickups = kPickups / 10;
// The demo's template "Recogidas (CSV)" of the branch users.
constexpr int kTemplate = 4;

// Set up before any benchmark runs.
TfImpRecogidasAut* g_window = nullptr;
// The import file of each number of pickups.
std::map<int, QString> g_files;
qint64 g_serverPid = 0;
sqlite3* g_db = nullptr;

// The import file: a title line and count pickups of the demo customer dated today, in the
// template's sixteen columns (";" between them, decimals with ",").
QByteArray importFileBytes(int count)
{
    const QByteArray day = QDate::currentDate().toString(u"dd/MM/yyyy"_s).toLatin1();
    QByteArray out = "Agencia;Fecha;Bultos;Peso;Remitente;Dirección;Población;CP;Teléfono;Destinatario;Dirección;Población;CP;Cliente;"
                     "Servicio;Obs\r\n";
    out.reserve(count * 140);
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        out += "000001;" + day + ';' + QByteArray::number(1 + i % 4) + ";3," + QByteArray::number(i % 10) + ";Remitente " + n
               + ";Calle Mayor " + n + ";Valdemora;28001;910000000;Destino " + n + ";Calle Sur " + n + ";Valdemora;28002;00001;24;Importada\r\n";
    }
    return out;
}

// The pass's import of the file: read by the template, saved, the refused rows listed again. Each
// import is of a new file to the server, which answers a file it imported before (the same bytes,
// name and time) with its first answer: the file's time moves on a second.
void importFile(int count)
{
    static int imports = 0;
    const QString& path = g_files.at(count);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)
        || !file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(8, 0)).addSecs(++imports), QFileDevice::FileModificationTime))
        throw std::runtime_error("the import file's time cannot be set");
    file.close();
    g_window->beFichero->setText(path);
    if (g_window->bbtnImportarClick() != ResultadoImportacion::Importado)
        throw std::runtime_error("the file was not imported");
}

// The server's CPU and the calling thread's, per import, beside the real time.
void BM_ImportThroughTheTemplate(benchmark::State& state)
{
    const int count = int(state.range(0));
    double server = 0;
    double client = 0;
    for (auto _ : state) {
        const double serverBefore = bench::processCpuSeconds(g_serverPid);
        const double clientBefore = bench::threadCpuSeconds();
        importFile(count);
        client += bench::threadCpuSeconds() - clientBefore;
        server += bench::processCpuSeconds(g_serverPid) - serverBefore;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["server_cpu_ms"] = benchmark::Counter(server * 1e3 / double(state.iterations()));
    state.counters["client_cpu_ms"] = benchmark::Counter(client * 1e3 / double(state.iterations()));
}
BENCHMARK(BM_ImportThroughTheTemplate)->Arg(kFewerPickups)->Arg(kPickups)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fields of the rows read that the stand-in's pickups' table stores, in the order of the peer's
// INSERT, which then binds the code, the row id and the version.
struct ImportPeerColumns {
    QList<int> fields;
    QByteArray insert;
};

ImportPeerColumns importPeerColumns(const MemTable& t)
{
    QSet<QString> stored;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(g_db, "SELECT upper(name) FROM pragma_table_info('RECOGIDAS')", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        stored.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))));
    sqlite3_finalize(info);
    ImportPeerColumns out;
    QStringList names;
    QStringList marks;
    for (int f = 0; f < t.fieldCount(); ++f) {
        const QString name = t.field(f).name().toUpper();
        if (!t.field(f).isStored() || !stored.contains(name) || name == u"V_COD" || name == u"U_GUID" || name == u"RV_VERSION")
            continue;
        out.fields.append(f);
        names.append(name);
        marks.append(u"?"_s);
    }
    names << u"V_COD"_s << u"U_GUID"_s << u"RV_VERSION"_s;
    marks << u"?"_s << u"?"_s << u"?"_s;
    out.insert = u"INSERT INTO RECOGIDAS (%1) VALUES (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)).toUtf8();
    return out;
}

// The creation state of a pickup as the import stores it: its code, then the row id and version.
constexpr const char* kPeerStateInsert = "INSERT INTO REC_ESTADOS (V_COD_REC, I_ID, V_COD_TIPO_EST, D_FEC_HORA_ALTA, V_COD_USU_ALTA, "
                                         "V_COD_AGE_ALTA, V_COD_CLI_ALTA, V_COD_CLI_DEP_ALTA, B_ULT, U_GUID, RV_VERSION) "
                                         "VALUES (?1, 1, ?2, ?3, ?4, ?5, NULL, NULL, 1, ?6, ?7)";
// The state kind of a new pickup and the demo branch user's login, as the stand-in stores them.
QByteArray g_stateKind;
QByteArray g_user;
QByteArray g_branch;

// A count the peer's database answers.
qint64 peerCount(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_db, sql, -1, &st, nullptr);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

void BM_InsertPickupsIntoSqliteInOneTransaction(benchmark::State& state)
{
    // The rows the last import read from the file of kPickups, read again outside the timing when
    // the smaller file was the last.
    const MemTable& t = g_window->tbTabla;
    if (t.recordCount() != kPickups)
        importFile(kPickups);
    if (t.recordCount() != kPickups)
        throw std::runtime_error("the import's table does not hold the file's rows");
    const qint64 pickupsBefore = peerCount("SELECT count(*) FROM RECOGIDAS");
    const qint64 statesBefore = peerCount("SELECT count(*) FROM REC_ESTADOS");
    const ImportPeerColumns columns = importPeerColumns(t);
    const double now = core::Variant(core::DateTime::now()).toDouble();
    // New codes and versions across the runs, as the server's.
    static qint64 version = 0;
    static qint64 code = 5000000000;
    for (auto _ : state) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(g_db, columns.insert.constData(), -1, &insert, nullptr);
        sqlite3_stmt* stateInsert = nullptr;
        if (sqlite3_prepare_v2(g_db, kPeerStateInsert, -1, &stateInsert, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(g_db));
        bench::peerExec(g_db, "BEGIN IMMEDIATE");
        ++version;
        const int first = int(columns.fields.size()) + 1;
        for (int r = 0; r < t.recordCount(); ++r) {
            bench::bindFields(insert, t, r, columns.fields);
            const QByteArray cod = QByteArray::number(++code).rightJustified(10, '0');
            sqlite3_bind_text(insert, first, cod.constData(), int(cod.size()), SQLITE_TRANSIENT);
            const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithBraces).toUpper();
            sqlite3_bind_text(insert, first + 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, first + 2, version);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(g_db));
            sqlite3_reset(insert);
            sqlite3_bind_text(stateInsert, 1, cod.constData(), int(cod.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stateInsert, 2, g_stateKind.constData(), int(g_stateKind.size()), SQLITE_STATIC);
            sqlite3_bind_double(stateInsert, 3, now);
            sqlite3_bind_text(stateInsert, 4, g_user.constData(), int(g_user.size()), SQLITE_STATIC);
            sqlite3_bind_text(stateInsert, 5, g_branch.constData(), int(g_branch.size()), SQLITE_STATIC);
            const QByteArray stateId = QUuid::createUuid().toByteArray(QUuid::WithBraces).toUpper();
            sqlite3_bind_text(stateInsert, 6, stateId.constData(), int(stateId.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(stateInsert, 7, version);
            if (sqlite3_step(stateInsert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(g_db));
            sqlite3_reset(stateInsert);
        }
        bench::peerExec(g_db, "COMMIT");
        sqlite3_finalize(insert);
        sqlite3_finalize(stateInsert);
    }
    const qint64 stored = qint64(state.iterations()) * kPickups;
    if (peerCount("SELECT count(*) FROM RECOGIDAS") - pickupsBefore != stored || peerCount("SELECT count(*) FROM REC_ESTADOS") - statesBefore != stored)
        state.SkipWithError("the peer did not store every row with its creation state");
    state.SetItemsProcessed(state.iterations() * kPickups);
}
BENCHMARK(BM_InsertPickupsIntoSqliteInOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first row the stand-in's database file answers to a query, as texts.
QList<QByteArray> storedRow(const QString& serverFile, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(serverFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("the stand-in's database cannot be read");
    }
    sqlite3_busy_timeout(db, 30000);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    QList<QByteArray> row;
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            row.append(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return row;
}

// A count the stand-in's database file answers.
qint64 storedCount(const QString& serverFile, const char* sql)
{
    const QList<QByteArray> row = storedRow(serverFile, sql);
    return row.isEmpty() ? -1 : row.first().toLongLong();
}

// One import checked to store every row of the file as a pickup with one creation state and to
// refuse none; the peer's state values taken from the last state stored.
void pickupImportPrepare(const QString& serverFile)
{
    if (g_window->PlantillaElegida() != kTemplate)
        throw std::runtime_error("the window does not offer the demo's pickup template first");
    const char* pickups = "SELECT count(*) FROM RECOGIDAS";
    const char* states = "SELECT count(*) FROM REC_ESTADOS";
    const char* refused = "SELECT count(*) FROM RECOGIDAS_NO_IMP";
    for (const int count : {kFewerPickups, kPickups}) {
        const qint64 storedBefore = storedCount(serverFile, pickups);
        const qint64 statesBefore = storedCount(serverFile, states);
        const qint64 refusedBefore = storedCount(serverFile, refused);
        importFile(count);
        if (storedCount(serverFile, pickups) - storedBefore != count || storedCount(serverFile, states) - statesBefore != count
            || storedCount(serverFile, refused) != refusedBefore)
            throw std::runtime_error("the import did not store every row of the file with its creation state");
    }
    const QList<QByteArray> last = storedRow(
        serverFile, "SELECT V_COD_TIPO_EST, V_COD_USU_ALTA, V_COD_AGE_ALTA, I_ID, B_ULT, V_COD_CLI_ALTA IS NULL AND V_COD_CLI_DEP_ALTA IS NULL "
                    "FROM REC_ESTADOS ORDER BY rowid DESC LIMIT 1");
    if (last.size() != 6 || last[0].isEmpty() || last[1].isEmpty() || last[2].isEmpty() || last[3] != "1" || last[4] != "1" || last[5] != "1")
        throw std::runtime_error("the import's creation state is not the one the peer stores");
    g_stateKind = last[0];
    g_user = last[1];
    g_branch = last[2];
}

// A session of a branch user, as the stand-in's velda_session gives it to its triggers.
void importPeerSession(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_text(context, "1", 1, SQLITE_STATIC);
}

int pickupImportBenchRun()
{
    bench::DemoPickupSession session({u"bbtnImpRecogidasAut"_s}, true);
    for (const int count : {kFewerPickups, kPickups}) {
        const QString path = session.folder.file(u"recogidas-%1.csv"_s.arg(count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(importFileBytes(count)) < 0)
            throw std::runtime_error("the import file cannot be written");
        g_files[count] = path;
    }
    auto window = std::make_unique<TfImpRecogidasAut>();
    window->setNomMenu(u"bbtnImpRecogidasAut"_s);
    window->Crea();
    window->show();
    // As a pass imports: no progress window.
    window->setShowBarraProc(false);
    g_window = window.get();
    g_serverPid = session.server.processId();
    if (sqlite3_open(session.folder.file(u"peer.db"_s).toUtf8().constData(), &g_db) != SQLITE_OK)
        throw std::runtime_error("sqlite cannot open its file");
    const auto done = qScopeGuard([] {
        sqlite3_close(g_db);
        g_db = nullptr;
        g_window = nullptr;
        g_files.clear();
    });
    bench::peerExec(g_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    sqlite3_create_function(g_db, "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &importPeerSession, nullptr, nullptr);
    bench::copyStoredSchema(session.server.databaseFile(), g_db, {u"RECOGIDAS"_s, u"REC_ESTADOS"_s});
    pickupImportPrepare(session.server.databaseFile());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_pickupimport", pickupImportBenchRun);
}
