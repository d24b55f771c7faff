// Fetch throughput of the stand-in server: a 60,000 x 40 table fetched whole (GetData) by 1, 4
// and 16 clients at once, each with a channel, message and session of its own, beside SQLite
// stepping the same rows of the same database file in-process. The counters give the server's
// CPU per fetch and the cores it kept busy, from its CPU clock. Before timing, one fetch decoded
// and one stepping of the peer are checked to give the table's 60,000 rows; compare within one run,
//   bench_server --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchServer.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int rowCount = 60000;
// Counts I_ID but not U_GUID and RV_VERSION, which fillDatabase adds after these, so the SQL table
// has 42 columns.
constexpr int columnCount = 40;

// Points at the server on main's stack. It has to be set before the first Client is made or
// serverCpuSeconds is called, since both dereference it unchecked.
testsupport::VeldaServer* g_server = nullptr;
QString g_database;

// Ten columns each of text, integer, real and date-time.
QString columnName(int i)
{
    // The remainder picks the prefix and the quotient the number: 5 gives I_NUM_1 and 8 gives
    // V_TEXTO_2. Callers start at 1, because column 0 is I_ID.
    static const char* prefixes[] = {"V_TEXTO", "I_NUM", "F_REAL", "D_FECHA"};
    return QStringLiteral("%1_%2").arg(QLatin1StringView(prefixes[i % 4])).arg(i / 4);
}

QString catalogue()
{
    // Indexed by i % 4 like the prefixes in columnName and sqlTypes in fillDatabase; the three
    // arrays must keep the same order, or a column's name, declared type and stored value would
    // disagree.
    static const char* types[] = {"string\t40", "integer", "float", "datetime"};
    QString text = u"table\tBENCH_FILAS\ncolumn\tI_ID\tinteger\t\tkey\n"_s;
    for (int i = 1; i < columnCount; ++i)
        text += QStringLiteral("column\t%1\t%2\n").arg(columnName(i), QLatin1StringView(types[i % 4]));
    return text;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed and the throw comes
        // after both.
        const std::string text = error ? error : "sqlite failed";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// The rows, written straight into the database file the server will open.
void fillDatabase(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot make the database");
    QStringList columns = {u"\"I_ID\" INTEGER"_s};
    static const char* sqlTypes[] = {"TEXT", "INTEGER", "REAL", "REAL"};
    for (int i = 1; i < columnCount; ++i)
        columns.append(QStringLiteral("\"%1\" %2").arg(columnName(i), QLatin1StringView(sqlTypes[i % 4])));
    // A single INTEGER primary key is SQLite's rowid itself, so the rows lie in I_ID order and the
    // key needs no index of its own.
    exec(db, QStringLiteral("CREATE TABLE \"BENCH_FILAS\" (%1, \"U_GUID\" TEXT, \"RV_VERSION\" INTEGER, PRIMARY KEY (\"I_ID\"))")
                 .arg(columns.join(u", "))
                 .toUtf8()
                 .constData());
    // One transaction holds all the inserts; otherwise each row would be committed by itself,
    // which is far slower.
    exec(db, "BEGIN");
    QStringList marks;
    // Parameters count from 1, so column i is bound at i + 1, and the two extra columns take 41
    // and 42.
    for (int i = 0; i < columnCount + 2; ++i)
        marks.append(QStringLiteral("?%1").arg(i + 1));
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO BENCH_FILAS VALUES (%1)").arg(marks.join(u", ")).toUtf8().constData(), -1, &insert, nullptr);
    for (int r = 0; r < rowCount; ++r) {
        sqlite3_bind_int64(insert, 1, r + 1);
        for (int i = 1; i < columnCount; ++i) {
            switch (i % 4) {
            case 0: {
                const QByteArray text = QStringLiteral("Texto %1 de la fila %2").arg(i).arg(r).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the
                // QByteArray is gone before sqlite3_step runs.
                sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case 1: sqlite3_bind_int64(insert, i + 1, r * 7 + i); break;
            case 2: sqlite3_bind_double(insert, i + 1, r * 0.25 + i); break;
            // Dates are stored as whole day numbers from 45000 to 45999, repeating every 1000
            // rows.
            case 3: sqlite3_bind_double(insert, i + 1, 45000.0 + r % 1000); break;
            }
        }
        // Zero-padded to 36 digits inside braces, so each row has a distinct text of the same 38
        // characters.
        const QByteArray guid = QStringLiteral("{%1}").arg(r, 36, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(insert, columnCount + 1, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, columnCount + 2, 1);
        sqlite3_step(insert);
        // A stepped statement must be reset before it takes new bindings. Old bindings survive the
        // reset, but each pass overwrites all 42.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

double serverCpuSeconds()
{
    return bench::processCpuSeconds(g_server->processId());
}

// Member order matters: the service is built from the message and channel, and members are
// initialised in the order declared. The login then goes over that same pair, so it must succeed
// before the service is used for fetching.
struct Client {
    std::shared_ptr<remoting::BinMessage> message = std::make_shared<remoting::BinMessage>();
    std::shared_ptr<remoting::TransportChannel> channel = g_server->channel();
    std::shared_ptr<IMantenimientosService> service = CoMantenimientosService::Create(message, channel);

    Client()
    {
        QString version;
        // User and password must match the login line of the seed in main.
        if (!CoLoginService::Create(message, channel)->LoginSimple(u"BENCH"_s, u"x"_s, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, {}, {},
                                                                   version))
            throw std::runtime_error("the bench user was refused");
    }
};

std::mutex g_clientsMutex;
// Held by pointer so that a Client stays where it is when the vector grows; clientOf's references
// are used after its lock is released.
std::vector<std::unique_ptr<Client>> g_clients;

Client& clientOf(int thread)
{
    std::lock_guard lock(g_clientsMutex);
    // Fills every index up to the one asked for, so clientOf(3) on an empty vector logs in four
    // clients. After warmUp this only looks up.
    while (int(g_clients.size()) <= thread)
        g_clients.push_back(std::make_unique<Client>());
    return *g_clients[size_t(thread)];
}

// Every client fetches a few times at once before the runs, so that each of the server's threads
// has opened its connections and the runs time fetches alone.
void warmUp()
{
    std::vector<std::thread> threads;
    // All clients are made here on the calling thread, so a refused login throws to the caller;
    // thrown inside a std::thread it would end the process.
    for (int t = 0; t < 16; ++t)
        clientOf(t);
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([t] {
            remoting::StringArray names;
            names.AddValue(u"BENCH_FILAS"_s);
            for (int i = 0; i < 3; ++i)
                clientOf(t).service->GetData(names, std::nullopt);
        });
    for (std::thread& thread : threads)
        thread.join();
}

double g_cpuAtStart = 0;
std::chrono::steady_clock::time_point g_wallAtStart;
// Atomic because every benchmark thread increments it, while the two start values above are
// touched by thread 0 alone.
std::atomic<int> g_threadsDone{0};

void BM_ServerFetch(benchmark::State& state)
{
    Client& client = clientOf(state.thread_index());
    remoting::StringArray names;
    names.AddValue(u"BENCH_FILAS"_s);
    // Set before the threads start together at the loop.
    if (state.thread_index() == 0) {
        // No thread can add to the count before this reset, as the increments come after the loop
        // and the loop starts for all threads together.
        g_threadsDone = 0;
        g_cpuAtStart = serverCpuSeconds();
        g_wallAtStart = std::chrono::steady_clock::now();
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> stream = client.service->GetData(names, std::nullopt);
        bytes += stream ? stream->size() : 0;
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
    state.SetBytesProcessed(bytes);
    ++g_threadsDone;
    if (state.thread_index() == 0) {
        // Read once every thread is done with its fetches.
        while (g_threadsDone.load() < state.threads())
            std::this_thread::yield();
        const double cpu = serverCpuSeconds() - g_cpuAtStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_wallAtStart).count();
        // Set by thread 0 only, because the library sums counters over the threads and the
        // server's total would otherwise be counted once per thread.
        state.counters["server_cpu_s"] = benchmark::Counter(cpu);
        // Iterations are per thread: 10 iterations on 4 threads are 40 fetches, so 8 CPU seconds
        // would give 200 ms each.
        state.counters["server_cpu_per_fetch_ms"] = benchmark::Counter(cpu * 1000.0 / double(state.iterations() * state.threads()));
        // CPU seconds over elapsed seconds: 8 over 2 would mean four cores busy on average.
        state.counters["server_cores"] = benchmark::Counter(wall > 0 ? cpu / wall : 0);
    }
}
// Real time is used because a client thread mostly waits for the server, and its own CPU time
// would not show that wait.
BENCHMARK(BM_ServerFetch)->Iterations(10)->Threads(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerFetch)->Iterations(10)->Threads(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ServerFetch)->Iterations(5)->Threads(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same query stepped by SQLite in-process, each cell read in its storage class.
void BM_SqliteStepping(benchmark::State& state)
{
    sqlite3* db = nullptr;
    // Each thread opens its own connection, which is what allows SQLITE_OPEN_NOMUTEX. Opening and
    // preparing stay outside the timed loop.
    sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH_FILAS", -1, &query, nullptr);
    for (auto _ : state) {
        qint64 sum = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(query); ++i) {
                switch (sqlite3_column_type(query, i)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int64(query, i); break;
                case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(query, i)); break;
                case SQLITE_TEXT: sum += sqlite3_column_bytes(query, i) + (sqlite3_column_text(query, i) ? 1 : 0); break;
                default: break;
                }
            }
        }
        // Rewinds the query so that the next iteration steps from the first row again.
        sqlite3_reset(query);
        // Keeps the compiler from dropping the sum, and with it the work of reading the cells.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
    sqlite3_finalize(query);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteStepping)->Iterations(10)->Threads(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteStepping)->Iterations(10)->Threads(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteStepping)->Iterations(5)->Threads(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// One fetch, its stream decoded into a table, and one stepping of the peer, each checked to give
// every row of the table.
void checkSameRows()
{
    remoting::StringArray names;
    names.AddValue(u"BENCH_FILAS"_s);
    const std::optional<QByteArray> bytes = clientOf(0).service->GetData(names, std::nullopt);
    // Stays unloaded when the fetch gives no bytes or the stream names no table; the test at the
    // end covers that case too. Only row counts are compared, not cell values.
    dataset::MemTable fetched;
    if (bytes) {
        const dataset::TableStream stream(*bytes);
        if (!stream.names().isEmpty())
            stream.load(fetched, stream.names().first());
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH_FILAS", -1, &query, nullptr);
    int stepped = 0;
    while (sqlite3_step(query) == SQLITE_ROW)
        ++stepped;
    sqlite3_finalize(query);
    sqlite3_close(db);
    if (!fetched.isActive() || fetched.recordCount() != rowCount || stepped != rowCount)
        throw std::runtime_error("the fetch and the peer do not give the table's rows");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegistraClasesServicio();
    // Takes the library's own flags out of argv, so whatever is left is unknown and ends the run
    // before any database or server is made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Declared before the server so that it is destroyed after it, as the server's database file
    // lies in this directory.
    testsupport::TempDir dir;
    g_database = dir.file(u"bench.db"_s);
    fillDatabase(g_database);
    testsupport::VeldaServer::Options options = bench::serverOptions(false);
    options.catalogue = catalogue();
    // Read whole by every session, as a lookup table is.
    options.rights = u"BENCH_FILAS\tlookup\n"_s;
    options.seed = u"row\tAGENCIAS\tV_COD=000001\tV_COD_CR=CR0001\nlogin\tb\tkind=user\tcod=BENCH\tpass=x\tage=000001\ttipo=3\n"_s;
    // Sixteen threads match the largest client count, in warmUp as well as in the runs.
    options.arguments = {u"--database"_s, g_database, u"--threads"_s, u"16"_s};
    testsupport::VeldaServer server(options);
    g_server = &server;
    warmUp();
    checkSameRows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The clients hold channels obtained from the server, and as globals they would outlive it, so
    // they are released while it still exists.
    g_clients.clear();
    g_server = nullptr;
    return 0;
}
