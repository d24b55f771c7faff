// The towns-by-postcode drop-down over 60,000 and 600,000 towns while a postcode is typed key by
// key, beside the same prefix query in SQLite in memory, in one run: the drop-down's copy of the
// towns (a clone in postcode order, filtered without letter case) filtered on each prefix, and
// located on it; SQLite with an index on the postcode, stepping the rows of each prefix, and the
// first one.
//   bench_lookups --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchFields.h"
#include "data/QueryFragment.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using dataset::MemTable;

// The keys of "28001", each one typed after the other.
const char* const kPrefixes[] = {"2", "28", "280", "2800", "28001"};

struct Town {
    QString cp;
    QString pob;
    QString pro;
    QString age;
    double km;
    int cod;
};

// Spread over 52 provinces, postcodes "pp" and three digits, so that each key narrows the rows
// about tenfold.
QList<Town> makeTowns(int count)
{
    QList<Town> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int province = i % 52 + 1;
        const int local = i / 52 % 1000;
        Town t;
        t.pro = QStringLiteral("%1").arg(province, 2, 10, QLatin1Char('0'));
        t.cp = t.pro + QStringLiteral("%1").arg(local, 3, 10, QLatin1Char('0'));
        t.pob = QString::fromLatin1(bench::kTowns[i % std::size(bench::kTowns)]) + QStringLiteral(" %1").arg(i);
        t.age = QStringLiteral("%1").arg(i % 300 + 1, 6, 10, QLatin1Char('0'));
        t.km = (i % 500) / 10.0;
        t.cod = i + 1;
        out.append(t);
    }
    return out;
}

// The towns with the towns lookup's columns, and the drop-down's clone of them in postcode order.
struct Dropdown {
    explicit Dropdown(int count)
    {
        pobla.setFields(dataset::FieldDefParser::parse(
            QStringLiteral("V_POB t60 K; V_COD_PRO t2 K; V_CP t5 K; V_COD_AGE t6; F_KM r; I_COD i")));
        pobla.setLogChanges(false);
        pobla.open();
        for (const Town& t : makeTowns(count)) {
            pobla.append();
            pobla.setValue(0, t.pob);
            pobla.setValue(1, t.pro);
            pobla.setValue(2, t.cp);
            pobla.setValue(3, t.age);
            pobla.setValue(4, t.km);
            pobla.setValue(5, t.cod);
            pobla.post();
        }
        poblaCP.cloneCursor(pobla);
        poblaCP.setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
        poblaCP.setFilterCaseInsensitive(true);
    }
    MemTable pobla;
    MemTable poblaCP;
};

Dropdown& dropdown(int count)
{
    static std::map<int, std::unique_ptr<Dropdown>> made;
    std::unique_ptr<Dropdown>& d = made[count];
    if (!d)
        d = std::make_unique<Dropdown>(count);
    return *d;
}

class Sqlite {
public:
    explicit Sqlite(int count)
    {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open SQLite");
        // NOCASE, as the drop-down compares, lets LIKE 'prefix%' use the index.
        exec("CREATE TABLE pobla (V_POB TEXT, V_COD_PRO TEXT, V_CP TEXT COLLATE NOCASE, V_COD_AGE TEXT, F_KM REAL, I_COD INTEGER)");
        exec("BEGIN");
        sqlite3_stmt* insert = prepare("INSERT INTO pobla VALUES (?, ?, ?, ?, ?, ?)");
        for (const Town& t : makeTowns(count)) {
            const QByteArray pob = t.pob.toUtf8(), pro = t.pro.toUtf8(), cp = t.cp.toUtf8(), age = t.age.toUtf8();
            sqlite3_bind_text(insert, 1, pob.constData(), int(pob.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, pro.constData(), int(pro.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, cp.constData(), int(cp.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, age.constData(), int(age.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 5, t.km);
            sqlite3_bind_int(insert, 6, t.cod);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
        exec("CREATE INDEX pobla_cp ON pobla (V_CP, V_POB)");
        m_prefix = prepare("SELECT rowid FROM pobla WHERE V_CP LIKE ?1 ORDER BY V_CP, V_POB");
        m_first = prepare("SELECT rowid FROM pobla WHERE V_CP LIKE ?1 ORDER BY V_CP, V_POB LIMIT 1");
    }
    ~Sqlite()
    {
        sqlite3_finalize(m_prefix);
        sqlite3_finalize(m_first);
        sqlite3_close(m_db);
    }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // The rows whose postcode begins with the prefix.
    int count(const char* prefix) { return steps(m_prefix, prefix); }
    int first(const char* prefix) { return steps(m_first, prefix); }

private:
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    static int steps(sqlite3_stmt* st, const char* prefix)
    {
        const QByteArray pattern = QByteArray(prefix) + '%';
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows += sqlite3_column_int64(st, 0) > 0;
        sqlite3_reset(st);
        return rows;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_prefix = nullptr;
    sqlite3_stmt* m_first = nullptr;
};

Sqlite& sqlite(int count)
{
    static std::map<int, std::unique_ptr<Sqlite>> made;
    std::unique_ptr<Sqlite>& db = made[count];
    if (!db)
        db = std::make_unique<Sqlite>(count);
    return *db;
}

// Checked once for each number of towns before either side's filter runs: the drop-down keeps as
// many towns as SQLite's query steps for every prefix typed.
bool samePrefixRows(int count)
{
    static std::map<int, bool> checked;
    const auto known = checked.find(count);
    if (known != checked.end())
        return known->second;
    MemTable& t = dropdown(count).poblaCP;
    bool same = true;
    for (const char* prefix : kPrefixes) {
        t.setFiltered(false);
        t.setFilter(querytext::like(QStringLiteral("V_CP"), QString::fromLatin1(prefix) + u'%'));
        t.setFiltered(true);
        same = same && t.recordCount() == sqlite(count).count(prefix);
    }
    t.setFiltered(false);
    t.setFilter(QString());
    return checked[count] = same;
}

// One iteration types the five keys; the counter is the rows left after the last.
void BM_DropdownPostcodeFilter(benchmark::State& state, int count)
{
    if (!samePrefixRows(count)) {
        state.SkipWithError("the drop-down keeps other towns than SQLite's query");
        return;
    }
    MemTable& t = dropdown(count).poblaCP;
    int rows = 0;
    for (auto _ : state) {
        for (const char* prefix : kPrefixes) {
            t.setFiltered(false);
            t.setFilter(querytext::like(QStringLiteral("V_CP"), QString::fromLatin1(prefix) + u'%'));
            t.setFiltered(true);
            t.first();
            rows = t.recordCount();
            benchmark::DoNotOptimize(rows);
        }
    }
    t.setFiltered(false);
    t.setFilter(QString());
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_DropdownPostcodeFilter, 60k, 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DropdownPostcodeFilter, 600k, 600000)->Unit(benchmark::kMillisecond);

void BM_SqlitePostcodePrefix(benchmark::State& state, int count)
{
    if (!samePrefixRows(count)) {
        state.SkipWithError("the drop-down keeps other towns than SQLite's query");
        return;
    }
    Sqlite& db = sqlite(count);
    int rows = 0;
    for (auto _ : state)
        for (const char* prefix : kPrefixes)
            benchmark::DoNotOptimize(rows = db.count(prefix));
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_SqlitePostcodePrefix, 60k, 60000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SqlitePostcodePrefix, 600k, 600000)->Unit(benchmark::kMillisecond);

// The drop-down's search of the typed text: the first town of the prefix, without letter case.
void BM_DropdownPostcodeLocate(benchmark::State& state, int count)
{
    MemTable& t = dropdown(count).poblaCP;
    const MemTable::LocateOptions options = MemTable::LocateOptions(MemTable::LocateOption::CaseInsensitive)
                                            | MemTable::LocateOption::PartialKey;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const char* prefix : kPrefixes)
            found += t.locate(QStringLiteral("V_CP"), core::Variant(QString::fromLatin1(prefix)), options);
    }
    if (found != int(std::size(kPrefixes)))
        state.SkipWithError("a prefix was not found");
}
BENCHMARK_CAPTURE(BM_DropdownPostcodeLocate, 60k, 60000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DropdownPostcodeLocate, 600k, 600000)->Unit(benchmark::kMicrosecond);

void BM_SqlitePostcodeFirst(benchmark::State& state, int count)
{
    Sqlite& db = sqlite(count);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const char* prefix : kPrefixes)
            found += db.first(prefix);
    }
    if (found != int(std::size(kPrefixes)))
        state.SkipWithError("a prefix was not found");
}
BENCHMARK_CAPTURE(BM_SqlitePostcodeFirst, 60k, 60000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SqlitePostcodeFirst, 600k, 600000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
