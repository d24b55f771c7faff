// The server's CPU for the courier assignment's scan of a parcel label in its window (the shipment
// looked up by charge branch and delivery note, then "PA_ASIGNA_REP_ENVIO" with its 16 inputs),
// against the demo server on loopback logged in as the demo branch user, from the server's CPU
// clock around each call, 500 scans. The labels are those of the assignable list: the demo's
// received shipment and 499 copies of it with its states, stored beside it before the window
// lists them, scanned in turn, so that no shipment gathers more states than a day's scans.
// Beside it, SQLite in-process running the same statements kept prepared on a copy of the
// server's database file taken before the first scan: the lookup's query on a connection of its
// own, where a view of the shipments holds the rows the branch user may read, and the procedure's
// own statements (its set line, refusal, check and writes, as procedures.tsv declares them) with
// the server's note triggers and the stamps of the rows they insert, one transaction a scan. The
// server and its peer take turns in one loop: the whole scan through the window, and each of its
// two calls alone, posted by libcurl on one kept connection as the window sent it. Before timing,
// the first shipment's scan and the peer's are checked to store the same rows and read the same
// shipment.
//   bench_scanserver --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchHttp.h"
#include "bench/BenchLogin.h"
#include "bench/BenchMain.h"
#include "bench/BenchPreparedProcedure.h"
#include "bench/BenchServer.h"
#include "bench/BenchSqlitePeer.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/assignment/ModeloInfAsigRep.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

testsupport::VeldaServer* g_scanServer = nullptr;
TfInfAsigRep* g_scanWindow = nullptr;

// A shipment of the assignable list: its label, key, the scan's two requests as the window sent
// them and the assignment's inputs read from its request.
struct ScannedShipment {
    QString label;
    QByteArray charge;
    QByteArray note;
    QByteArray lookup;
    QByteArray assignment;
    remoting::DataParameterArray inputs;
};
// Those the courier takes, scanned in turn so that none gathers more states than a day's scans.
std::vector<ScannedShipment> g_scanned;

void scanTheLabel(const ScannedShipment& shipment)
{
    distribucion::PaginaAsignacionRep& p = g_scanWindow->Asignacion();
    p.meEnvio->setText(shipment.label);
    p.AsignaEnvioLeido();
}

// The shipments in turn, from where the last run left them.
size_t g_nextScanned = 0;

const ScannedShipment& nextShipment()
{
    return g_scanned[g_nextScanned++ % g_scanned.size()];
}

// The demo user's session as the server's velda_session gives it.
bench::PeerSession scanSession()
{
    return {{"who", SesionActiva.TipoUsuario.toUtf8()},
            {"user", SesionActiva.CodUsuario.toUtf8()},
            {"branch", SesionActiva.CodAgencia.toUtf8()},
            {"centre", SesionActiva.CodCentroRegional.toUtf8()},
            {"customer", ""},
            {"department", ""}};
}

// The lookup as the server's fetch runs it on its read-only connection: every column of the
// shipments by charge branch and delivery note (the origin dropped by the search flag), from a
// view of the rows a branch user may read, each value read.
class PreparedScanLookup {
public:
    explicit PreparedScanLookup(const QString& file) : m_session(scanSession())
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("the lookup's peer cannot open the database");
        sqlite3_busy_timeout(m_db, 30000);
        sqlite3_create_function(m_db, "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &m_session, &bench::peerSessionValue, nullptr,
                                nullptr);
        QStringList columns, viewColumns;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info('ENVIOS')", -1, &info, nullptr);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString name = u'"' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))) + u'"';
            columns.append(name);
            viewColumns.append(u"r_."_s + name);
        }
        sqlite3_finalize(info);
        if (columns.isEmpty())
            throw std::runtime_error("the lookup's peer finds no shipments table");
        bench::peerExec(m_db, u"CREATE TEMP VIEW \"ENVIOS\" AS SELECT %1 FROM main.\"ENVIOS\" AS r_ WHERE (r_.\"V_COD_AGE_CARGO\" = "
                              "velda_session('branch') OR r_.\"V_COD_AGE_ORI\" = velda_session('branch') OR r_.\"V_COD_AGE_DES\" = "
                              "velda_session('branch'))"_s.arg(viewColumns.join(u", "))
                                  .toUtf8());
        const QByteArray sql = u"SELECT %1 FROM (SELECT * FROM (SELECT * FROM \"ENVIOS\" WHERE \"V_COD_AGE_CARGO\" IS ?1 AND \"V_ALBARAN\" IS ?2)"
                               " AS \"ENVIOS\" \n)"_s.arg(columns.join(u", "))
                                   .toUtf8();
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_query, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    PreparedScanLookup(const PreparedScanLookup&) = delete;
    PreparedScanLookup& operator=(const PreparedScanLookup&) = delete;
    ~PreparedScanLookup()
    {
        sqlite3_finalize(m_query);
        sqlite3_close(m_db);
    }

    // The rows of the shipment found, every value read; the named columns of the last as text.
    int lookUp(const ScannedShipment& shipment, const QStringList& keep = {}, QStringList* kept = nullptr)
    {
        sqlite3_bind_text(m_query, 1, shipment.charge.constData(), int(shipment.charge.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_query, 2, shipment.note.constData(), int(shipment.note.size()), SQLITE_STATIC);
        int rows = 0;
        int rc;
        while ((rc = sqlite3_step(m_query)) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(m_query); ++c) {
                switch (sqlite3_column_type(m_query, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(m_query, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(m_query, c)); break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(m_query, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(m_query, c));
                    break;
                default: break;
                }
            }
            if (kept) {
                kept->clear();
                for (const QString& name : keep)
                    for (int c = 0; c < sqlite3_column_count(m_query); ++c)
                        if (name == QString::fromUtf8(sqlite3_column_name(m_query, c)))
                            kept->append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_query, c))));
            }
        }
        sqlite3_reset(m_query);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return rows;
    }

private:
    bench::PeerSession m_session;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_query = nullptr;
};

// Both peers of a scan on one copy of the server's database.
struct ScanPeer {
    explicit ScanPeer(const QString& file)
        : lookup(file), assignment(file, bench::procedureText(u"PA_ASIGNA_REP_ENVIO"_s), scanSession(), bench::PreparedProcedure::Stamps::AsTheServer)
    {
    }
    void scan(const ScannedShipment& shipment)
    {
        if (lookup.lookUp(shipment) != 1)
            throw std::runtime_error("the peer's lookup did not find the shipment");
        assignment.save(shipment.inputs);
    }
    PreparedScanLookup lookup;
    bench::PreparedProcedure assignment;
};

std::unique_ptr<ScanPeer> g_scanPeer;

// The stored rows of the scanned shipment in the tables the scan writes, each column's value but
// for the stamps and the times the statements take from the clock, which give whether they are set.
QStringList scannedRows(const QString& file, const ScannedShipment& shipment)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the stored rows cannot be read");
    sqlite3_busy_timeout(db, 30000);
    QStringList rows;
    for (const char* table : {"ENVIOS", "ENV_ESTADOS", "ENV_TRAZ_DET_BUL"}) {
        const QByteArray sql = QByteArray("SELECT * FROM ") + table + " WHERE V_COD_AGE_CARGO = ?1 AND V_ALBARAN = ?2 ORDER BY rowid";
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &query, nullptr);
        sqlite3_bind_text(query, 1, shipment.charge.constData(), int(shipment.charge.size()), SQLITE_STATIC);
        sqlite3_bind_text(query, 2, shipment.note.constData(), int(shipment.note.size()), SQLITE_STATIC);
        while (sqlite3_step(query) == SQLITE_ROW) {
            QStringList cells{QString::fromLatin1(table)};
            for (int c = 0; c < sqlite3_column_count(query); ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(query, c));
                const bool own = name == u"U_GUID" || name.startsWith(u"RV_VERSION") || name.startsWith(u"D_FEC_HORA");
                cells.append(own ? u"%1=%2"_s.arg(name, sqlite3_column_type(query, c) == SQLITE_NULL ? u"null"_s : u"set"_s)
                                 : u"%1=%2:%3"_s.arg(name).arg(sqlite3_column_type(query, c))
                                       .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, c)))));
            }
            rows.append(cells.join(u' '));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return rows;
}

// Whether the assignment's reply is an assignment made with nothing to tell: option, error and
// information 0.
bool assignmentMade(const QByteArray& reply)
{
    remoting::BinMessage message;
    message.readReply(reply);
    int result = 0;
    std::optional<remoting::DataParameterArray> outputs;
    message.readInteger("Result"_L1, result);
    message.readArray("aOutputParameters"_L1, outputs);
    message.finishReading();
    return outputs && outputs->Count() == 3 && outputs->ItemAt(0)->Value.toInt() == 0 && outputs->ItemAt(1)->Value.toInt() == 0
        && outputs->ItemAt(2)->Value.toInt() == 0;
}

// The scan through the window and the peer's, in turns: the server's CPU around the window's
// scan (its two calls), the peer's the calling thread's around its own.
void BM_ScanServerBesidePeer(benchmark::State& state)
{
    double server = 0;
    double peer = 0;
    for (auto _ : state) {
        const ScannedShipment& shipment = nextShipment();
        const double serverBefore = bench::processCpuSeconds(g_scanServer->processId());
        scanTheLabel(shipment);
        server += bench::processCpuSeconds(g_scanServer->processId()) - serverBefore;
        const double peerBefore = bench::threadCpuSeconds();
        g_scanPeer->scan(shipment);
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["shipments"] = double(g_scanned.size());
    state.counters["server_cpu_us"] = benchmark::Counter(server * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ScanServerBesidePeer)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One of the scan's calls posted as the window sent it, beside its peer, in turns.
void scanCallBesidePeer(benchmark::State& state, bool assignment)
{
    // One kept connection, as the window's channel keeps one.
    bench::CurlPost post(g_scanServer->binUrl(), g_scanned.front().lookup);
    double server = 0;
    double peer = 0;
    for (auto _ : state) {
        const size_t k = g_nextScanned++ % g_scanned.size();
        post.setBody(assignment ? g_scanned[k].assignment : g_scanned[k].lookup);
        const double serverBefore = bench::processCpuSeconds(g_scanServer->processId());
        const bool posted = post.perform();
        server += bench::processCpuSeconds(g_scanServer->processId()) - serverBefore;
        if (!posted || (assignment && !assignmentMade(post.reply()))) {
            state.SkipWithError("the call failed");
            return;
        }
        const double peerBefore = bench::threadCpuSeconds();
        if (assignment)
            g_scanPeer->assignment.save(g_scanned[k].inputs);
        else if (g_scanPeer->lookup.lookUp(g_scanned[k]) != 1)
            throw std::runtime_error("the peer's lookup did not find the shipment");
        peer += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(server * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(peer * 1e6 / double(state.iterations()));
}

void BM_ScanLookupBesidePeer(benchmark::State& state)
{
    scanCallBesidePeer(state, false);
}
BENCHMARK(BM_ScanLookupBesidePeer)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScanAssignmentBesidePeer(benchmark::State& state)
{
    scanCallBesidePeer(state, true);
}
BENCHMARK(BM_ScanAssignmentBesidePeer)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One scan of a shipment through the window, its two requests captured at both data modules'
// channels; false when the courier does not take it or the window tells something of it.
bool captureScan(ScannedShipment& shipment)
{
    MessageBoxRecorder boxes;
    auto capture = std::make_shared<bench::CapturingChannel>(g_scanServer->binUrl());
    fcdmMantenimientos->rsMantenimientos.setChannel(capture);
    fcdmConsultas->rsConsultas.setChannel(capture);
    scanTheLabel(shipment);
    fcdmMantenimientos->rsMantenimientos.setChannel(CanalPrincipal());
    fcdmConsultas->rsConsultas.setChannel(CanalPrincipal());
    if (!boxes.boxes().isEmpty() || capture->requests.size() != 2 || !capture->requests.last().contains("PA_ASIGNA_REP_ENVIO") || !assignmentMade(capture->replies.last()))
        return false;
    shipment.lookup = capture->requests.first();
    shipment.assignment = capture->requests.last();
    remoting::BinMessage message;
    message.readRequest(shipment.assignment);
    QString command;
    std::optional<remoting::DataParameterArray> inputs;
    message.readUtf8String("aCommandName"_L1, command);
    message.readArray("aInputParameters"_L1, inputs);
    message.finishReading();
    if (command != u"PA_ASIGNA_REP_ENVIO" || !inputs || inputs->Count() != 16)
        throw std::runtime_error("the assignment's inputs were not read from its request");
    shipment.inputs = *inputs;
    return true;
}

// The server's file copied for the peer before any scan; one scan of each shipment of the
// assignable list captured, those the courier takes kept; the first's scan and the peer's checked
// to store the same rows and to find the same shipment, the peer's first scan of the others; then
// both warmed.
void prepareScanServer()
{
    const QString copy = bench::copyForPeer(g_scanServer->databaseFile());
    std::vector<ScannedShipment> listed;
    dataset::MemTable& list = g_scanWindow->Modelo().Asignable();
    for (list.first(); !list.eof(); list.next()) {
        const QString charge = list.value(u"V_COD_AGE_CARGO"_s).toString();
        const QString note = list.value(u"V_ALBARAN"_s).toString();
        listed.push_back({charge + note + u"001"_s + list.value(u"V_CP_DES"_s).toString().leftJustified(5, u'0'), charge.toUtf8(), note.toUtf8(),
                          {}, {}, {}});
    }
    for (ScannedShipment& shipment : listed) {
        const QStringList before = scannedRows(g_scanServer->databaseFile(), shipment);
        if (!captureScan(shipment))
            continue;
        if (g_scanned.empty()) {
            g_scanPeer = std::make_unique<ScanPeer>(copy);
            const QStringList fields{u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_CP_DES"_s, u"I_BUL"_s};
            QStringList found;
            if (g_scanPeer->lookup.lookUp(shipment, fields, &found) != 1)
                throw std::runtime_error("the peer's lookup did not find the shipment");
            QStringList shown;
            for (const QString& name : fields)
                shown.append(fcdmMantenimientos->tbConsEnvio.value(name).toString());
            if (found != shown)
                throw std::runtime_error("the peer found another shipment: " + found.join(u' ').toStdString() + " / " + shown.join(u' ').toStdString());
            g_scanPeer->assignment.save(shipment.inputs);
            const QStringList server = scannedRows(g_scanServer->databaseFile(), shipment);
            const QStringList sqlite = scannedRows(copy, shipment);
            if (server == before || server != sqlite)
                throw std::runtime_error("the peer stores other rows:\n" + server.join(u'\n').toStdString() + "\n/\n" + sqlite.join(u'\n').toStdString());
        } else {
            g_scanPeer->scan(shipment);
        }
        g_scanned.push_back(std::move(shipment));
    }
    if (g_scanned.empty())
        throw std::runtime_error("the courier takes no shipment of the assignable list");
    for (int i = 0; i < 20; ++i) {
        const ScannedShipment& shipment = nextShipment();
        scanTheLabel(shipment);
        g_scanPeer->scan(shipment);
    }
}

// The demo's shipment of one parcel received at the distribution centre, and how many copies of
// it, with its states, are stored beside it under delivery notes of their own (2000000001 on).
const QString kDemoShipment = u"0000000913"_s;
constexpr int kCopies = 499;

// The stored columns of a table, quoted, with the expressions that replace some of them.
QString columnsOf(const QString& file, const QString& table, const QHash<QString, QString>& replaced = {})
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const QByteArray sql = "SELECT name FROM pragma_table_info('" + table.toUtf8() + "')";
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &info, nullptr);
    QStringList columns;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        columns.append(replaced.value(name, u'"' + name + u'"'));
    }
    sqlite3_finalize(info);
    sqlite3_close(db);
    if (columns.isEmpty())
        throw std::runtime_error("the server's database lacks " + table.toStdString());
    return columns.join(u", ");
}

// The copies of the demo shipment and of its states, each row with a U_GUID of its own, written
// into the server's file beside it in one transaction before the window lists them.
void storeShipmentCopies(const QString& file)
{
    const QString guid = u"upper('{' || lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2)))"
                         " || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}')"_s;
    const QHash<QString, QString> replaced{{u"V_ALBARAN"_s, u"n.note"_s}, {u"U_GUID"_s, guid}};
    QString sql = u"BEGIN IMMEDIATE;"
                  "CREATE TEMP TABLE scan_n AS WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1)"
                  " SELECT printf('2%09d', i) AS note FROM k;"_s.arg(kCopies);
    for (const QString& table : {u"ENVIOS"_s, u"ENV_ESTADOS"_s})
        sql += u"INSERT INTO \"%1\" SELECT %2 FROM \"%1\" AS e, scan_n AS n WHERE e.V_COD_AGE_CARGO = '000001' AND e.V_ALBARAN = '%3';"_s.arg(
            table, columnsOf(file, table, replaced), kDemoShipment);
    sql += u"DROP TABLE scan_n; COMMIT;"_s;
    testsupport::storedExec(file, sql);
}

int scanServerBenchRun()
{
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.databaseFile = true;
    options.arguments = {u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    g_scanServer = &server;
    storeShipmentCopies(server.databaseFile());
    const auto done = qScopeGuard([] {
        g_scanPeer.reset();
        g_scanned.clear();
        g_scanWindow = nullptr;
        g_scanServer = nullptr;
    });
    testsupport::TempDir folder;
    DataModules modules;
    setDirectorioAplicacion(folder.path());
    modules.client.canalHTTP->setTargetUrl(server.binUrl());
    CanalPrincipal();
    bench::demoLogIn(modules.client);
    TfInfAsigRep window;
    window.setNomMenu(u"bbtnInfAsigRep"_s);
    window.Crea();
    window.show();
    g_scanWindow = &window;
    window.bbtnAplicarFiltroClick();
    if (!window.Modelo().Asignable().isActive())
        throw std::runtime_error("the assignable list was not fetched");
    window.Asignacion().beCodRep->setText(u"REP01"_s);
    prepareScanServer();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::windowsBenchMain(argc, argv, "bench_scanserver", scanServerBenchRun);
}
