// The upload of 1,000 shipments saved offline through the upload worker (its own channel and
// message, its silent login, the table streamed in one GrabaEnviosSC call, velda-server storing
// each shipment under the session's rights) against velda-server on loopback, beside SQLite
// inserting the same 1,000 rows of the table's 109 columns, with a row id and version, in one
// transaction into a database file (WAL, as the server keeps its own) whose shipments' table, its
// indexes and the table of the notes in use are made by the stand-in's own CREATE statements,
// copied from its database file, and written through the stand-in's note triggers: both peers
// write the same B-trees for each row. Every iteration uses new delivery notes,
// so that the server stores them all rather than skipping known ones. Before timing, one upload
// and one peer transaction are checked to store the 1,000 shipments and their 1,000 notes in use
// each, and none refused. The real time is mostly
// the server's; the machine is shared: interleave the repetitions and compare within one run.
//
//   bench_offline --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchLogin.h"
#include "bench/BenchServer.h"
#include "bench/BenchSqlitePeer.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/HttpChannel.h"
#include "service/ILoginService.h"
#include "service/RegistraClasesServicio.h"
#include "shipments/routines/THiloGrabaEnviosSC.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

constexpr int kShipments = 1000;

// Set up by main before any benchmark runs.
testsupport::VeldaServer* g_server = nullptr;
TfClientDataModule* g_client = nullptr;
sqlite3* g_db = nullptr;
int g_batch = 0;

// The next batch of offline shipments of the demo branch and customer, new delivery notes each
// time, in tbEnviosLocal.
MemTable& offlineBenchFill()
{
    MemTable& t = fcdmMantenimientos->tbEnviosLocal;
    if (t.isActive())
        t.close();
    DataModules::openLocal(t);
    const int first = ++g_batch * kShipments;
    for (int i = 0; i < kShipments; ++i) {
        t.append();
        t.setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        t.setValue(u"V_COD_AGE_ORI"_s, u"000001"_s);
        t.setValue(u"V_ALBARAN"_s, u"9%1"_s.arg(first + i, 9, 10, QChar(u'0')));
        t.setValue(u"D_FECHA"_s, core::DateTime::now());
        t.setValue(u"V_COD_AGE_DES"_s, u"000002"_s);
        t.setValue(u"V_COD_TIPO_SERV"_s, u"24"_s);
        t.setValue(u"V_COD_CLI"_s, u"00001"_s);
        t.setValue(u"V_NOM_ORI"_s, u"Cliente de demostración"_s);
        t.setValue(u"V_DIR_ORI"_s, u"Calle Mayor"_s);
        t.setValue(u"V_POB_ORI"_s, u"Fuentelsol"_s);
        t.setValue(u"V_CP_ORI"_s, u"28010"_s);
        t.setValue(u"V_NOM_DES"_s, u"Destinatario %1"_s.arg(i));
        t.setValue(u"V_DIR_DES"_s, u"Avenida del Parque"_s);
        t.setValue(u"V_POB_DES"_s, u"Valdemora"_s);
        t.setValue(u"V_CP_DES"_s, u"28100"_s);
        t.setValue(u"F_PESO_ORI"_s, 2.5 + i % 7);
        t.setValue(u"V_OBS"_s, u"Grabado sin conexión"_s);
        t.post();
    }
    return t;
}

// The upload of the table through the worker, as the client sends it.
void upload(MemTable& t)
{
    THiloGrabaEnviosSC hilo(*g_client->Message, takeSessionSnapshot());
    hilo.TablaEnvios = &t;
    hilo.start();
    hilo.wait();
    if (hilo.Estado.load() != THiloGrabaEnviosSC::Resultado::Grabado)
        throw std::runtime_error("the upload failed");
}

void BM_UploadThroughTheWorker(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MemTable& t = offlineBenchFill();
        state.ResumeTiming();
        upload(t);
    }
    state.SetItemsProcessed(state.iterations() * kShipments);
}
BENCHMARK(BM_UploadThroughTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// The offline table's fields that the stand-in's table stores, in the order of the peer's INSERT,
// which then binds the row id and version.
struct PeerColumns {
    QList<int> fields;
    QByteArray insert;
};

PeerColumns peerColumns(const MemTable& t)
{
    QSet<QString> stored;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(g_db, "SELECT upper(name) FROM pragma_table_info('ENVIOS')", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        stored.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))));
    sqlite3_finalize(info);
    PeerColumns out;
    QStringList names;
    QStringList marks;
    for (int f = 0; f < t.fieldCount(); ++f) {
        const QString name = t.field(f).name().toUpper();
        if (!t.field(f).isStored() || !stored.contains(name) || name == u"U_GUID" || name == u"RV_VERSION")
            continue;
        out.fields.append(f);
        names.append(name);
        marks.append(u"?"_s);
    }
    names << u"U_GUID"_s << u"RV_VERSION"_s;
    marks << u"?"_s << u"?"_s;
    out.insert = u"INSERT INTO ENVIOS (%1) VALUES (%2)"_s.arg(names.join(u", "_s), marks.join(u", "_s)).toUtf8();
    return out;
}

// The table's rows inserted by the peer in one transaction, under a new row version.
void peerInsert(const MemTable& t, const PeerColumns& columns)
{
    static qint64 version = 0;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(g_db, columns.insert.constData(), -1, &insert, nullptr);
    bench::peerExec(g_db, "BEGIN IMMEDIATE");
    ++version;
    const int guid = int(columns.fields.size()) + 1;
    for (int r = 0; r < t.recordCount(); ++r) {
        bench::bindFields(insert, t, r, columns.fields);
        const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithBraces).toUpper();
        sqlite3_bind_text(insert, guid, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, guid + 1, version);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(g_db));
        sqlite3_reset(insert);
    }
    bench::peerExec(g_db, "COMMIT");
    sqlite3_finalize(insert);
}

void BM_InsertIntoSqliteInOneTransaction(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MemTable& t = offlineBenchFill();
        const PeerColumns columns = peerColumns(t);
        state.ResumeTiming();
        peerInsert(t, columns);
    }
    state.SetItemsProcessed(state.iterations() * kShipments);
}
BENCHMARK(BM_InsertIntoSqliteInOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

// A session of a branch user, as the stand-in's velda_session gives it to the note triggers.
void peerSession(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_text(context, "1", 1, SQLITE_STATIC);
}

// The SQLite side's database: the stand-in's shipments' table, its indexes and the notes in use,
// with the stand-in's note triggers.
void offlineBenchCreateTables(const QString& serverFile)
{
    bench::peerExec(g_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    bench::copyStoredSchema(serverFile, g_db, {u"ENVIOS"_s, u"srv_albaranes"_s});
    sqlite3_create_function(g_db, "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &peerSession, nullptr, nullptr);
    bench::addNoteTriggers(g_db);
}

// A count of the peer's database.
qint64 peerCount(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_db, sql, -1, &st, nullptr);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// One upload and one peer transaction, each checked to store every shipment and its note in use,
// and the upload to refuse none.
void checkSameRowsStored(const QString& serverFile)
{
    const auto stored = [&](const char* sql) { return testsupport::storedBlob(serverFile, QString::fromLatin1(sql)).toLongLong(); };
    const char* shipments = "SELECT count(*) FROM ENVIOS";
    const char* notes = "SELECT count(*) FROM srv_albaranes";
    const char* refused = "SELECT count(*) FROM ENVIOS_NO_IMP";
    const qint64 shipmentsBefore = stored(shipments);
    const qint64 notesBefore = stored(notes);
    const qint64 refusedBefore = stored(refused);
    upload(offlineBenchFill());
    if (stored(shipments) - shipmentsBefore != kShipments || stored(notes) - notesBefore != kShipments || stored(refused) != refusedBefore)
        throw std::runtime_error("the upload did not store every shipment with its note");
    const qint64 peerShipments = peerCount(shipments);
    const qint64 peerNotes = peerCount(notes);
    MemTable& t = offlineBenchFill();
    peerInsert(t, peerColumns(t));
    if (peerCount(shipments) - peerShipments != kShipments || peerCount(notes) - peerNotes != kShipments)
        throw std::runtime_error("the peer did not store every shipment with its note");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.databaseFile = true;
    testsupport::VeldaServer server(options);
    g_server = &server;
    {
        testsupport::TempDir folder;
        DataModules modules;
        setDirectorioAplicacion(folder.path());
        remoting::HttpChannel& canal = *modules.client.canalHTTP;
        canal.setTargetUrl(server.binUrl());
        remoting::ServerLocator locator;
        locator.host = server.binUrl();
        canal.setServerLocators({locator});
        canal.setCurrentLocatorIndex(0);
        CanalPrincipal();
        bench::demoLogIn(modules.client);
        g_client = &modules.client;
        if (sqlite3_open(folder.file(u"bench.db"_s).toUtf8().constData(), &g_db) != SQLITE_OK)
            throw std::runtime_error("sqlite cannot open its file");
        offlineBenchCreateTables(server.databaseFile());
        checkSameRowsStored(server.databaseFile());
        benchmark::RunSpecifiedBenchmarks();
        sqlite3_close(g_db);
        g_db = nullptr;
        g_client = nullptr;
    }
    benchmark::Shutdown();
    g_server = nullptr;
    DesregistraClasesServicio();
    return 0;
}
