// The stand-in server's CPU for one new shipment saved by "PA_GRABA_ENVIO" (a delivery note of its
// own: the next of the branch) as the branch's stored shipments grow from 10,000 to 100,000 and
// 1,000,000: a flat line says that the save does not read every shipment of the branch. The rows
// are written into the server's database file beside it before the runs; the server's CPU per save
// comes from its CPU clock. Beside it, SQLite in-process running the procedure's own statements (its
// refusal, its check and its writes, as procedures.tsv declares them) kept prepared on the same
// file through the server's note triggers, one transaction a save, and that peer again stamping
// the rows it inserts by the server's own statements (U_GUID and row version, server/RowStamps.h);
// the server's save and the stamping peer's taking turns in one loop, the peer on a copy of the
// file; and 16 clients saving new shipments at once, beside 16 threads of that SQLite peer, each
// with its connection. The machine is shared: compare within one run,
//   bench_insertsave --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchServer.h"
#include "bench/BenchSession.h"
#include "bench/BenchSqlitePeer.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/DataParameterArray.h"
#include "server/RowStamps.h"
#include "service/IMantenimientosService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/StoredImage.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A server whose branch 000001 holds the shipments, and a session of its user on it.
struct StoredBranch {
    explicit StoredBranch(int shipments)
        : server([] {
              testsupport::VeldaServer::Options options = bench::serverOptions(false);
              options.databaseFile = true;
              options.seed = u"row\tAGENCIAS\tV_COD=000001\tV_COD_CR=CR0001\nrow\tAGENCIAS\tV_COD=000002\tV_COD_CR=CR0001\n"
                             "login\tb\tkind=user\tcod=BENCH\tpass=x\tage=000001\ttipo=1\n"_s;
              options.arguments = {u"--threads"_s, u"16"_s};
              return options;
          }())
    {
        testsupport::storedExec(server.databaseFile(), testsupport::manyShipmentsSql(shipments, QDate::currentDate()));
    }

    // A session of the branch's user, saving as the shipment form saves.
    struct Client : bench::SavingSession {
        explicit Client(const testsupport::VeldaServer& server) : SavingSession(server.binUrl(), u"BENCH"_s, u"x"_s) {}
    };

    testsupport::VeldaServer server;
    Client client{server};
};

std::map<int, std::unique_ptr<StoredBranch>> g_branches;

StoredBranch& branchWith(int shipments)
{
    std::unique_ptr<StoredBranch>& branch = g_branches[shipments];
    if (!branch)
        branch = std::make_unique<StoredBranch>(shipments);
    return *branch;
}

// A new shipment of one parcel from 000001 to 000002, its note left to the server: every input of
// the parameter file in order, null but for these.
remoting::DataParameterArray newShipment()
{
    const QHash<QString, core::Variant> values = {
        {u"vCodAgeCargo"_s, u"000001"_s}, {u"vCodAgeOri"_s, u"000001"_s}, {u"vAlbaran"_s, QString()},  {u"vCodAgeDes"_s, u"000002"_s},
        {u"vCPOri"_s, u"28001"_s},        {u"vCPDes"_s, u"28002"_s},      {u"iDoc"_s, 0},               {u"iPaq"_s, 1},
        {u"bInsert"_s, true},             {u"bProvisional"_s, false},     {u"bRetorno"_s, false},       {u"vCodTipoServ"_s, u"24"_s},
        {u"vCodUsuGraba"_s, u"BENCH"_s},  {u"vObs"_s, u"Alta de prueba"_s}};
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/pa_graba_envio.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the shipment save's parameter file is missing");
    remoting::DataParameterArray inputs;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.value(0) != "in")
            continue;
        remoting::DataParameter& p = inputs.AddNew();
        p.Name = QString::fromLatin1(cells.value(1));
        p.Value = values.value(p.Name, core::Variant::null());
    }
    return inputs;
}

void BM_InsertSaveServerCpu(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    const remoting::DataParameterArray inputs = newShipment();
    std::optional<remoting::DataParameterArray> outputs;
    const double cpuAtStart = bench::processCpuSeconds(branch.server.processId());
    for (auto _ : state) {
        branch.client.service->ExecuteCommandEx(u"PA_GRABA_ENVIO"_s, inputs, outputs);
        if (!outputs || outputs->Count() == 0 || outputs->ItemAt(0)->Value.toInt() != 0) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    const double cpu = bench::processCpuSeconds(branch.server.processId()) - cpuAtStart;
    state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_InsertSaveServerCpu)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A procedure's statements as procedures.tsv declares them, each joined from its indented lines:
// its refusal and check, then the statements of its transaction in order.
struct ProcedureText {
    QByteArray refuse;
    QByteArray check;
    QList<QByteArray> statements;
};

ProcedureText procedureText(const QString& name)
{
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/procedures.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the procedure declarations are missing");
    QList<std::pair<QByteArray, QByteArray>> items; // kind, text
    bool inside = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("procedure\t")) {
            inside = line.mid(10) == name.toLatin1();
            continue;
        }
        if (!inside || line.isEmpty() || line.startsWith('#'))
            continue;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !items.isEmpty()) {
            items.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        items.append({line.left(tab), tab < 0 ? QByteArray() : line.mid(tab + 1)});
    }
    ProcedureText out;
    for (const auto& [kind, text] : std::as_const(items)) {
        if (kind == "refuse")
            out.refuse = text;
        else if (kind == "check")
            out.check = text;
        else if (kind == "sql" || kind == "read")
            out.statements.append(text);
        else if (kind == "set")
            throw std::runtime_error("the peer runs no set lines");
    }
    if (out.statements.isEmpty())
        throw std::runtime_error("the procedure has no statements");
    return out;
}

// The bench session's values, as the server's velda_session gives them to a branch user.
void benchSession(sqlite3_context* context, int, sqlite3_value** values)
{
    static const std::map<QByteArray, QByteArray> session = {
        {"who", "1"}, {"user", "BENCH"}, {"branch", "000001"}, {"centre", "CR0001"}, {"customer", ""}, {"department", ""}};
    const auto it = session.find(QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(values[0]))));
    if (it == session.end())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, it->second.constData(), int(it->second.size()), SQLITE_STATIC);
}

// SQLite in-process saving as the procedure does: its statements compiled once on a connection
// of its own to the server's database file, with the server's note triggers, their inputs bound
// by name for each save. With stamps, the rows each statement inserts into a stored table get a
// U_GUID and the save's row version by the server's own statements, as the server stamps them.
class PreparedSave {
public:
    enum class Stamps { No, AsTheServer };

    PreparedSave(const QString& file, const ProcedureText& text, Stamps stamps = Stamps::No)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("the peer cannot open the database");
        // As the server's writers: waiting for the write lock, WAL without a sync at each commit.
        sqlite3_busy_timeout(m_db, 30000);
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_create_function(m_db, "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &benchSession, nullptr, nullptr);
        // The server's writers note each new delivery note among the notes in use.
        bench::addNoteTriggers(m_db);
        m_refuse = prepare(text.refuse);
        m_check = prepare(text.check);
        m_begin = prepare("BEGIN IMMEDIATE");
        // The tables a statement inserts into, its triggers' included, as the server notes them.
        sqlite3_set_authorizer(m_db, &PreparedSave::noteInsert, this);
        for (const QByteArray& sql : text.statements) {
            m_inserting.clear();
            m_statements.push_back(prepare(sql));
            std::vector<Stamp>& stampsOf = m_stamps[m_statements.back()];
            for (const QByteArray& table : std::as_const(m_inserting))
                if (stamps == Stamps::AsTheServer)
                    if (const QByteArray version = versionColumn(table); !version.isEmpty())
                        stampsOf.push_back({prepare(server::lastRowIdSql(quoted(table)).toUtf8()),
                                            prepare(server::stampSql(quoted(table), quoted(version)).toUtf8())});
        }
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        m_nextVersion = prepare(server::nextVersionSql().toUtf8());
        m_commit = prepare("COMMIT");
    }
    PreparedSave(const PreparedSave&) = delete;
    PreparedSave& operator=(const PreparedSave&) = delete;
    ~PreparedSave()
    {
        for (sqlite3_stmt* s : m_all)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    void save(const remoting::DataParameterArray& inputs)
    {
        bindAndStep(m_refuse, inputs);
        if (sqlite3_column_type(m_refuse, 0) == SQLITE_TEXT)
            throw std::runtime_error("the peer's save was refused");
        sqlite3_reset(m_refuse);
        bindAndStep(m_check, inputs);
        if (sqlite3_column_int(m_check, 0) != 0)
            throw std::runtime_error("the peer's save failed its check");
        sqlite3_reset(m_check);
        run(m_begin);
        qint64 version = 0;
        for (sqlite3_stmt* s : m_statements) {
            std::vector<Stamp>& stamps = m_stamps[s];
            for (Stamp& stamp : stamps) {
                sqlite3_step(stamp.lastRowId);
                stamp.rowId = sqlite3_column_int64(stamp.lastRowId, 0);
                sqlite3_reset(stamp.lastRowId);
            }
            const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
            bindAndStep(s, inputs);
            while (sqlite3_step(s) == SQLITE_ROW) {
            }
            sqlite3_reset(s);
            if (stamps.empty() || sqlite3_total_changes64(m_db) == changesBefore)
                continue;
            if (version == 0) {
                sqlite3_step(m_nextVersion);
                version = sqlite3_column_int64(m_nextVersion, 0);
                sqlite3_reset(m_nextVersion);
            }
            for (const Stamp& stamp : stamps) {
                sqlite3_bind_int64(stamp.stamp, 1, version);
                sqlite3_bind_int64(stamp.stamp, 2, stamp.rowId);
                run(stamp.stamp);
            }
        }
        run(m_commit);
    }

    // Whether the table's last row has a U_GUID and the last row version handed out.
    bool lastRowStamped(const QByteArray& table)
    {
        const QByteArray sql = "SELECT U_GUID IS NOT NULL AND " + quoted(versionColumn(table)).toUtf8()
            + " = (SELECT value FROM srv_meta WHERE name = 'version') FROM " + quoted(table).toUtf8() + " ORDER BY rowid DESC LIMIT 1";
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &query, nullptr);
        const bool stamped = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == 1;
        sqlite3_finalize(query);
        return stamped;
    }

private:
    struct Stamp {
        sqlite3_stmt* lastRowId = nullptr;
        sqlite3_stmt* stamp = nullptr;
        qint64 rowId = 0;
    };

    static int noteInsert(void* self, int action, const char* table, const char*, const char*, const char*)
    {
        if (action == SQLITE_INSERT && table)
            static_cast<PreparedSave*>(self)->m_inserting.insert(QByteArray(table));
        return SQLITE_OK;
    }

    static QString quoted(const QByteArray& name) { return u'"' + QString::fromUtf8(name) + u'"'; }

    // The row-version column of a stored table of the catalogue (each has U_GUID and one), none
    // for the server's own tables.
    QByteArray versionColumn(const QByteArray& table)
    {
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr);
        sqlite3_bind_text(info, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        bool guid = false;
        QByteArray version;
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
            guid = guid || name == "U_GUID";
            if (name.startsWith("RV_VERSION"))
                version = name;
        }
        sqlite3_finalize(info);
        return guid ? version : QByteArray();
    }

    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_all.push_back(s);
        return s;
    }

    void run(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    // Binds every named input and takes the first step; a failed step is an error. As the
    // server does, each parameter's input is found by its name once, the first time.
    void bindAndStep(sqlite3_stmt* s, const remoting::DataParameterArray& inputs)
    {
        std::vector<int>& plan = m_plans[s];
        if (plan.empty()) {
            for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
                const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(s, i) + 1);
                int source = -1;
                for (int k = 0; k < inputs.Count(); ++k)
                    if (inputs.ItemAt(k)->Name == name)
                        source = k;
                plan.push_back(source);
            }
        }
        for (int i = 1; i <= int(plan.size()); ++i) {
            const int source = plan[size_t(i - 1)];
            const core::Variant& value = source < 0 ? m_null : inputs.ItemAt(source)->Value;
            switch (value.kind()) {
            case core::VariantKind::Boolean: sqlite3_bind_int(s, i, value.toBool() ? 1 : 0); break;
            case core::VariantKind::Integer:
            case core::VariantKind::Int64: sqlite3_bind_int64(s, i, value.toInt64()); break;
            case core::VariantKind::Double:
            case core::VariantKind::DateTime: sqlite3_bind_double(s, i, value.toDouble()); break;
            case core::VariantKind::String: {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(s, i); break;
            }
        }
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const std::string error = sqlite3_errmsg(m_db);
            sqlite3_reset(s);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw std::runtime_error(error);
        }
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_refuse = nullptr;
    sqlite3_stmt* m_check = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::vector<sqlite3_stmt*> m_all;
    // Per statement, the input of each parameter in order (-1: none, bound null).
    std::map<sqlite3_stmt*, std::vector<int>> m_plans;
    // Per statement, the stamps of the stored tables it inserts into.
    std::map<sqlite3_stmt*, std::vector<Stamp>> m_stamps;
    QSet<QByteArray> m_inserting;
    sqlite3_stmt* m_nextVersion = nullptr;
    const core::Variant m_null = core::Variant::null();
};

void BM_InsertSaveSqlitePrepared(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    const remoting::DataParameterArray inputs = newShipment();
    PreparedSave peer(branch.server.databaseFile(), procedureText(u"PA_GRABA_ENVIO"_s));
    for (auto _ : state)
        peer.save(inputs);
}
BENCHMARK(BM_InsertSaveSqlitePrepared)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same, with the rows it inserts stamped by the server's statements: the same rows stored.
void BM_InsertSaveSqlitePreparedStamped(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    const remoting::DataParameterArray inputs = newShipment();
    PreparedSave peer(branch.server.databaseFile(), procedureText(u"PA_GRABA_ENVIO"_s), PreparedSave::Stamps::AsTheServer);
    for (auto _ : state)
        peer.save(inputs);
    if (!peer.lastRowStamped("ENVIOS") || !peer.lastRowStamped("ENV_AVISOS"))
        state.SkipWithError("the peer's rows were not stamped");
}
BENCHMARK(BM_InsertSaveSqlitePreparedStamped)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The server's save and the stamping peer's taking turns, one each an iteration, so that both
// meet the machine as it is at that moment. The peer saves into a copy of the branch's database
// taken before the first run, so neither's writes empty the other's page cache. Server CPU from
// its CPU clock around each call, the peer's from the calling thread's around each save.
void BM_InsertSaveBesidePeer(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    static QString copy;
    if (copy.isEmpty())
        copy = bench::copyForPeer(branch.server.databaseFile());
    const remoting::DataParameterArray inputs = newShipment();
    PreparedSave peer(copy, procedureText(u"PA_GRABA_ENVIO"_s), PreparedSave::Stamps::AsTheServer);
    std::optional<remoting::DataParameterArray> outputs;
    double server = 0;
    double sqlite = 0;
    for (auto _ : state) {
        const double serverBefore = bench::processCpuSeconds(branch.server.processId());
        branch.client.service->ExecuteCommandEx(u"PA_GRABA_ENVIO"_s, inputs, outputs);
        server += bench::processCpuSeconds(branch.server.processId()) - serverBefore;
        if (!outputs || outputs->Count() == 0 || outputs->ItemAt(0)->Value.toInt() != 0) {
            state.SkipWithError("the save was refused");
            break;
        }
        const double peerBefore = bench::threadCpuSeconds();
        peer.save(inputs);
        sqlite += bench::threadCpuSeconds() - peerBefore;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(server * 1e6 / double(state.iterations()));
    state.counters["peer_cpu_us"] = benchmark::Counter(sqlite * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_InsertSaveBesidePeer)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Clients of the 10,000-shipment branch, each with its own channel, message and session.
std::mutex g_clientsMutex;
std::vector<std::unique_ptr<StoredBranch::Client>> g_clients;

StoredBranch::Client& clientOf(StoredBranch& branch, int thread)
{
    std::lock_guard lock(g_clientsMutex);
    while (int(g_clients.size()) <= thread)
        g_clients.push_back(std::make_unique<StoredBranch::Client>(branch.server));
    return *g_clients[size_t(thread)];
}

// Started by main: the server ends with the thread that starts it, and a benchmark's threads end.
constexpr int concurrentBranch = 10000;
double g_cpuAtStart = 0;
std::chrono::steady_clock::time_point g_wallAtStart;
std::atomic<int> g_threadsDone{0};

// Every client saves a few times at once before the runs, so that each of the server's threads
// has opened its connections and the runs time saves alone.
void warmUp(StoredBranch& branch)
{
    const remoting::DataParameterArray inputs = newShipment();
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        clientOf(branch, t);
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&branch, &inputs, t] {
            std::optional<remoting::DataParameterArray> outputs;
            for (int i = 0; i < 3; ++i)
                clientOf(branch, t).service->ExecuteCommandEx(u"PA_GRABA_ENVIO"_s, inputs, outputs);
        });
    for (std::thread& thread : threads)
        thread.join();
}

void BM_ConcurrentInsertSaves(benchmark::State& state)
{
    StoredBranch& branch = *g_branches.at(concurrentBranch);
    StoredBranch::Client& client = clientOf(branch, state.thread_index());
    const remoting::DataParameterArray inputs = newShipment();
    std::optional<remoting::DataParameterArray> outputs;
    // Set before the threads start together at the loop.
    if (state.thread_index() == 0) {
        g_threadsDone = 0;
        g_cpuAtStart = bench::processCpuSeconds(branch.server.processId());
        g_wallAtStart = std::chrono::steady_clock::now();
    }
    for (auto _ : state) {
        client.service->ExecuteCommandEx(u"PA_GRABA_ENVIO"_s, inputs, outputs);
        if (!outputs || outputs->Count() == 0 || outputs->ItemAt(0)->Value.toInt() != 0) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    ++g_threadsDone;
    if (state.thread_index() == 0) {
        while (g_threadsDone.load() < state.threads())
            std::this_thread::yield();
        const double cpu = bench::processCpuSeconds(branch.server.processId()) - g_cpuAtStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_wallAtStart).count();
        state.counters["server_cores"] = benchmark::Counter(wall > 0 ? cpu / wall : 0);
        state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations() * state.threads()));
    }
}
BENCHMARK(BM_ConcurrentInsertSaves)->Iterations(50)->Threads(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ConcurrentInsertSavesSqlite(benchmark::State& state)
{
    StoredBranch& branch = *g_branches.at(concurrentBranch);
    const remoting::DataParameterArray inputs = newShipment();
    PreparedSave peer(branch.server.databaseFile(), procedureText(u"PA_GRABA_ENVIO"_s));
    for (auto _ : state)
        peer.save(inputs);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConcurrentInsertSavesSqlite)->Iterations(50)->Threads(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 1;
    try {
        warmUp(branchWith(concurrentBranch));
        benchmark::RunSpecifiedBenchmarks();
        rc = 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_insertsave: %s\n", e.what());
    }
    g_clients.clear();
    g_branches.clear();
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return rc;
}
