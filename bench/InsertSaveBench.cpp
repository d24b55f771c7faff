// The stand-in server's CPU for one new shipment saved by "PA_GRABA_ENVIO" (a delivery note of its
// own: the next of the branch) as the branch's stored shipments grow from 10,000 to 100,000 and
// 1,000,000: a flat line says that the save does not read every shipment of the branch. The rows
// are written into the server's database file beside it before the runs; the server's CPU per save
// comes from its CPU clock. Beside it, SQLite in-process running the procedure's own statements (its
// refusal, its check and its writes, as procedures.tsv declares them) kept prepared on the same
// file through the server's note triggers, one transaction a save (checked before timing to store
// the same rows as one server save, table by table), and that peer again stamping
// the rows it inserts by the server's own statements (U_GUID and row version, server/RowStamps.h);
// the server's save and the stamping peer's taking turns in one loop, the peer on a copy of the
// file; and 16 clients saving new shipments at once, beside 16 threads of that SQLite peer, each
// with its connection. The machine is shared: compare within one run,
//   bench_insertsave --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchServer.h"
#include "bench/BenchSession.h"
#include "bench/BenchPreparedProcedure.h"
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
                             "login\tb\tkind=user\tcod=BENCH\tpass=x\tage=000001\ttipo=1\n"
                             // The shipment form's right, under which the save writes.
                             "right\tb\tmenu=bbtnEnviosAge\ttipo=LE\n"_s;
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

// The bench session's values, as the server's velda_session gives them to a branch user.
const bench::PeerSession& benchSession()
{
    static const bench::PeerSession session = {
        {"who", "1"}, {"user", "BENCH"}, {"branch", "000001"}, {"centre", "CR0001"}, {"customer", ""}, {"department", ""}};
    return session;
}

void BM_InsertSaveSqlitePrepared(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    const remoting::DataParameterArray inputs = newShipment();
    bench::PreparedProcedure peer(branch.server.databaseFile(), bench::procedureText(u"PA_GRABA_ENVIO"_s), benchSession());
    for (auto _ : state)
        peer.save(inputs);
}
BENCHMARK(BM_InsertSaveSqlitePrepared)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same, with the rows it inserts stamped by the server's statements: the same rows stored.
void BM_InsertSaveSqlitePreparedStamped(benchmark::State& state)
{
    StoredBranch& branch = branchWith(int(state.range(0)));
    const remoting::DataParameterArray inputs = newShipment();
    bench::PreparedProcedure peer(branch.server.databaseFile(), bench::procedureText(u"PA_GRABA_ENVIO"_s), benchSession(),
                                 bench::PreparedProcedure::Stamps::AsTheServer);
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
    bench::PreparedProcedure peer(copy, bench::procedureText(u"PA_GRABA_ENVIO"_s), benchSession(), bench::PreparedProcedure::Stamps::AsTheServer);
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

// One server save and one peer save, checked to add the same rows to every table the procedure
// writes, one shipment among them.
void checkSameRowsStored(StoredBranch& branch)
{
    const QStringList tables{u"ENVIOS"_s, u"ENV_AVISOS"_s, u"ENV_REF"_s, u"ENV_DATOS_ADICIONALES"_s, u"ENV_ESTADOS"_s, u"ENV_ALB_DEV"_s,
                             u"srv_albaranes"_s};
    const auto counts = [&] {
        QList<qint64> out;
        for (const QString& table : tables)
            out.append(testsupport::storedBlob(branch.server.databaseFile(), u"SELECT count(*) FROM "_s + table).toLongLong());
        return out;
    };
    const remoting::DataParameterArray inputs = newShipment();
    const QList<qint64> before = counts();
    std::optional<remoting::DataParameterArray> outputs;
    branch.client.service->ExecuteCommandEx(u"PA_GRABA_ENVIO"_s, inputs, outputs);
    const QList<qint64> server = counts();
    bench::PreparedProcedure(branch.server.databaseFile(), bench::procedureText(u"PA_GRABA_ENVIO"_s), benchSession()).save(inputs);
    const QList<qint64> peer = counts();
    for (qsizetype i = 0; i < tables.size(); ++i)
        if (server[i] - before[i] != peer[i] - server[i] || (i == 0 && server[i] - before[i] != 1))
            throw std::runtime_error("the peer's save does not store the server's rows in " + tables[i].toStdString());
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
    bench::PreparedProcedure peer(branch.server.databaseFile(), bench::procedureText(u"PA_GRABA_ENVIO"_s), benchSession());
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
        checkSameRowsStored(branchWith(concurrentBranch));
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
