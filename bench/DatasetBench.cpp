#include "bench/BenchFields.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"

#include <QtCore/QRandomGenerator>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

using bench::benchFields;
using bench::kTowns;

struct Data {
    QList<dataset::Field> fields;
    // Column-major values, as each side takes them.
    std::vector<std::vector<QString>> texts;      // 20
    std::vector<std::vector<QByteArray>> utf8;    // 20
    std::vector<std::vector<qint64>> ints;        // 8 + 1
    std::vector<std::vector<double>> reals;       // 4 + 4
    std::vector<std::vector<int>> flags;          // 3
    int rows = 0;
};

Data makeData(int rows)
{
    Data d;
    d.fields = benchFields();
    d.rows = rows;
    QRandomGenerator rnd(42);
    d.texts.assign(20, std::vector<QString>(size_t(rows)));
    d.utf8.assign(20, std::vector<QByteArray>(size_t(rows)));
    d.ints.assign(9, std::vector<qint64>(size_t(rows)));
    d.reals.assign(8, std::vector<double>(size_t(rows)));
    d.flags.assign(3, std::vector<int>(size_t(rows)));
    for (int r = 0; r < rows; ++r) {
        const size_t i = size_t(r);
        d.texts[0][i] = QStringLiteral("%1").arg(rnd.bounded(500), 6, 10, QLatin1Char('0'));
        d.texts[1][i] = QStringLiteral("%1").arg(rnd.bounded(52000), 5, 10, QLatin1Char('0'));
        d.texts[2][i] = QString::fromLatin1(kTowns[rnd.bounded(16)]) + QStringLiteral(" %1").arg(rnd.bounded(100));
        d.texts[3][i] = QStringLiteral("CLIENTE NUMERO %1 S.L.").arg(rnd.bounded(100000));
        d.texts[4][i] = QStringLiteral("CALLE DE LA PRUEBA %1, %2").arg(rnd.bounded(300)).arg(rnd.bounded(50));
        for (int c = 5; c < 20; ++c)
            d.texts[size_t(c)][i] = QStringLiteral("valor %1 de %2").arg(rnd.bounded(1000)).arg(c);
        for (int c = 0; c < 8; ++c)
            d.ints[size_t(c)][i] = qint64(rnd.bounded(100000)) - 1000;
        d.ints[8][i] = qint64(rnd.generate64() >> 2);
        for (int c = 0; c < 4; ++c)
            d.reals[size_t(c)][i] = rnd.bounded(1000.0);
        for (int c = 4; c < 8; ++c)
            d.reals[size_t(c)][i] = 45000.0 + rnd.bounded(1000.0);
        for (int c = 0; c < 3; ++c)
            d.flags[size_t(c)][i] = int(rnd.bounded(2));
        for (int c = 0; c < 20; ++c)
            d.utf8[size_t(c)][i] = d.texts[size_t(c)][i].toUtf8();
    }
    return d;
}

const Data& data60k()
{
    static const Data d = makeData(60000);
    return d;
}

const Data& data100k()
{
    static const Data d = makeData(100000);
    return d;
}

std::unique_ptr<dataset::MemTable> makeTable(const Data& d)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setLogicalName(QStringLiteral("BENCH"));
    t->setFields(d.fields);
    t->setLogChanges(false);
    t->open();
    t->disableControls();
    for (int r = 0; r < d.rows; ++r) {
        const size_t i = size_t(r);
        t->append();
        int f = 0;
        for (int c = 0; c < 20; ++c)
            t->setValue(f++, d.texts[size_t(c)][i]);
        for (int c = 0; c < 9; ++c)
            t->setValue(f++, c < 8 ? core::Variant(int(d.ints[size_t(c)][i])) : core::Variant(d.ints[8][i]));
        for (int c = 0; c < 4; ++c)
            t->setValue(f++, d.reals[size_t(c)][i]);
        for (int c = 4; c < 8; ++c)
            t->setValue(f++, core::DateTime(d.reals[size_t(c)][i]));
        for (int c = 0; c < 3; ++c)
            t->setValue(f++, d.flags[size_t(c)][i] != 0);
        t->post();
    }
    t->enableControls();
    t->setLogChanges(true);
    return t;
}

dataset::MemTable& table100k()
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable(data100k());
    return *t;
}

class Sqlite {
public:
    Sqlite()
    {
        sqlite3_open(":memory:", &m_db);
        exec("PRAGMA journal_mode = OFF");
        exec("PRAGMA synchronous = OFF");
    }
    ~Sqlite() { sqlite3_close(m_db); }
    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db() const { return m_db; }

    void create(const Data& d)
    {
        exec("DROP TABLE IF EXISTS t");
        QString sql = QStringLiteral("CREATE TABLE t (");
        QString insert = QStringLiteral("INSERT INTO t VALUES (");
        for (int i = 0; i < d.fields.size(); ++i) {
            const dataset::Field& f = d.fields[i];
            const char* type = f.isText() ? "TEXT" : (f.type() == dataset::FieldType::Float || f.type() == dataset::FieldType::DateTime) ? "REAL" : "INTEGER";
            sql += (i ? QStringLiteral(", ") : QString()) + f.name() + u' ' + QLatin1String(type);
            insert += i ? QStringLiteral(", ?") : QStringLiteral("?");
        }
        exec((sql + u')').toUtf8().constData());
        m_insert = (insert + u')').toUtf8();
    }

    void load(const Data& d)
    {
        exec("BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, m_insert.constData(), -1, &st, nullptr);
        for (int r = 0; r < d.rows; ++r) {
            const size_t i = size_t(r);
            int p = 1;
            for (int c = 0; c < 20; ++c) {
                const QByteArray& s = d.utf8[size_t(c)][i];
                sqlite3_bind_text(st, p++, s.constData(), int(s.size()), SQLITE_STATIC);
            }
            for (int c = 0; c < 9; ++c)
                sqlite3_bind_int64(st, p++, d.ints[size_t(c)][i]);
            for (int c = 0; c < 8; ++c)
                sqlite3_bind_double(st, p++, d.reals[size_t(c)][i]);
            for (int c = 0; c < 3; ++c)
                sqlite3_bind_int(st, p++, d.flags[size_t(c)][i]);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    }

    // Every cell read out, as a dump does.
    qint64 dump()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT * FROM t", -1, &st, nullptr);
        qint64 sum = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_TEXT: sum += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) != nullptr); break;
                case SQLITE_INTEGER: sum += sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(st, c)); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
        return sum;
    }

    std::vector<qint64> rowids(const char* sql, const QList<QByteArray>& texts = {})
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        for (int i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(st, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
        std::vector<qint64> out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    QByteArray m_insert;
};

Sqlite& sqlite100k()
{
    static Sqlite* s = [] {
        auto* db = new Sqlite;
        db->create(data100k());
        db->load(data100k());
        return db;
    }();
    return *s;
}

const char kFilter[] = "V_COD_AGE = '000123' and F_PESO > 10 or V_POB like 'MADRID 1%' or (I_N1 < 0 and B_A = True)";
const char kSqlFilter[] =
    "SELECT rowid FROM t WHERE V_COD_AGE = '000123' and F_PESO > 10 or V_POB like 'MADRID 1%' or (I_N1 < 0 and B_A = 1)";

// --- streams, 60,000 rows ---

void BM_TableStreamEncode(benchmark::State& state)
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable(data60k());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray out = dataset::TableStream::write(*t, {});
        bytes = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TableStreamEncode)->Unit(benchmark::kMillisecond);

void BM_TableStreamDecode(benchmark::State& state)
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable(data60k());
    const QByteArray bytes = dataset::TableStream::write(*t, {});
    for (auto _ : state) {
        dataset::MemTable target;
        target.setFields(data60k().fields);
        dataset::TableStream stream(bytes);
        stream.take(target, QStringLiteral("BENCH"));
        benchmark::DoNotOptimize(target.recordCount());
    }
}
BENCHMARK(BM_TableStreamDecode)->Unit(benchmark::kMillisecond);

void BM_SqliteLoad(benchmark::State& state)
{
    Sqlite db;
    for (auto _ : state) {
        db.create(data60k());
        db.load(data60k());
    }
}
BENCHMARK(BM_SqliteLoad)->Unit(benchmark::kMillisecond);

void BM_SqliteDump(benchmark::State& state)
{
    Sqlite db;
    db.create(data60k());
    db.load(data60k());
    for (auto _ : state)
        benchmark::DoNotOptimize(db.dump());
}
BENCHMARK(BM_SqliteDump)->Unit(benchmark::kMillisecond);

void BM_SqliteSerialize(benchmark::State& state)
{
    Sqlite db;
    db.create(data60k());
    db.load(data60k());
    for (auto _ : state) {
        sqlite3_int64 size = 0;
        unsigned char* image = sqlite3_serialize(db.db(), "main", &size, 0);
        benchmark::DoNotOptimize(image);
        sqlite3_free(image);
    }
}
BENCHMARK(BM_SqliteSerialize)->Unit(benchmark::kMillisecond);

// --- filter, sort and locate over 100,000 rows ---

void BM_MemTableFilter(benchmark::State& state)
{
    dataset::MemTable& t = table100k();
    t.setFilter(QString::fromLatin1(kFilter));
    for (auto _ : state) {
        t.setFiltered(true);
        benchmark::DoNotOptimize(t.recordCount());
        state.PauseTiming();
        t.setFiltered(false);
        state.ResumeTiming();
    }
    t.setFiltered(true);
    state.counters["rows"] = t.recordCount();
    t.setFiltered(false);
}
BENCHMARK(BM_MemTableFilter)->Unit(benchmark::kMillisecond);

void BM_SqliteFilter(benchmark::State& state)
{
    Sqlite& db = sqlite100k();
    size_t rows = 0;
    for (auto _ : state)
        rows = db.rowids(kSqlFilter).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_SqliteFilter)->Unit(benchmark::kMillisecond);

void BM_MemTableSort(benchmark::State& state)
{
    dataset::MemTable& t = table100k();
    for (auto _ : state) {
        t.setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
        benchmark::DoNotOptimize(t.recordCount());
        state.PauseTiming();
        t.setIndexFieldNames(QString());
        t.recordCount();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemTableSort)->Unit(benchmark::kMillisecond);

void BM_SqliteSort(benchmark::State& state)
{
    Sqlite& db = sqlite100k();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.rowids("SELECT rowid FROM t ORDER BY V_CP, V_POB").size());
}
BENCHMARK(BM_SqliteSort)->Unit(benchmark::kMillisecond);

void BM_MemTableLocate(benchmark::State& state)
{
    dataset::MemTable& t = table100k();
    const Data& d = data100k();
    const size_t target = size_t(d.rows) * 9 / 10;
    const QList<core::Variant> key{d.texts[1][target], d.texts[2][target]};
    for (auto _ : state) {
        t.first();
        benchmark::DoNotOptimize(t.locate(QStringLiteral("V_CP;V_POB"), key));
    }
}
BENCHMARK(BM_MemTableLocate)->Unit(benchmark::kMicrosecond);

void BM_SqliteLocate(benchmark::State& state)
{
    Sqlite& db = sqlite100k();
    const Data& d = data100k();
    const size_t target = size_t(d.rows) * 9 / 10;
    const QList<QByteArray> key{d.utf8[1][target], d.utf8[2][target]};
    for (auto _ : state)
        benchmark::DoNotOptimize(db.rowids("SELECT rowid FROM t WHERE V_CP = ? AND V_POB = ? LIMIT 1", key).size());
}
BENCHMARK(BM_SqliteLocate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
