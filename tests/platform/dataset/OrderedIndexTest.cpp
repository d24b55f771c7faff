#include "platform/dataset/OrderedIndex.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"

#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <memory>
#include <vector>

using dataset::MemTable;

namespace {

// Letters that others fold to or that fold to others (sharp s, Kelvin sign, long s, micro sign,
// y with diaeresis), accents, digits and a space.
const char16_t kUnits[] = {u'a', u'A', u'\u00E1', u'\u00C1', u'b', u'B', u'\u00DF', u'\u1E9E', u'k', u'K', u'\u212A',
                           u's', u'S', u'\u017F', u'\u00B5', u'\u039C', u'\u03BC', u'\u00FF', u'\u0178', u'1', u' '};

QString randomText(QRandomGenerator& rnd, int maxSize)
{
    QString s;
    const int size = int(rnd.bounded(maxSize + 1));
    for (int i = 0; i < size; ++i)
        s.append(QChar(kUnits[rnd.bounded(int(std::size(kUnits)))]));
    return s;
}

core::Variant randomTextCell(QRandomGenerator& rnd)
{
    return rnd.bounded(8) == 0 ? core::Variant::null() : core::Variant(randomText(rnd, 4));
}

core::Variant randomIntCell(QRandomGenerator& rnd)
{
    return rnd.bounded(8) == 0 ? core::Variant::null() : core::Variant(int(rnd.bounded(4)));
}

QString fromSqlite(sqlite3_value* v)
{
    return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_value_text16(v)), sqlite3_value_bytes16(v) / 2);
}

// Unit by unit, as the tables fold texts.
QString folded(QString s)
{
    for (QChar& c : s)
        c = c.toCaseFolded();
    return s;
}

// begins(text, prefix, caseInsensitive) and same(text, value, caseInsensitive); null texts match
// nothing.
void textTest(sqlite3_context* ctx, sqlite3_value** args, bool prefix)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const bool ci = sqlite3_value_int(args[2]) != 0;
    const QString t = ci ? folded(fromSqlite(args[0])) : fromSqlite(args[0]);
    const QString p = ci ? folded(fromSqlite(args[1])) : fromSqlite(args[1]);
    sqlite3_result_int(ctx, prefix ? t.startsWith(p) : t == p);
}

// The rows of a table, read in their natural order, in SQLite: the orders and searches the table
// gives are asked of it.
class Oracle {
public:
    Oracle()
    {
        sqlite3_open(":memory:", &m_db);
        // Texts by their UTF-16 units, shorter first.
        sqlite3_create_collation_v2(m_db, "UNITS", SQLITE_UTF16, nullptr,
                                    [](void*, int an, const void* a, int bn, const void* b) {
                                        const QStringView x(static_cast<const char16_t*>(a), an / 2);
                                        const QStringView y(static_cast<const char16_t*>(b), bn / 2);
                                        return x.compare(y);
                                    },
                                    nullptr);
        sqlite3_create_function_v2(m_db, "begins", 3, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                   [](sqlite3_context* c, int, sqlite3_value** v) { textTest(c, v, true); }, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "same", 3, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                   [](sqlite3_context* c, int, sqlite3_value** v) { textTest(c, v, false); }, nullptr, nullptr, nullptr);
        exec("CREATE TABLE t (id INTEGER, ord INTEGER, a TEXT COLLATE UNITS, b INTEGER)");
    }
    ~Oracle() { sqlite3_close(m_db); }
    Oracle(const Oracle&) = delete;
    Oracle& operator=(const Oracle&) = delete;

    // The rows that natural shows (a table without order or filter).
    void load(MemTable& natural)
    {
        exec("DELETE FROM t");
        sqlite3_stmt* st = prepare("INSERT INTO t VALUES (?, ?, ?, ?)");
        for (int i = 0; i < natural.recordCount(); ++i) {
            sqlite3_bind_int(st, 1, natural.valueAt(i, natural.fieldIndex(QStringLiteral("I_ID"))).toInt());
            sqlite3_bind_int(st, 2, i);
            const core::Variant a = natural.valueAt(i, natural.fieldIndex(QStringLiteral("V_A")));
            const QString s = a.toString();
            if (a.isEmpty())
                sqlite3_bind_null(st, 3);
            else
                sqlite3_bind_text16(st, 3, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            const core::Variant b = natural.valueAt(i, natural.fieldIndex(QStringLiteral("I_B")));
            if (b.isEmpty())
                sqlite3_bind_null(st, 4);
            else
                sqlite3_bind_int64(st, 4, b.toInt64());
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }

    // The ids of the rows meeting where (with ?1 a text and ?2 a flag), in the order given.
    std::vector<int> ids(const QString& where, const QString& order, const QString& text = {}, bool flag = false)
    {
        const QByteArray sql = ("SELECT id FROM t WHERE " + where + " ORDER BY " + order + ", ord").toUtf8();
        sqlite3_stmt* st = prepare(sql.constData());
        sqlite3_bind_text16(st, 1, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, flag);
        std::vector<int> out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        return out;
    }

private:
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db) << " in " << sql;
        return st;
    }

    sqlite3* m_db = nullptr;
};

std::vector<int> shownIds(MemTable& t)
{
    std::vector<int> out;
    const int id = t.fieldIndex(QStringLiteral("I_ID"));
    for (int i = 0; i < t.recordCount(); ++i)
        out.push_back(t.valueAt(i, id).toInt());
    return out;
}

QList<dataset::Field> indexedFields()
{
    return dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_A t10; I_B i"));
}

// One order of the table: its index field names and the same order in SQL.
struct Order {
    const char* indexFields;
    const char* sql;
};

class OrderedIndexOracle : public ::testing::TestWithParam<Order> {
protected:
    void SetUp() override
    {
        table.setLogicalName(QStringLiteral("IDX"));
        table.setFields(indexedFields());
        table.open();
        natural.cloneCursor(table);
        sorted.cloneCursor(table);
        sorted.setIndexFieldNames(QString::fromLatin1(GetParam().indexFields));
        // Kept filtered through every change below, in both letter cases.
        for (int k = 0; k < 2; ++k) {
            MemTable& f = filtered[k];
            f.setFilterCaseInsensitive(k == 1);
            f.setFilter(QStringLiteral("V_A LIKE 'a%'"));
            f.setFiltered(true);
            f.cloneCursor(table);
            f.setIndexFieldNames(QString::fromLatin1(GetParam().indexFields));
        }
    }

    void addRow(MemTable& t, bool before)
    {
        before ? t.insert() : t.append();
        t.setValue(QStringLiteral("I_ID"), ++lastId);
        t.setValue(QStringLiteral("V_A"), randomTextCell(rnd));
        t.setValue(QStringLiteral("I_B"), randomIntCell(rnd));
        t.post();
    }

    // A random change through the table that writes, or through its sorted copy.
    void change()
    {
        MemTable& t = rnd.bounded(2) ? table : sorted;
        const int kind = int(rnd.bounded(100));
        if (t.recordCount() > 0)
            t.setRecNo(1 + int(rnd.bounded(t.recordCount())));
        if (kind < 35 || t.isEmpty()) {
            addRow(t, kind % 2 == 0);
        } else if (kind < 75) {
            t.edit();
            if (rnd.bounded(3))
                t.setValue(QStringLiteral("V_A"), randomTextCell(rnd));
            if (rnd.bounded(3))
                t.setValue(QStringLiteral("I_B"), randomIntCell(rnd));
            rnd.bounded(5) == 0 ? t.cancel() : t.post();
        } else if (kind < 95) {
            t.deleteRecord();
        } else if (kind < 97) {
            table.cancelChanges();
        } else if (kind < 99) {
            load();
        } else {
            table.clearChanges();
        }
    }

    // Fresh rows from a stream, as a table is reloaded.
    void load()
    {
        MemTable other;
        other.setLogicalName(QStringLiteral("IDX"));
        other.setFields(indexedFields());
        other.open();
        for (int i = int(rnd.bounded(30)); i > 0; --i)
            addRow(other, false);
        dataset::TableStream(dataset::TableStream::write(other, {})).take(table, QStringLiteral("IDX"));
    }

    // A table for many rows, its changes not logged, with 64-bit integers and long texts.
    static void openLarge(MemTable& big)
    {
        big.setLogicalName(QStringLiteral("IDX"));
        big.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_A t60; I_B li")));
        big.setLogChanges(false);
        big.open();
    }

    // big in the order of the parameter, as SQLite orders its rows.
    void expectSortedAsSqlite(MemTable& big)
    {
        MemTable natural;
        natural.cloneCursor(big);
        oracle.load(natural);
        big.setIndexFieldNames(QString::fromLatin1(GetParam().indexFields));
        EXPECT_EQ(shownIds(big), oracle.ids(QStringLiteral("1"), QString::fromLatin1(GetParam().sql)));
    }

    // The sorted copy's order, its filters, locates and finds, each as SQLite gives them.
    void check()
    {
        oracle.load(natural);
        const QString order = QString::fromLatin1(GetParam().sql);
        ASSERT_EQ(shownIds(sorted), oracle.ids(QStringLiteral("1"), order));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k ? "kept filtered without letter case" : "kept filtered");
            ASSERT_EQ(shownIds(filtered[k]), oracle.ids(QStringLiteral("begins(a, 'a', ?2)"), order, {}, k == 1));
        }
        for (int round = 0; round < 6; ++round) {
            const QString key = randomText(rnd, round < 3 ? 2 : 4);
            const bool ci = round % 2 == 1;
            SCOPED_TRACE(QStringLiteral("key \"%1\"%2").arg(key, ci ? QStringLiteral(" without letter case") : QString()).toStdString());
            sorted.setFilterCaseInsensitive(ci);
            for (const bool prefix : {true, false}) {
                const QString escaped = QString(key).replace(u'\'', QStringLiteral("''"));
                const QString where = prefix ? QStringLiteral("begins(a, ?1, ?2)") : QStringLiteral("same(a, ?1, ?2)");
                const std::vector<int> expected = oracle.ids(where, order, key, ci);
                sorted.setFilter(prefix ? QStringLiteral("V_A LIKE '%1%'").arg(escaped) : QStringLiteral("V_A = '%1'").arg(escaped));
                sorted.setFiltered(true);
                ASSERT_EQ(shownIds(sorted), expected) << (prefix ? "LIKE" : "=");
                sorted.setFiltered(false);
                // Beside another condition, which the rows of the range are tested on.
                sorted.setFilter(QStringLiteral("V_A LIKE '%1%' AND I_B = 1").arg(escaped));
                sorted.setFiltered(true);
                if (prefix) {
                    ASSERT_EQ(shownIds(sorted), oracle.ids(where + QStringLiteral(" AND b = 1"), order, key, ci));
                }
                sorted.setFiltered(false);

                const auto options = MemTable::LocateOptions(prefix ? MemTable::LocateOption::PartialKey : MemTable::LocateOptions())
                                     | (ci ? MemTable::LocateOption::CaseInsensitive : MemTable::LocateOptions());
                const std::optional<int> at = sorted.find(QStringLiteral("V_A"), {key}, options);
                ASSERT_EQ(at.has_value(), !expected.empty());
                if (at) {
                    EXPECT_EQ(sorted.valueAt(*at - 1, 0).toInt(), expected.front());
                }
                const int b = int(rnd.bounded(4));
                const std::vector<int> both = oracle.ids(where + QStringLiteral(" AND b = %1").arg(b), order, key, ci);
                const std::optional<int> bothAt = sorted.find(QStringLiteral("I_B;V_A"), {b, key}, options);
                ASSERT_EQ(bothAt.has_value(), !both.empty());
                if (bothAt) {
                    EXPECT_EQ(sorted.valueAt(*bothAt - 1, 0).toInt(), both.front());
                }
            }
        }
        const std::vector<int> empty = oracle.ids(QStringLiteral("a IS NULL"), order);
        const std::optional<int> emptyAt = sorted.find(QStringLiteral("V_A"), {core::Variant::null()});
        ASSERT_EQ(emptyAt.has_value(), !empty.empty());
        if (emptyAt) {
            EXPECT_EQ(sorted.valueAt(*emptyAt - 1, 0).toInt(), empty.front());
        }
    }

    QRandomGenerator rnd{20240501};
    Oracle oracle;
    MemTable table;
    MemTable natural;
    MemTable sorted;
    MemTable filtered[2];
    int lastId = 0;
};

TEST_P(OrderedIndexOracle, ShowsFiltersAndLocatesTheRowsSqliteFindsInItsOrderThroughRandomChanges)
{
    check(); // empty
    for (int step = 0; step < 400; ++step) {
        change();
        if (step % 10 == 9) {
            SCOPED_TRACE(step);
            check();
            if (HasFatalFailure())
                return;
        }
    }
    table.close();
    table.open();
    for (MemTable* t : {&natural, &sorted, &filtered[0], &filtered[1]})
        t->cloneCursor(table);
    check(); // emptied
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderedIndexOracle,
                         ::testing::Values(Order{"V_A;I_B", "a, b"}, Order{"V_A DESC;I_B", "a DESC, b"},
                                           Order{"I_B;V_A DESC", "b, a DESC"}, Order{"I_B DESC;V_A", "b DESC, a"}));

// Tables large enough to be sorted by their keys' bytes, with runs of ties long and short, texts
// sharing prefixes far longer than a key holds, and integers at both ends of their range, in the
// order SQLite gives; each shape of texts once, as the units beyond Latin-1 lie nowhere, only past
// the shared prefixes, or anywhere.
TEST_P(OrderedIndexOracle, SortsLargeTablesWithManyTiesAndLongSharedPrefixesAsSqlite)
{
    const QString prefixes[] = {QString(), QStringLiteral("a"), QStringLiteral("CALLE"), QStringLiteral("CALLE MAYOR"),
                                QStringLiteral("CALLE MAYOR DE LA VILLA, "), QStringLiteral("CALLE MAYOR DE LA VILLA, 1"),
                                QStringLiteral("CALLE MAYOR DE LA VILLA, 12 BAJO IZQUIERDA "), QStringLiteral("\u00E1\u00E1\u00E1\u00E1\u00E1\u00E1\u00E1\u00E1")};
    const char16_t narrowTails[] = {u'a', u'b', u'A', u'0', u' ', u'\0', u'\u00FF'};
    const char16_t wideTails[] = {u'a', u'\u00FF', u'\u0100', u'\u212A', u'\uFFEE', u'\0'};
    const qint64 extremes[] = {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min() + 1, -1, 0, 1,
                               std::numeric_limits<qint64>::max()};
    enum class Wide { Nowhere, PastPrefixes, Anywhere };
    for (const Wide wide : {Wide::Nowhere, Wide::PastPrefixes, Wide::Anywhere}) {
        SCOPED_TRACE(int(wide));
        MemTable big;
        openLarge(big);
        QRandomGenerator random(77 + int(wide));
        for (int i = 0; i < 12000; ++i) {
            big.append();
            big.setValue(QStringLiteral("I_ID"), i);
            // A fifth of the texts null: one run longer than the byte sort's threshold.
            if (random.bounded(5) != 0) {
                const int p = int(random.bounded(int(std::size(prefixes))));
                QString a = prefixes[p];
                const bool wideTail = wide == Wide::Anywhere || (wide == Wide::PastPrefixes && a.size() > 14);
                for (int k = int(random.bounded(4)); k > 0; --k)
                    a += wideTail ? QChar(wideTails[random.bounded(int(std::size(wideTails)))])
                                  : QChar(narrowTails[random.bounded(int(std::size(narrowTails)))]);
                big.setValue(QStringLiteral("V_A"), a);
            }
            // Mostly distinct integers, so that few rows tie on them and the texts after them
            // are keyed run by run; some at the ends of the range and some null.
            const int kind = int(random.bounded(100));
            if (kind >= 4)
                big.setValue(QStringLiteral("I_B"), kind < 10 ? extremes[random.bounded(int(std::size(extremes)))]
                                                              : qint64(random.generate64()));
            big.post();
        }
        // Rows moved before others, so that the natural order is not the slots' order.
        for (int i = 0; i < 50; ++i) {
            big.setRecNo(1 + int(random.bounded(big.recordCount())));
            big.insert();
            big.setValue(QStringLiteral("I_ID"), 12000 + i);
            big.setValue(QStringLiteral("V_A"), prefixes[4]);
            big.setValue(QStringLiteral("I_B"), extremes[0]);
            big.post();
        }
        expectSortedAsSqlite(big);
    }
}

// Large tables whose first keys tie in many short runs (a few rows per value, as postcodes over
// towns), settled by the second key, itself tied in part on texts longer than a key holds, with
// nulls in both, in the order SQLite gives; for each spread of the first keys.
TEST_P(OrderedIndexOracle, SortsLargeTablesWhoseFirstKeysTieInShortRunsAsSqlite)
{
    const char* const towns[] = {"MADRID", "VIGO", "GIJON", "BARCELONA", "VALLADOLID", "SEVILLA", "VALENCIA", "VALENCIANA"};
    for (const int values : {2, 700, 6000}) {
        SCOPED_TRACE(values);
        MemTable big;
        openLarge(big);
        QRandomGenerator random(500 + values);
        for (int i = 0; i < 14000; ++i) {
            big.append();
            big.setValue(QStringLiteral("I_ID"), i);
            if (random.bounded(20) != 0)
                big.setValue(QStringLiteral("V_A"),
                             QString(QString::fromLatin1(towns[random.bounded(int(std::size(towns)))]) + u' ' + QString::number(random.bounded(12))));
            if (random.bounded(25) != 0)
                big.setValue(QStringLiteral("I_B"), qint64(random.bounded(values)) - values / 2);
            big.post();
        }
        expectSortedAsSqlite(big);
    }
}

// Large tables of several kinds of fields in random orders of several keys, as SQLite orders them:
// short codes, long texts sharing long prefixes, few or many distinct integers and reals, 64-bit
// integers at both ends of their range, each with nulls and ties, some rows moved before others,
// and for each shape of texts once: Latin-1 only, or with units beyond it in the codes and texts.
class LargeSortOracle : public ::testing::TestWithParam<Order> {
protected:
    static inline const char* const kFields = "I_ID i; V_C t10; V_L t80; V_U t40; I_N i; I_X li; F_R r; V_E t5; I_W li";

    // Every field's cells into SQLite's table t (id, ord and one column per field after I_ID,
    // named after it), in natural's order.
    void load(MemTable& natural)
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        sqlite3_create_collation_v2(db, "UNITS", SQLITE_UTF16, nullptr,
                                    [](void*, int an, const void* a, int bn, const void* b) {
                                        return QStringView(static_cast<const char16_t*>(a), an / 2)
                                            .compare(QStringView(static_cast<const char16_t*>(b), bn / 2));
                                    },
                                    nullptr);
        QString create = QStringLiteral("CREATE TABLE t (id INTEGER, ord INTEGER");
        QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?");
        const QList<dataset::Field> fields = natural.fields();
        for (int f = 1; f < fields.size(); ++f) {
            create += u", " + fields[f].name() + (fields[f].isText() ? u" TEXT COLLATE UNITS" : fields[f].type() == dataset::FieldType::Float ? u" REAL" : u" INTEGER");
            insert += QStringLiteral(", ?");
        }
        ASSERT_EQ(sqlite3_exec(db, (create + u')').toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, (insert + u')').toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < natural.recordCount(); ++i) {
            sqlite3_bind_int(st, 1, natural.valueAt(i, 0).toInt());
            sqlite3_bind_int(st, 2, i);
            for (int f = 1; f < fields.size(); ++f) {
                const core::Variant v = natural.valueAt(i, f);
                if (v.isEmpty()) {
                    sqlite3_bind_null(st, f + 2);
                } else if (fields[f].isText()) {
                    const QString text = v.toString();
                    sqlite3_bind_text16(st, f + 2, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
                } else if (fields[f].type() == dataset::FieldType::Float) {
                    sqlite3_bind_double(st, f + 2, v.toDouble());
                } else {
                    sqlite3_bind_int64(st, f + 2, v.toInt64());
                }
            }
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    std::vector<int> sqliteIds(const char* order)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, QByteArray(QByteArray("SELECT id FROM t ORDER BY ") + order + ", ord").constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        std::vector<int> out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        return out;
    }

    void TearDown() override { sqlite3_close(db); }

    void sortsAsSqlite(int kRows);

    sqlite3* db = nullptr;
};

void LargeSortOracle::sortsAsSqlite(const int kRows)
{
    const QString towns[] = {QStringLiteral("MADRID"), QStringLiteral("VIGO"), QStringLiteral("VALLADOLID"), QStringLiteral("VALENCIA"),
                             QStringLiteral("VALENCIANA"), QStringLiteral("\u00C1VILA"), QStringLiteral("A CORU\u00D1A")};
    const QString street = QStringLiteral("CALLE MAYOR DE LA VILLA DE ABAJO, N\u00DAMERO ");
    const qint64 extremes[] = {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min() + 1, -1, 0, 1,
                               std::numeric_limits<qint64>::max()};
    const double reals[] = {-0.0, 0.0, -1.5, 1.5, 2.25, -1e300, 1e300, 0.1};
    // Too many to rank, spread too wide to share a number with much else.
    std::vector<qint64> spread(kRows / 3);
    QRandomGenerator pool(33);
    for (qint64& v : spread)
        v = qint64(pool.generate64() >> 2) - (qint64(1) << 60);
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "units beyond Latin-1" : "Latin-1");
        MemTable big;
        big.setLogicalName(QStringLiteral("BIG"));
        big.setFields(dataset::FieldDefParser::parse(QString::fromLatin1(kFields)));
        big.setLogChanges(false);
        big.open();
        QRandomGenerator random(900 + (wide ? 1 : 0));
        const auto maybe = [&random](const core::Variant& v) { return random.bounded(10) == 0 ? core::Variant::null() : v; };
        for (int i = 0; i < kRows; ++i) {
            // Rows moved before others, so that the natural order is not the slots' order.
            if (i > 0 && random.bounded(50) == 0) {
                big.setRecNo(1 + int(random.bounded(big.recordCount())));
                big.insert();
            } else {
                big.append();
            }
            big.setValue(0, i);
            QString code = QString::number(random.bounded(3000)).rightJustified(5, u'0');
            if (wide && random.bounded(100) == 0)
                code[1] = QChar(u'\u2460' + char16_t(random.bounded(3)));
            big.setValue(1, maybe(code));
            const QString town = towns[random.bounded(int(std::size(towns)))];
            big.setValue(2, maybe(random.bounded(2) ? QString(street + QString::number(random.bounded(40)) + (wide ? QStringLiteral(" \u20AC") : QString()))
                                                    : QString(town + u' ' + QString::number(random.bounded(20)))));
            big.setValue(3, maybe(QStringLiteral("%1 %2").arg(town).arg(random.generate64() % 1000000000)));
            big.setValue(4, maybe(int(random.bounded(12)) - 6));
            big.setValue(5, maybe(random.bounded(4) == 0 ? extremes[random.bounded(int(std::size(extremes)))] : qint64(random.generate64() >> 2) % 40));
            big.setValue(6, maybe(reals[random.bounded(int(std::size(reals)))]));
            big.setValue(8, maybe(spread[random.bounded(int(spread.size()))]));
            big.post();
        }
        MemTable natural;
        natural.cloneCursor(big);
        load(natural);
        if (HasFatalFailure())
            return;
        big.setIndexFieldNames(QString::fromLatin1(GetParam().indexFields));
        EXPECT_EQ(shownIds(big), sqliteIds(GetParam().sql));
        sqlite3_close(db);
        db = nullptr;
    }
}

TEST_P(LargeSortOracle, SortsAsSqlite)
{
    sortsAsSqlite(20000);
}

// Each order once: keys that one number covers whole (short codes, small integers, ranks of few
// texts, reals or extreme integers), keys past what it covers (distinct texts, or integers too
// spread to share it, the order's ties then settled key by key), a field without any value, and
// directions mixed.
INSTANTIATE_TEST_SUITE_P(Orders, LargeSortOracle,
                         ::testing::Values(Order{"V_C;I_N", "V_C, I_N"}, Order{"V_C DESC;F_R;I_N DESC", "V_C DESC, F_R, I_N DESC"},
                                           Order{"V_L;V_C", "V_L, V_C"}, Order{"I_N;V_U", "I_N, V_U"},
                                           Order{"F_R DESC;V_L DESC;I_X", "F_R DESC, V_L DESC, I_X"}, Order{"I_X;V_E;I_N", "I_X, V_E, I_N"},
                                           Order{"V_U DESC;I_N", "V_U DESC, I_N"}, Order{"V_E DESC;I_X DESC;V_C", "V_E DESC, I_X DESC, V_C"},
                                           Order{"I_W;V_C", "I_W, V_C"}, Order{"V_C;I_W DESC;I_N", "V_C, I_W DESC, I_N"}));

// Tables larger than the caches, whose numbers are parted by their top digit before the rest.
class LargeSortOracleBeyondTheCaches : public LargeSortOracle {};

TEST_P(LargeSortOracleBeyondTheCaches, SortsAsSqlite)
{
    sortsAsSqlite(300000);
}

INSTANTIATE_TEST_SUITE_P(Orders, LargeSortOracleBeyondTheCaches,
                         ::testing::Values(Order{"V_C;I_N", "V_C, I_N"}));

// The index alone over a store: the ranges it finds, kept in step with rows that come, change and go.
TEST(OrderedIndex, FindsEqualAndPrefixRangesOfTheLeadingKeysAndStopsWhereItCannotSearch)
{
    dataset::TableStore store(dataset::FieldDefParser::parse(QStringLiteral("V_A t5; I_B i; F_C r")));
    const auto add = [&store](const char* a, int b) {
        const dataset::RowId row = store.appendRow();
        store.column(0).set(row, QString::fromUtf8(a));
        store.column(1).set(row, qint64(b));
        store.column(2).set(row, 1.5);
        return row;
    };
    dataset::OrderedIndex index(&store, {{0, false}, {1, false}, {2, false}}, {});
    for (const char* a : {"ab", "AB", "b", "a", "abc", "Ab"})
        add(a, 1);
    const dataset::RowId late = add("ab", 0);
    using C = dataset::OrderedIndex::Condition;
    const std::vector<dataset::RowId>& rows = index.rows();
    // AB Ab a ab(0) ab abc b
    EXPECT_EQ(rows, (std::vector<dataset::RowId>{1, 5, 3, late, 0, 4, 2}));
    const struct {
        std::vector<C> conditions;
        std::vector<dataset::OrderedIndex::Range> ranges;
        size_t used;
    } cases[] = {
        {{C{QStringLiteral("ab"), true, false}}, {{3, 6}}, 1},
        {{C{QStringLiteral("ab"), true, true}}, {{0, 2}, {3, 6}}, 1},
        {{C{QStringLiteral("AB"), false, true}, C{qint64(1), false, false}}, {{0, 2}, {4, 5}}, 2},
        {{C{QStringLiteral("ab"), false, false}, C{qint64(0), false, false}, C{1.5, false, false}}, {{3, 4}}, 2},
        {{C{QStringLiteral("a"), true, false}, C{qint64(0), false, false}}, {{2, 6}}, 1},
        {{C{QStringLiteral("z"), true, true}}, {}, 1},
        {{}, {{0, 7}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conditions.empty() ? std::string() : c.conditions[0].value.toString().toStdString());
        const dataset::OrderedIndex::Found found = index.find(rows, c.conditions);
        EXPECT_EQ(found.ranges, c.ranges);
        EXPECT_EQ(found.used, c.used);
    }
    store.column(0).set(late, QStringLiteral("0"));
    index.updated(late);
    store.removeRow(1);
    index.removed(1);
    EXPECT_EQ(index.rows(), (std::vector<dataset::RowId>{late, 5, 3, 0, 4, 2}));
}

} // namespace
