// Memory tables against SQLite in memory on the same rows, in one run: streams (and memcpy of the
// stream's bytes as the floor), filter, sort, locate, resident memory, and a million rows loaded,
// filtered, sorted, saved and reloaded. Interleave the repetitions on a shared machine:
//   bench_dataset --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchFields.h"
#include "bench/BenchMemory.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using bench::benchFields;
using bench::kTowns;
using bench::RssMeter;

// The four counts add up to the 40 columns (20 + 9 + 8 + 3) and fix their order: texts, integers,
// reals, flags. makeTable, streamOf and Sqlite::load each walk a row in that order, so the field
// list and these counts have to change together.
constexpr int kTexts = 20;
constexpr int kInts = 9; // 8 integers and the 64-bit row version
constexpr int kReals = 8; // 4 reals and 4 date-times
constexpr int kFlags = 3;

// The rows of the 40-column table, held compactly so that a million fit: every text's UTF-8
// bytes in one buffer, the numbers in arrays, cell by cell in row order.
struct Data {
    QList<dataset::Field> fields;
    int rows = 0;
    QByteArray chars;
    // The end offset in chars of each text. A cell begins where the one before it ends, so no
    // lengths are stored: a row starting "000123", "00045" has ends 6 and 11.
    std::vector<qint64> textEnds; // rows * kTexts
    std::vector<qint64> ints;     // rows * kInts
    std::vector<double> reals;    // rows * kReals
    std::vector<quint8> flags;    // rows * kFlags

    // The view points into chars and owns nothing, so it holds only while this Data lives and
    // chars is not changed.
    QByteArrayView text(int row, int c) const
    {
        // Cells are numbered along the rows: row 2, column 3 is k = 2 * 20 + 3 = 43, whose bytes
        // run from textEnds[42] to textEnds[43]. The very first cell has no predecessor, hence the
        // start at 0.
        const size_t k = size_t(row) * kTexts + size_t(c);
        const qint64 begin = k == 0 ? 0 : textEnds[k - 1];
        return QByteArrayView(chars.constData() + begin, textEnds[k] - begin);
    }
    qint64 integer(int row, int c) const { return ints[size_t(row) * kInts + size_t(c)]; }
    double real(int row, int c) const { return reals[size_t(row) * kReals + size_t(c)]; }
    bool flag(int row, int c) const { return flags[size_t(row) * kFlags + size_t(c)] != 0; }
};

// Zero-fills on the left: 123 at width 6 gives "000123", the form of the code the filter looks
// for. Equal widths also make text order agree with number order. A value wider than the width is
// kept whole.
QByteArray padded(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

Data makeData(int rows)
{
    Data d;
    d.fields = benchFields();
    d.rows = rows;
    // The numbers' final sizes are known, so reserving them avoids regrowth and spare capacity: at
    // a million rows textEnds alone takes 160 MB.
    d.textEnds.reserve(size_t(rows) * kTexts);
    d.ints.reserve(size_t(rows) * kInts);
    d.reals.reserve(size_t(rows) * kReals);
    d.flags.reserve(size_t(rows) * kFlags);
    // The fixed seed ties both engines' rows to one sequence of draws. Adding, removing or moving
    // a draw below changes the data after it, and with it the filter's row count.
    QRandomGenerator rnd(42);
    auto text = [&d](const QByteArray& t) {
        d.chars += t;
        d.textEnds.push_back(d.chars.size());
    };
    for (int r = 0; r < rows; ++r) {
        text(padded(int(rnd.bounded(500)), 6));
        text(padded(int(rnd.bounded(52000)), 5));
        // The index is drawn from 0 to 15, so kTowns needs at least 16 entries.
        text(QByteArray(kTowns[rnd.bounded(16)]) + ' ' + QByteArray::number(rnd.bounded(100)));
        text("CLIENTE NUMERO " + QByteArray::number(rnd.bounded(100000)) + " S.L.");
        const int street = int(rnd.bounded(300));
        text("CALLE DE LA PRUEBA " + QByteArray::number(street) + ", " + QByteArray::number(rnd.bounded(50)));
        for (int c = 5; c < kTexts; ++c)
            text("valor " + QByteArray::number(rnd.bounded(1000)) + " de " + QByteArray::number(c));
        // Values run from -1000 to 98999, so about one in a hundred is negative and a test such as
        // the filter's I_N1 < 0 selects few rows.
        for (int c = 0; c < 8; ++c)
            d.ints.push_back(qint64(rnd.bounded(100000)) - 1000);
        // The shift leaves 62 bits, so the value is not negative as a qint64 yet is usually far
        // too large for an int.
        d.ints.push_back(qint64(rnd.generate64() >> 2));
        for (int c = 0; c < 4; ++c)
            d.reals.push_back(rnd.bounded(1000.0));
        for (int c = 4; c < kReals; ++c)
            d.reals.push_back(45000.0 + rnd.bounded(1000.0));
        for (int c = 0; c < kFlags; ++c)
            d.flags.push_back(quint8(rnd.bounded(2)));
    }
    return d;
}

// Built at the first call and kept until the program ends; later calls return the same object, so
// views into its texts stay valid between benchmarks.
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

// Row by row through the table's editing interface, as a program fills one.
std::unique_ptr<dataset::MemTable> makeTable(const Data& d)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setLogicalName(QStringLiteral("BENCH"));
    t->setFields(d.fields);
    // Change logging and controls are switched off for the fill and back on before the table is
    // handed over, so the benchmarks receive it in its ordinary state.
    t->setLogChanges(false);
    t->open();
    t->disableControls();
    for (int r = 0; r < d.rows; ++r) {
        t->append();
        // One field index runs through all four loops, from 0 to 39, which is why the loops must
        // follow the order of the fields.
        int f = 0;
        for (int c = 0; c < kTexts; ++c)
            t->setValue(f++, QString::fromUtf8(d.text(r, c)));
        // The first eight integers fit an int and are passed as one; the ninth, the row version,
        // has to stay 64-bit or it would lose its high bits.
        for (int c = 0; c < kInts; ++c)
            t->setValue(f++, c < 8 ? core::Variant(int(d.integer(r, c))) : core::Variant(d.integer(r, c)));
        for (int c = 0; c < 4; ++c)
            t->setValue(f++, d.real(r, c));
        for (int c = 4; c < kReals; ++c)
            t->setValue(f++, core::DateTime(d.real(r, c)));
        for (int c = 0; c < kFlags; ++c)
            t->setValue(f++, d.flag(r, c));
        t->post();
    }
    t->enableControls();
    t->setLogChanges(true);
    return t;
}

// The rows as a server sends them: a stream written row by row.
QByteArray streamOf(const Data& d)
{
    dataset::TableStream::RowWriter w(1);
    w.beginTable(QStringLiteral("BENCH"), d.fields);
    for (int r = 0; r < d.rows; ++r) {
        // The writer gets values without a field index, so position alone assigns them: the loops
        // must append exactly one value per field, in the order of d.fields, before endRow.
        for (int c = 0; c < kTexts; ++c)
            w.appendText(d.text(r, c));
        for (int c = 0; c < kInts; ++c)
            w.appendInteger(d.integer(r, c));
        for (int c = 0; c < kReals; ++c)
            w.appendReal(d.real(r, c));
        for (int c = 0; c < kFlags; ++c)
            w.appendBoolean(d.flag(r, c));
        w.endRow();
    }
    w.endTable();
    return w.finish();
}

// Holds the fields but no rows, ready for a stream or a file to fill. Callers create it apart from
// the decoding they measure where its cost should stay out.
std::unique_ptr<dataset::MemTable> emptyTable(const Data& d)
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setLogicalName(QStringLiteral("BENCH"));
    t->setFields(d.fields);
    return t;
}

// One table shared by the filter, sort and locate benchmarks. Since they can run interleaved, each
// has to leave it unfiltered and without a sort order for the next.
dataset::MemTable& table100k()
{
    static const std::unique_ptr<dataset::MemTable> t = makeTable(data100k());
    return *t;
}

// Chosen per column in Sqlite::create and used in dump to pick the SQLite call that reads it.
enum class Kind { Text, Integer, Real };

// A connection without SQLite's mutex (one thread, as the memory table), every value read by its
// column's own typed call. A durable one keeps SQLite's journal and syncs, as the table's files
// are written safely (to a new file, synced, renamed).
class Sqlite {
public:
    explicit Sqlite(const char* path = ":memory:", bool durable = false)
    {
        if (sqlite3_open_v2(path, &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open SQLite");
        // Leaving here keeps SQLite's default journal and sync settings for a file that is to be
        // written durably.
        if (durable)
            return;
        // Without a journal SQLite cannot roll back, which is acceptable for rows that can be made
        // again from Data.
        exec("PRAGMA journal_mode = OFF");
        exec("PRAGMA synchronous = OFF");
    }
    // sqlite3_close refuses to close a connection that still has open statements, so the methods
    // below finalize each statement they prepare.
    ~Sqlite() { sqlite3_close(m_db); }
    // A copy would hold the same handle and close it a second time.
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3* db() const { return m_db; }

    // Builds the table, the insert statement and the column kinds from one field list. It has to
    // run before load, which uses m_insert, and before dump, which uses m_kinds. The DROP lets it
    // be called again on the same connection.
    void create(const Data& d)
    {
        exec("DROP TABLE IF EXISTS t");
        QString sql = QStringLiteral("CREATE TABLE t (");
        QString insert = QStringLiteral("INSERT INTO t VALUES (");
        m_kinds.clear();
        for (int i = 0; i < d.fields.size(); ++i) {
            const dataset::Field& f = d.fields[i];
            // Whatever is neither text, float nor date-time becomes INTEGER, booleans included,
            // since SQLite has no boolean storage class. That is why the SQL filter compares B_A
            // with 1.
            const Kind kind = f.isText() ? Kind::Text
                : (f.type() == dataset::FieldType::Float || f.type() == dataset::FieldType::DateTime) ? Kind::Real
                                                                                                     : Kind::Integer;
            m_kinds.push_back(kind);
            const char* type = kind == Kind::Text ? "TEXT" : kind == Kind::Real ? "REAL" : "INTEGER";
            // The separator goes before each column but the first: a text field A and a
            // whole-number field B give "CREATE TABLE t (A TEXT, B INTEGER". The insert gets one
            // placeholder per column in the same pass.
            sql += (i ? QStringLiteral(", ") : QString()) + f.name() + u' ' + QLatin1String(type);
            insert += i ? QStringLiteral(", ?") : QStringLiteral("?");
        }
        exec((sql + u')').toUtf8().constData());
        m_insert = (insert + u')').toUtf8();
    }

    void load(const Data& d)
    {
        // One transaction around all rows; otherwise each insert would be a transaction of its own
        // and the load would mostly measure commits.
        exec("BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, m_insert.constData(), -1, &st, nullptr);
        for (int r = 0; r < d.rows; ++r) {
            // SQLite numbers parameters from 1, so p goes from 1 to 40 over the four loops.
            int p = 1;
            for (int c = 0; c < kTexts; ++c) {
                const QByteArrayView s = d.text(r, c);
                // SQLITE_STATIC makes SQLite use the bytes in place instead of copying them. They
                // lie in d.chars, which outlives the statement.
                sqlite3_bind_text(st, p++, s.data(), int(s.size()), SQLITE_STATIC);
            }
            for (int c = 0; c < kInts; ++c)
                sqlite3_bind_int64(st, p++, d.integer(r, c));
            for (int c = 0; c < kReals; ++c)
                sqlite3_bind_double(st, p++, d.real(r, c));
            for (int c = 0; c < kFlags; ++c)
                sqlite3_bind_int(st, p++, d.flag(r, c) ? 1 : 0);
            sqlite3_step(st);
            // A stepped statement must be reset before it takes new values. Old bindings survive a
            // reset, but the loops overwrite all 40 for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    }

    // Every cell read out, as a dump does: a text's length comes with it.
    qint64 dump()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT * FROM t", -1, &st, nullptr);
        // The total means nothing by itself; it gives each read a use, so that the caller can keep
        // the work from being optimized away.
        qint64 sum = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (m_kinds[size_t(c)]) {
                case Kind::Text:
                    // Adds 1 for a text that is present, plus its length in bytes: "MADRID 12"
                    // adds 1 + 9 = 10, while a null adds 0.
                    sum += (sqlite3_column_text(st, c) != nullptr) + sqlite3_column_bytes(st, c);
                    break;
                case Kind::Integer: sum += sqlite3_column_int64(st, c); break;
                case Kind::Real: sum += qint64(sqlite3_column_double(st, c)); break;
                }
            }
        }
        sqlite3_finalize(st);
        return sum;
    }

    // Runs a query whose first column is a rowid and collects the results, empty when nothing
    // matches. texts[i] is bound to parameter i + 1 without a copy, so the list has to live until
    // the statement is finalized, as a caller's argument does.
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

    // Every page from one database to another (a file written, or a file read into memory).
    static void copy(sqlite3* from, sqlite3* to)
    {
        // The destination comes first in this call, and its whole content is replaced. The copy
        // brings the table but not this class's m_insert and m_kinds, so a database filled this
        // way can be queried with rowids, while load and dump need create first.
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        if (!b)
            throw std::runtime_error(sqlite3_errmsg(to));
        // -1 copies all remaining pages in one step. An I/O or memory failure here is reported
        // again by sqlite3_backup_finish, which must run in either case to release the backup.
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(to));
    }

private:
    sqlite3* m_db = nullptr;
    QByteArray m_insert;
    std::vector<Kind> m_kinds;
};

Sqlite& sqlite100k()
{
    // Held by a plain pointer that is not deleted, so the connection stays open until the process
    // ends.
    static Sqlite* s = [] {
        auto* db = new Sqlite;
        db->create(data100k());
        db->load(data100k());
        return db;
    }();
    return *s;
}

// "and" binds tighter than "or", so a row passes by any of three groups. For the town MADRID the
// pattern accepts the numbers 1 and 10 to 19, 11 of the 100 possible. Any change here must be made
// in kSqlFilter too, or the two engines answer different questions.
const char kFilter[] = "V_COD_AGE = '000123' and F_PESO > 10 or V_POB like 'MADRID 1%' or (I_N1 < 0 and B_A = True)";
const char kSqlFilter[] =
    "SELECT rowid FROM t WHERE V_COD_AGE = '000123' and F_PESO > 10 or V_POB like 'MADRID 1%' or (I_N1 < 0 and B_A = 1)";
const char kSqlSort[] = "SELECT rowid FROM t ORDER BY V_CP, V_POB";

const QByteArray& stream60k()
{
    // The table is a temporary, destroyed once written; only the stream's bytes are kept for the
    // benchmarks that decode or copy them.
    static const QByteArray bytes = dataset::TableStream::write(*makeTable(data60k()), {});
    return bytes;
}

// --- streams, 60,000 rows ---

void BM_TableStreamEncode(benchmark::State& state)
{
    // Static because the library may call this function several times while it looks for an
    // iteration count; the table is then built once, outside the timed loop.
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
    const QByteArray& bytes = stream60k();
    for (auto _ : state) {
        // A fresh target for each pass, so its construction and destruction belong to the measured
        // time.
        dataset::MemTable target;
        target.setFields(data60k().fields);
        dataset::TableStream stream(bytes);
        stream.take(target, QStringLiteral("BENCH"));
        benchmark::DoNotOptimize(target.recordCount());
    }
}
BENCHMARK(BM_TableStreamDecode)->Unit(benchmark::kMillisecond);

// The floor of both: the stream's bytes copied into new memory.
void BM_StreamBytesMemcpy(benchmark::State& state)
{
    const QByteArray& bytes = stream60k();
    for (auto _ : state) {
        // Uninitialized memory avoids a zero fill that would be timed along with the copy.
        QByteArray copy(bytes.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), bytes.constData(), size_t(bytes.size()));
        benchmark::DoNotOptimize(copy.data());
        // Together with DoNotOptimize on the pointer, this makes the compiler treat the copied
        // bytes as observed, so the memcpy cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_StreamBytesMemcpy)->Unit(benchmark::kMillisecond);

void BM_SqliteLoad(benchmark::State& state)
{
    // The connection outlives the passes, so from the second one on the time includes dropping the
    // previous table.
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

// The table to bytes, like for like with the stream.
void BM_SqliteSerialize(benchmark::State& state)
{
    Sqlite db;
    db.create(data60k());
    db.load(data60k());
    sqlite3_int64 size = 0;
    for (auto _ : state) {
        // With flags 0 SQLite returns a newly allocated copy of the database, which the caller
        // frees with sqlite3_free. Both the copy and its release are timed.
        unsigned char* image = sqlite3_serialize(db.db(), "main", &size, 0);
        benchmark::DoNotOptimize(image);
        sqlite3_free(image);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_SqliteSerialize)->Unit(benchmark::kMillisecond);

// --- resident memory, 60,000 rows ---

// A table decoded from the stream's bytes (which are there before): what it holds and its peak.
void BM_MemTableMemory(benchmark::State& state)
{
    const QByteArray& bytes = stream60k();
    for (auto _ : state) {
        std::unique_ptr<dataset::MemTable> t = emptyTable(data60k());
        // Started after the empty table exists, so the figures cover the decoding alone. The inner
        // block destroys the stream before held() is read, which leaves the table as what is held.
        const RssMeter meter;
        {
            dataset::TableStream stream(bytes);
            stream.take(*t, QStringLiteral("BENCH"));
        }
        state.counters["held_mib"] = meter.held() / RssMeter::kMiB;
        state.counters["peak_mib"] = meter.peak() / RssMeter::kMiB;
        benchmark::DoNotOptimize(t->recordCount());
    }
}
// A single pass, because memory freed by an earlier one may stay resident and make the next seem
// to need less.
BENCHMARK(BM_MemTableMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows inserted into SQLite in memory from the prepared values.
void BM_SqliteMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const RssMeter meter;
        Sqlite db;
        db.create(data60k());
        db.load(data60k());
        state.counters["held_mib"] = meter.held() / RssMeter::kMiB;
        state.counters["peak_mib"] = meter.peak() / RssMeter::kMiB;
    }
}
BENCHMARK(BM_SqliteMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- filter, sort and locate over 100,000 rows ---

// Checked once before the filter's and locate's runs: the memory table's filter keeps as many of
// the 100,000 rows as SQLite's query, and both find a row of the located key.
bool sameRowsAsSqlite()
{
    // The static runs the comparison at the first call and keeps its answer, so the four
    // benchmarks that ask share one check.
    static const bool same = [] {
        dataset::MemTable& t = table100k();
        t.setFilter(QString::fromLatin1(kFilter));
        t.setFiltered(true);
        const int filtered = t.recordCount();
        t.setFiltered(false);
        const Data& d = data100k();
        // Row 90,000 of 100,000, so a search from the top has most of the table to pass.
        const int target = d.rows * 9 / 10;
        t.first();
        const bool located = t.locate(QStringLiteral("V_CP;V_POB"), {QString::fromUtf8(d.text(target, 1)), QString::fromUtf8(d.text(target, 2))});
        const QList<QByteArray> key{d.text(target, 1).toByteArray(), d.text(target, 2).toByteArray()};
        Sqlite& db = sqlite100k();
        // Requiring at least one filtered row keeps two empty results from counting as agreement.
        return filtered > 0 && size_t(filtered) == db.rowids(kSqlFilter).size() && located
               && db.rowids("SELECT rowid FROM t WHERE V_CP = ? AND V_POB = ? LIMIT 1", key).size() == 1;
    }();
    return same;
}

void BM_MemTableFilter(benchmark::State& state)
{
    if (!sameRowsAsSqlite()) {
        state.SkipWithError("the filter or locate finds other rows than SQLite");
        return;
    }
    dataset::MemTable& t = table100k();
    t.setFilter(QString::fromLatin1(kFilter));
    for (auto _ : state) {
        t.setFiltered(true);
        // Reading the count inside the measure includes any filtering put off until the rows are
        // needed. Switching the filter off again is left out of the time.
        benchmark::DoNotOptimize(t.recordCount());
        state.PauseTiming();
        t.setFiltered(false);
        state.ResumeTiming();
    }
    // Filtered once more, untimed, to report the row count, then switched off because the table is
    // shared.
    t.setFiltered(true);
    state.counters["rows"] = t.recordCount();
    t.setFiltered(false);
}
BENCHMARK(BM_MemTableFilter)->Unit(benchmark::kMillisecond);

void BM_SqliteFilter(benchmark::State& state)
{
    if (!sameRowsAsSqlite()) {
        state.SkipWithError("the filter or locate finds other rows than SQLite");
        return;
    }
    Sqlite& db = sqlite100k();
    size_t rows = 0;
    // The time covers preparing the query, scanning and collecting the rowids.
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
        // Dropping the order makes the next pass sort again. The count is read before the clock
        // resumes, so that any work this puts off is not charged to the next sort.
        t.setIndexFieldNames(QString());
        t.recordCount();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemTableSort)->Unit(benchmark::kMillisecond);

void BM_SqliteSort(benchmark::State& state)
{
    Sqlite& db = sqlite100k();
    // create makes no index on these columns, so SQLite has to sort anew in each pass.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.rowids(kSqlSort).size());
}
BENCHMARK(BM_SqliteSort)->Unit(benchmark::kMillisecond);

void BM_MemTableLocate(benchmark::State& state)
{
    if (!sameRowsAsSqlite()) {
        state.SkipWithError("the filter or locate finds other rows than SQLite");
        return;
    }
    dataset::MemTable& t = table100k();
    const Data& d = data100k();
    const int target = d.rows * 9 / 10;
    // Built before the loop, so converting the key's texts is not timed.
    const QList<core::Variant> key{QString::fromUtf8(d.text(target, 1)), QString::fromUtf8(d.text(target, 2))};
    for (auto _ : state) {
        // Each pass starts from the first row, not from the row the previous locate found.
        t.first();
        benchmark::DoNotOptimize(t.locate(QStringLiteral("V_CP;V_POB"), key));
    }
}
BENCHMARK(BM_MemTableLocate)->Unit(benchmark::kMicrosecond);

void BM_SqliteLocate(benchmark::State& state)
{
    if (!sameRowsAsSqlite()) {
        state.SkipWithError("the filter or locate finds other rows than SQLite");
        return;
    }
    Sqlite& db = sqlite100k();
    const Data& d = data100k();
    const int target = d.rows * 9 / 10;
    const QList<QByteArray> key{d.text(target, 1).toByteArray(), d.text(target, 2).toByteArray()};
    // LIMIT 1 ends the scan at the first match, as locate stops at one row. Preparing and
    // finalizing the statement are part of each pass.
    for (auto _ : state)
        benchmark::DoNotOptimize(db.rowids("SELECT rowid FROM t WHERE V_CP = ? AND V_POB = ? LIMIT 1", key).size());
}
BENCHMARK(BM_SqliteLocate)->Unit(benchmark::kMicrosecond);

// --- a million rows: load, filter, sort, save and reload, each timed, and the peak ---

constexpr int kMillion = 1000000;

const Data& dataMillion()
{
    // Stays in memory until exit: its numbers, offsets and flags take 299 MB (160 + 72 + 64 + 3),
    // with the texts' bytes on top.
    static const Data d = makeData(kMillion);
    return d;
}

// A lap timer: it returns the time since start and moves start to now, so successive calls time
// successive steps. A call whose result is ignored throws away the span since the last one.
double secondsSince(std::chrono::steady_clock::time_point& start)
{
    const auto now = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(now - start).count();
    start = now;
    return s;
}

// The first sort of a table just loaded from a server's stream, at 100,000 and 1,000,000 rows:
// both sizes measured alike (the load outside the measure), for how the sort grows.
void BM_MemTableFirstSort(benchmark::State& state)
{
    const Data& d = state.range(0) == kMillion ? dataMillion() : data100k();
    const QByteArray prepared = streamOf(d);
    for (auto _ : state) {
        state.PauseTiming();
        // A new table for each pass, since a table sorted before would no longer give a first
        // sort.
        std::unique_ptr<dataset::MemTable> t = emptyTable(d);
        {
            dataset::TableStream stream(prepared);
            stream.take(*t, QStringLiteral("BENCH"));
        }
        state.ResumeTiming();
        t->setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
        benchmark::DoNotOptimize(t->recordCount());
        state.PauseTiming();
        // Destroyed while the clock is stopped, so freeing a million rows does not count as
        // sorting.
        t.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemTableFirstSort)->Arg(100000)->Arg(kMillion)->Iterations(3)->Unit(benchmark::kMillisecond);

// Loaded from the stream a server sends (its bytes arriving inside the measure), saved to a file
// and read back from it.
void BM_MemTableMillion(benchmark::State& state)
{
    const Data& d = dataMillion();
    const QByteArray prepared = streamOf(d);
    // The directory and the file saved in it are removed when this object goes out of scope.
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.dmt"));
    for (auto _ : state) {
        const RssMeter meter;
        auto clock = std::chrono::steady_clock::now();
        std::unique_ptr<dataset::MemTable> t = emptyTable(d);
        {
            QByteArray bytes(prepared.size(), Qt::Uninitialized);
            std::memcpy(bytes.data(), prepared.constData(), size_t(prepared.size()));
            dataset::TableStream stream(bytes);
            // Gives up this function's own hold on the buffer, so that it does not keep the bytes
            // alive while the table is filled.
            bytes = QByteArray();
            stream.take(*t, QStringLiteral("BENCH"));
        }
        state.counters["load_s"] = secondsSince(clock);
        state.counters["held_mib"] = meter.held() / RssMeter::kMiB;
        t->setFilter(QString::fromLatin1(kFilter));
        t->setFiltered(true);
        state.counters["rows"] = t->recordCount();
        state.counters["filter_s"] = secondsSince(clock);
        t->setFiltered(false);
        // Discards the time spent removing the filter, so sort_s starts clean; the call before
        // saving does the same for dropping the order.
        secondsSince(clock);
        t->setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
        benchmark::DoNotOptimize(t->recordCount());
        state.counters["sort_s"] = secondsSince(clock);
        t->setIndexFieldNames(QString());
        t->recordCount();
        secondsSince(clock);
        dataset::TableStream::saveFile(*t, file);
        state.counters["save_s"] = secondsSince(clock);
        // Replacing the pointer frees the loaded table, so the reload does not have the old rows
        // beside it.
        t = emptyTable(d);
        // The reload's own peak, from what is resident once the table is gone.
        const double peakSoFar = meter.peak();
        const RssMeter reloadMeter;
        // Restarts the clock after the old table is freed and the memory is read, so neither
        // enters reload_s.
        secondsSince(clock);
        dataset::TableStream::loadFile(*t, file);
        state.counters["reload_s"] = secondsSince(clock);
        state.counters["reload_peak_mib"] = reloadMeter.peak() / RssMeter::kMiB;
        // The peak was also read before the second meter started, and the larger of the two
        // readings covers both stages.
        state.counters["peak_mib"] = std::max(peakSoFar, meter.peak()) / RssMeter::kMiB;
        if (t->recordCount() != kMillion)
            state.SkipWithError("the file does not hold every row");
    }
}
BENCHMARK(BM_MemTableMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

// Inserted from the prepared values, saved to a database file and read back into memory.
void BM_SqliteMillion(benchmark::State& state)
{
    const Data& d = dataMillion();
    const QTemporaryDir dir;
    const QByteArray file = dir.filePath(QStringLiteral("bench.sqlite")).toUtf8();
    for (auto _ : state) {
        const RssMeter meter;
        auto clock = std::chrono::steady_clock::now();
        auto db = std::make_unique<Sqlite>();
        db->create(d);
        db->load(d);
        state.counters["load_s"] = secondsSince(clock);
        state.counters["held_mib"] = meter.held() / RssMeter::kMiB;
        state.counters["rows"] = double(db->rowids(kSqlFilter).size());
        state.counters["filter_s"] = secondsSince(clock);
        benchmark::DoNotOptimize(db->rowids(kSqlSort).size());
        state.counters["sort_s"] = secondsSince(clock);
        // Clears the file of an earlier pass so the copy goes to a new one; a missing file merely
        // makes remove return false.
        QFile::remove(QString::fromUtf8(file));
        {
            // Opened as durable, so the save pays for journal and syncs. The block closes the file
            // before save_s is taken, which puts the close inside the time.
            Sqlite out(file.constData(), true);
            Sqlite::copy(db->db(), out.db());
        }
        state.counters["save_s"] = secondsSince(clock);
        // The reload's own peak, from what is resident once the database is gone.
        db.reset();
        const double peakSoFar = meter.peak();
        const RssMeter reloadMeter;
        // The empty database in memory is opened before the clock restarts, while opening the file
        // and copying its pages are timed.
        db = std::make_unique<Sqlite>();
        secondsSince(clock);
        {
            Sqlite in(file.constData());
            Sqlite::copy(in.db(), db->db());
        }
        state.counters["reload_s"] = secondsSince(clock);
        state.counters["reload_peak_mib"] = reloadMeter.peak() / RssMeter::kMiB;
        state.counters["peak_mib"] = std::max(peakSoFar, meter.peak()) / RssMeter::kMiB;
        // Counts the rows through a query on the copied table, which shows that the file held all
        // of them.
        if (db->rowids("SELECT rowid FROM t").size() != size_t(kMillion))
            state.SkipWithError("the file does not hold every row");
    }
}
BENCHMARK(BM_SqliteMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Supplies main, which reads the command-line flags and runs the benchmarks registered above.
BENCHMARK_MAIN();
