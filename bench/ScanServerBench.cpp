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
#include "bench/BenchScanShipments.h"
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
#include "server/HttpDaemon.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
    // The server's replies to the requests when the window sent them.
    QByteArray lookupReply;
    QByteArray assignmentReply;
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

// The peer that pays the server's transport: in a process of its own, forked before timing, a
// minimal HTTP server over libmicrohttpd started with velda-server's flags, which for each request
// it knows (the scan's two calls of a shipment, as the window sent them) runs the in-process
// peer's statements on a copy of its own of the server's database and answers with the server's
// reply bytes to that request, captured when the window sent it.
class HttpScanPeer {
public:
    HttpScanPeer(const QString& file, const std::vector<ScannedShipment>& shipments)
    {
        for (size_t k = 0; k < shipments.size(); ++k) {
            m_work.insert(shipments[k].lookup, {&shipments[k], false});
            m_work.insert(shipments[k].assignment, {&shipments[k], true});
        }
        int port[2];
        int control[2];
        if (pipe(port) != 0 || pipe(control) != 0)
            throw std::runtime_error("the HTTP peer's pipes cannot be made");
        m_pid = fork();
        if (m_pid < 0)
            throw std::runtime_error("the HTTP peer cannot be forked");
        if (m_pid == 0) {
            close(port[0]);
            close(control[1]);
            _exit(serve(file, port[1], control[0]));
        }
        close(port[1]);
        close(control[0]);
        m_control = control[1];
        quint16 bound = 0;
        const bool started = read(port[0], &bound, sizeof bound) == sizeof bound && bound != 0;
        close(port[0]);
        if (!started)
            throw std::runtime_error("the HTTP peer did not start");
        m_url = u"http://127.0.0.1:%1/bin"_s.arg(bound);
    }
    HttpScanPeer(const HttpScanPeer&) = delete;
    HttpScanPeer& operator=(const HttpScanPeer&) = delete;
    // Its control pipe closed, the peer stops its daemon and ends.
    ~HttpScanPeer()
    {
        close(m_control);
        waitpid(m_pid, nullptr, 0);
    }

    qint64 processId() const { return m_pid; }
    const QString& url() const { return m_url; }

private:
    struct Work {
        const ScannedShipment* shipment;
        bool assignment;
    };

    // In the child: the daemon served until the control pipe closes; its exit status.
    int serve(const QString& file, int port, int control)
    {
        try {
            m_peer = std::make_unique<ScanPeer>(file);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            MHD_Daemon* daemon = MHD_start_daemon(server::kHttpDaemonFlags, 0, nullptr, nullptr, &HttpScanPeer::access, this,
                                                  MHD_OPTION_SOCK_ADDR, &address,
                                                  MHD_OPTION_NOTIFY_COMPLETED, &HttpScanPeer::completed, this,
                                                  MHD_OPTION_CONNECTION_TIMEOUT, server::kHttpConnectionTimeoutSeconds,
                                                  MHD_OPTION_END);
            const MHD_DaemonInfo* info = daemon ? MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT) : nullptr;
            const quint16 bound = info ? info->port : 0;
            if (write(port, &bound, sizeof bound) != sizeof bound || !daemon)
                return 1;
            close(port);
            char byte;
            while (read(control, &byte, 1) < 0 && errno == EINTR) {
            }
            MHD_stop_daemon(daemon);
            m_peer.reset();
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the HTTP peer: %s\n", e.what());
            return 1;
        }
    }

    // The body read, then the work of the request it is, answered.
    static MHD_Result access(void* cls, MHD_Connection* connection, const char*, const char*, const char*, const char* upload,
                             size_t* uploadSize, void** state)
    {
        auto* body = static_cast<QByteArray*>(*state);
        if (!body) {
            *state = new QByteArray;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            body->append(upload, qsizetype(*uploadSize));
            *uploadSize = 0;
            return MHD_YES;
        }
        auto* self = static_cast<HttpScanPeer*>(cls);
        const auto work = self->m_work.constFind(*body);
        const QByteArray* reply = nullptr;
        if (work != self->m_work.cend()) {
            try {
                if (work->assignment) {
                    self->m_peer->assignment.save(work->shipment->inputs);
                    reply = &work->shipment->assignmentReply;
                } else if (self->m_peer->lookup.lookUp(*work->shipment) == 1) {
                    reply = &work->shipment->lookupReply;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "the HTTP peer: %s\n", e.what());
            }
        }
        static const char kUnknown[] = "Unknown request\n";
        MHD_Response* response =
            reply ? MHD_create_response_from_buffer(size_t(reply->size()), const_cast<char*>(reply->constData()), MHD_RESPMEM_PERSISTENT)
                  : MHD_create_response_from_buffer(sizeof kUnknown - 1, const_cast<char*>(kUnknown), MHD_RESPMEM_PERSISTENT);
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply ? "application/cbor" : "text/plain; charset=utf-8");
        const MHD_Result result = MHD_queue_response(connection, reply ? MHD_HTTP_OK : MHD_HTTP_BAD_REQUEST, response);
        MHD_destroy_response(response);
        return result;
    }

    static void completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
    {
        delete static_cast<QByteArray*>(*state);
        *state = nullptr;
    }

    QHash<QByteArray, Work> m_work;
    std::unique_ptr<ScanPeer> m_peer;
    pid_t m_pid = -1;
    int m_control = -1;
    QString m_url;
};

std::unique_ptr<HttpScanPeer> g_httpPeer;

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

// The scan's two calls posted as the window sent them, to the server and to the HTTP peer, each
// on one kept connection, in turns: each side's process CPU around its own two posts.
void BM_ScanServerBesideHttpPeer(benchmark::State& state)
{
    bench::CurlPost server(g_scanServer->binUrl(), g_scanned.front().lookup);
    bench::CurlPost peer(g_httpPeer->url(), g_scanned.front().lookup);
    const auto scan = [](bench::CurlPost& post, const ScannedShipment& shipment) {
        post.setBody(shipment.lookup);
        if (!post.perform())
            return false;
        post.setBody(shipment.assignment);
        return post.perform();
    };
    double serverCpu = 0;
    double peerCpu = 0;
    for (auto _ : state) {
        const ScannedShipment& shipment = nextShipment();
        const double serverBefore = bench::processCpuSeconds(g_scanServer->processId());
        const bool served = scan(server, shipment);
        serverCpu += bench::processCpuSeconds(g_scanServer->processId()) - serverBefore;
        const double peerBefore = bench::processCpuSeconds(g_httpPeer->processId());
        const bool answered = scan(peer, shipment);
        peerCpu += bench::processCpuSeconds(g_httpPeer->processId()) - peerBefore;
        if (!served || !assignmentMade(server.reply()) || !answered || peer.reply() != shipment.assignmentReply) {
            state.SkipWithError("a scan's call failed");
            return;
        }
    }
    state.counters["server_cpu_us"] = benchmark::Counter(serverCpu * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(peerCpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ScanServerBesideHttpPeer)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A copy of the server's file before any scan, where the demo shipment is as yet unassigned.
QString g_unscannedDay;

// The day's shipments as the growth benchmark last stored them: how many, and the labels of those
// it stored, which no other benchmark scans, with the next of them to scan.
int g_dayShipments = 0;
std::vector<bench::ScanLabel> g_dayLabels;
size_t g_nextDayLabel = 0;

// Copies stored until the day holds shipments, the assignable list fetched again; the labels of
// the copies just stored kept.
void growTheDay(int shipments)
{
    if (shipments <= g_dayShipments)
        return;
    bench::storeScanShipmentCopies(g_scanServer->databaseFile(), g_dayShipments, shipments - 1, g_unscannedDay);
    const QByteArray first = QByteArray::number(2000000000 + g_dayShipments);
    g_dayShipments = shipments;
    g_scanWindow->bbtnAplicarFiltroClick();
    g_dayLabels.clear();
    g_nextDayLabel = 0;
    for (bench::ScanLabel& label : bench::scanLabelsOf(g_scanWindow->Modelo().Asignable()))
        if (label.note >= first)
            g_dayLabels.push_back(std::move(label));
    if (g_dayLabels.size() < size_t(shipments / 2))
        throw std::runtime_error("the assignable list lacks the day's new shipments: " + std::to_string(g_dayLabels.size()));
}

// The server's CPU for a scan through the window with 1,000 and with 10,000 shipments of the day,
// each scan of a shipment no one scanned before.
void BM_ScanServerByDay(benchmark::State& state)
{
    growTheDay(int(state.range(0)));
    double server = 0;
    for (auto _ : state) {
        if (g_nextDayLabel >= g_dayLabels.size()) {
            state.SkipWithError("the day's new shipments ran out");
            return;
        }
        const bench::ScanLabel& label = g_dayLabels[g_nextDayLabel++];
        const double serverBefore = bench::processCpuSeconds(g_scanServer->processId());
        distribucion::PaginaAsignacionRep& p = g_scanWindow->Asignacion();
        p.meEnvio->setText(label.label);
        p.AsignaEnvioLeido();
        server += bench::processCpuSeconds(g_scanServer->processId()) - serverBefore;
    }
    state.counters["shipments"] = double(g_dayShipments);
    state.counters["server_cpu_us"] = benchmark::Counter(server * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ScanServerByDay)->Arg(1000)->Arg(10000)->Iterations(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
    shipment.lookupReply = capture->replies.first();
    shipment.assignmentReply = capture->replies.last();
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
    const QString httpCopy = copy + u".http"_s;
    QFile::remove(httpCopy);
    if (!QFile::copy(copy, httpCopy))
        throw std::runtime_error("the database cannot be copied for the HTTP peer");
    std::vector<ScannedShipment> listed;
    for (const bench::ScanLabel& label : bench::scanLabelsOf(g_scanWindow->Modelo().Asignable()))
        listed.push_back({label.label, label.charge, label.note, {}, {}, {}, {}, {}});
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
    // The HTTP peer's first scan checked to store the rows the server's stored and to answer its
    // bytes, its first scan of the others then.
    g_httpPeer = std::make_unique<HttpScanPeer>(httpCopy, g_scanned);
    bench::CurlPost post(g_httpPeer->url(), g_scanned.front().lookup);
    for (const ScannedShipment& shipment : g_scanned) {
        const QStringList before = scannedRows(httpCopy, shipment);
        const std::pair<const QByteArray*, const QByteArray*> calls[] = {{&shipment.lookup, &shipment.lookupReply},
                                                                          {&shipment.assignment, &shipment.assignmentReply}};
        for (const auto& [request, reply] : calls) {
            post.setBody(*request);
            if (!post.perform() || post.reply() != *reply)
                throw std::runtime_error("the HTTP peer answered other bytes than the server");
        }
        if (&shipment == &g_scanned.front()) {
            const QStringList stored = scannedRows(httpCopy, shipment);
            if (stored == before || stored != scannedRows(g_scanServer->databaseFile(), shipment))
                throw std::runtime_error("the HTTP peer stores other rows than the server");
        }
    }
    for (int i = 0; i < 20; ++i) {
        const ScannedShipment& shipment = nextShipment();
        scanTheLabel(shipment);
        g_scanPeer->scan(shipment);
    }
}

// How many copies of the demo's received shipment, with its states, are stored beside it under
// delivery notes of their own.
constexpr int kCopies = 499;

int scanServerBenchRun()
{
    testsupport::VeldaServer::Options options = bench::serverOptions(true);
    options.databaseFile = true;
    options.arguments = {u"--demo-lookups"_s};
    testsupport::VeldaServer server(options);
    g_scanServer = &server;
    bench::storeScanShipmentCopies(server.databaseFile(), 1, kCopies);
    g_dayShipments = kCopies + 1;
    g_unscannedDay = bench::copyForPeer(server.databaseFile()) + u".day"_s;
    QFile::remove(g_unscannedDay);
    if (!QFile::rename(g_unscannedDay.chopped(4), g_unscannedDay))
        throw std::runtime_error("the unscanned day cannot be kept");
    const auto done = qScopeGuard([] {
        g_httpPeer.reset();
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
