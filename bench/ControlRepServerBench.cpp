// The server's CPU for the courier monitor refresh's couriers query (CONS_CONTROL_REP with the
// fragment of its counters, joins and grouping as the window sends it) with 5 and 50 couriers in
// the branch, each with 40 shipments, 10 pickups and 12 GPS positions of the day
// (bench/BenchControlRepSeed.h), from the server's CPU clock around each fetch, logged in as the
// demo branch user. Beside it, SQLite in-process on a read-only connection to the server's database
// file, the same tables and indexes, its CPU the calling thread's: running the query as the window
// writes it, and running the server's own answer to that fragment (its "answer" in tables.tsv, the
// same values bound) without the session's rights, the floor of what the server runs. Before
// timing, each peer is checked to bring the same couriers with the same counters, and all are
// warmed.
//
//   bench_controlrepserver --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchControlRepSeed.h"
#include "bench/BenchReportQuery.h"
#include "bench/BenchServer.h"
#include "server/SqlDialect.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/ControlRepFragment.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const char* const counterColumns[] = {"I_ENV_REP", "I_ENV_REA", "I_ENV_INC", "I_TOTAL_ENV", "I_REC_REA", "I_REC_INC",
                                      "I_REC_LEI", "I_REC_NO_LEI", "I_TOTAL_REC", "V_ESTADO_GPS"};

QString controlRepDayLiteral(int offset)
{
    return QDate::currentDate().addDays(offset).toString(u"''yyyyMMdd''"_s);
}

QString controlRepFragmentToday()
{
    return testsupport::controlRepFragment(controlRepDayLiteral(0), controlRepDayLiteral(1), u"'000001'"_s);
}

// A server of the seeded branch, its logged-in client and the peer's connection to its file.
class ControlRepBranch {
public:
    explicit ControlRepBranch(int couriers) : m_couriers(couriers)
    {
        testsupport::VeldaServer::Options options = bench::serverOptions(true);
        options.arguments = {u"--demo-lookups"_s};
        options.seed = bench::controlRepSeed(couriers);
        options.databaseFile = true;
        m_server = std::make_unique<testsupport::VeldaServer>(options);
        m_client = std::make_unique<servertest::ServerTestClient>(*m_server);
        if (!m_client->loginUser(u"DEMO"_s, u"demo"_s).ok)
            throw std::runtime_error("the demo user could not log in");
        m_fragment = controlRepFragmentToday();
        if (sqlite3_open_v2(m_server->databaseFile().toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("the peer cannot open the server's database");
        sqlite3_busy_timeout(m_db, 30000);
        const QByteArray sql = (u"SELECT * FROM ("_s + bench::reportQuery(u"CONS_CONTROL_REP"_s, u"ENVIOS"_s) + u' '
                                + server::sqliteFragment(m_fragment) + u"\n)"_s)
                                   .toUtf8();
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_query, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const QByteArray answer = (u"SELECT * FROM ("_s + bench::tableItem(u"CONS_CONTROL_REP"_s, u"answer"_s)
                                   .replace(u"{rows}"_s, u"(SELECT * FROM ENVIOS)"_s)
                                   .replace(u"{GRUPOS}"_s, QString())
                                   .replace(u"{D}"_s, u":D"_s)
                                   .replace(u"{N}"_s, u":N"_s)
                                   .replace(u"{A}"_s, u":A"_s)
                                   + u"\n)"_s)
                                      .toUtf8();
        if (sqlite3_prepare_v3(m_db, answer.constData(), int(answer.size()), SQLITE_PREPARE_PERSISTENT, &m_answer, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const qint64 day = QDate(1899, 12, 30).daysTo(QDate::currentDate());
        sqlite3_bind_int64(m_answer, sqlite3_bind_parameter_index(m_answer, ":D"), day);
        sqlite3_bind_int64(m_answer, sqlite3_bind_parameter_index(m_answer, ":N"), day + 1);
        sqlite3_bind_text(m_answer, sqlite3_bind_parameter_index(m_answer, ":A"), "000001", -1, SQLITE_STATIC);
        const std::string ours = serverLines();
        for (sqlite3_stmt* peer : {m_query, m_answer}) {
            const std::string lines = peerLines(peer);
            if (ours != lines || std::count(ours.begin(), ours.end(), '\n') != couriers)
                throw std::runtime_error("the peer brought other couriers: " + lines + " / " + ours);
        }
        for (int i = 0; i < 10; ++i) {
            fetch();
            step(m_query);
            step(m_answer);
        }
    }
    ControlRepBranch(const ControlRepBranch&) = delete;
    ControlRepBranch& operator=(const ControlRepBranch&) = delete;
    ~ControlRepBranch()
    {
        sqlite3_finalize(m_query);
        sqlite3_finalize(m_answer);
        sqlite3_close(m_db);
    }

    std::unique_ptr<dataset::MemTable> fetch()
    {
        std::unique_ptr<dataset::MemTable> rows = servertest::loadTable(
            m_client->consultas->TraeRegAddSQL(u"CONS_CONTROL_REP"_s, servertest::strings({}), servertest::variants({}), m_fragment),
            u"CONS_CONTROL_REP"_s);
        if (rows->recordCount() != m_couriers)
            throw std::runtime_error("the server brought another number of couriers");
        return rows;
    }

    // A peer's rows stepped with every value read; their number.
    static int step(sqlite3_stmt* query)
    {
        int rows = 0;
        const int columns = sqlite3_column_count(query);
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(query, c));
            ++rows;
        }
        sqlite3_reset(query);
        return rows;
    }
    // The window's query, and the server's answer to it.
    sqlite3_stmt* query() const { return m_query; }
    sqlite3_stmt* answer() const { return m_answer; }

    qint64 serverProcess() const { return m_server->processId(); }

private:
    // "B0000 37 …" a line a courier, sorted: the code and the counters.
    std::string serverLines()
    {
        const std::unique_ptr<dataset::MemTable> rows = fetch();
        std::map<std::string, std::string> lines;
        for (rows->first(); !rows->eof(); rows->next()) {
            std::string line;
            for (const char* column : counterColumns) {
                const core::Variant v = rows->value(QString::fromLatin1(column));
                line += ' ' + (v.isEmpty() ? std::string("0") : v.toString().toStdString());
            }
            lines[rows->value(u"V_COD"_s).toString().toStdString()] = line;
        }
        return joined(lines);
    }

    static std::string peerLines(sqlite3_stmt* query)
    {
        std::map<QString, int> index;
        for (int c = 0; c < sqlite3_column_count(query); ++c)
            index[QString::fromUtf8(sqlite3_column_name(query, c)).toUpper()] = c;
        std::map<std::string, std::string> lines;
        while (sqlite3_step(query) == SQLITE_ROW) {
            std::string line;
            for (const char* column : counterColumns) {
                const int c = index.at(QString::fromLatin1(column));
                const unsigned char* text = sqlite3_column_text(query, c);
                line += ' ' + (text ? std::string(reinterpret_cast<const char*>(text)) : std::string("0"));
            }
            lines[reinterpret_cast<const char*>(sqlite3_column_text(query, index.at(u"V_COD"_s)))] = line;
        }
        sqlite3_reset(query);
        return joined(lines);
    }

    static std::string joined(const std::map<std::string, std::string>& lines)
    {
        std::string out;
        for (const auto& [code, line] : lines)
            out += code + line + '\n';
        return out;
    }

    int m_couriers;
    std::unique_ptr<testsupport::VeldaServer> m_server;
    std::unique_ptr<servertest::ServerTestClient> m_client;
    QString m_fragment;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_query = nullptr;
    sqlite3_stmt* m_answer = nullptr;
};

std::map<int, std::unique_ptr<ControlRepBranch>> g_branches;

ControlRepBranch& branch(int couriers)
{
    auto& b = g_branches[couriers];
    if (!b)
        b = std::make_unique<ControlRepBranch>(couriers);
    return *b;
}

void BM_ControlRepServerCpu(benchmark::State& state)
{
    ControlRepBranch& b = branch(int(state.range(0)));
    double cpu = 0;
    for (auto _ : state) {
        const double before = bench::processCpuSeconds(b.serverProcess());
        benchmark::DoNotOptimize(b.fetch());
        cpu += bench::processCpuSeconds(b.serverProcess()) - before;
    }
    state.counters["server_cpu_us"] = benchmark::Counter(cpu * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_ControlRepServerCpu)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

void BM_ControlRepSqlite(benchmark::State& state)
{
    ControlRepBranch& b = branch(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ControlRepBranch::step(b.query()));
}
BENCHMARK(BM_ControlRepSqlite)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

void BM_ControlRepSqliteAnswer(benchmark::State& state)
{
    ControlRepBranch& b = branch(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ControlRepBranch::step(b.answer()));
}
BENCHMARK(BM_ControlRepSqliteAnswer)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegistraClasesServicio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 0;
    try {
        branch(5);
        branch(50);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_controlrepserver: %s\n", e.what());
        rc = 1;
    }
    g_branches.clear();
    benchmark::Shutdown();
    DesregistraClasesServicio();
    return rc;
}
