/*
 * Checks column storage by writing values to cells and comparing what comes back with a simple
 * model: a vector of optional strings, a QString, a Variant or a second column. In the random text
 * tests an optional without a value stands for a null cell, while an empty string is a value, so
 * confusing the two fails. Their generators have fixed seeds, so a failing run can be repeated;
 * adding or removing a draw shifts the draws after it.
 */
#include "platform/dataset/TableStore.h"

#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

using dataset::CellState;
using dataset::Column;
using dataset::FieldType;
using dataset::RowId;

namespace {

// Every cell of a text column against what it should hold.
void expectTexts(const Column& c, const std::vector<std::optional<QString>>& expected)
{
    for (size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(r);
        if (!expected[r]) {
            ASSERT_EQ(c.state(RowId(r)), CellState::Null);
            ASSERT_TRUE(c.get(RowId(r)).isNull());
            continue;
        }
        ASSERT_TRUE(c.hasValue(RowId(r)));
        ASSERT_EQ(c.textAt(RowId(r)).toString(), *expected[r]);
        ASSERT_EQ(c.get(RowId(r)), core::Variant(*expected[r]));
    }
}

// Builds a text of up to 19 pieces, or in about one case of eight up to 299. A piece is one UTF-16
// unit or, about once in thirty, an emoji that takes two, so the result can be longer than the
// drawn length; zero pieces give an empty text. The units mix ASCII, ñ, which fits Latin-1, and €
// and Ω, which don't.
QString randomText(QRandomGenerator& random)
{
    static const char16_t units[] = {u'a', u'b', u'Z', u'0', u' ', u'\u00f1', u'\u20ac', u'\u03a9'};
    QString out;
    const int length = int(random.bounded(random.bounded(8) == 0 ? 300 : 20));
    for (int i = 0; i < length; ++i) {
        if (random.bounded(30) == 0)
            out += QString::fromUcs4(U"\U0001F600", 1);
        else
            out += QChar(units[random.bounded(int(std::size(units)))]);
    }
    return out;
}

} // namespace

TEST(TableStoreTest, TextCellsSurviveRewritesNullsCopiesAndCompaction)
{
    constexpr int rows = 300;
    Column c(FieldType::String, false);
    c.resize(rows);
    // Starts without values because the cells of a freshly resized column are null.
    std::vector<std::optional<QString>> expected(rows);
    QRandomGenerator random(77);
    std::optional<Column> copy;
    std::vector<std::optional<QString>> copyExpected;
    for (int step = 0; step < 20000; ++step) {
        const RowId row = RowId(random.bounded(rows));
        switch (random.bounded(6)) {
        case 0:
            c.setState(row, CellState::Null);
            expected[size_t(row)].reset();
            break;
        // The source may be the target row itself. A source without a value is skipped in column
        // and model alike, so they stay in step.
        case 1: {
            // A cell of the same column: its view points into the buffer being written.
            const RowId from = RowId(random.bounded(rows));
            if (c.hasValue(from)) {
                c.setText(row, c.textAt(from));
                expected[size_t(row)] = expected[size_t(from)];
            }
            break;
        }
        case 2: {
            const QString t = randomText(random);
            const QByteArray utf8 = t.toUtf8();
            ASSERT_TRUE(c.setTextFromUtf8(row, utf8.constData(), utf8.size()));
            expected[size_t(row)] = t;
            break;
        }
        // Draws 3, 4 and 5 land here, so half of the steps are plain rewrites, which replace texts
        // by longer and shorter ones.
        default: {
            const QString t = randomText(random);
            c.setText(row, t);
            expected[size_t(row)] = t;
            break;
        }
        }
        // The copy is taken after this step's write, together with its model. The steps that
        // follow change only the original, so the check at the end shows whether the two columns
        // affect each other.
        if (step == 5000) {
            copy = c;
            copyExpected = expected;
        }
        // Checks in between narrow down the step at which a mismatch arose; step 0 is included.
        if (step % 2500 == 0)
            expectTexts(c, expected);
    }
    expectTexts(c, expected);
    ASSERT_TRUE(copy);
    expectTexts(*copy, copyExpected);
    // Counts only the texts cells hold now: a null adds nothing, a text overwritten earlier no
    // longer counts, and an emoji counts as two units.
    qsizetype units = 0;
    for (const auto& t : expected)
        units += t ? t->size() : 0;
    EXPECT_EQ(c.textUnits(), units);
}

TEST(TableStoreTest, TextFromUtf8RefusesUnsoundBytesAndKeepsTheRest)
{
    Column c(FieldType::Memo, false);
    c.resize(2);
    c.setText(0, u"antes");
    // Each entry breaks a different UTF-8 rule. C0 AF spells the slash 2F in two bytes, ED A0 80
    // decodes to the surrogate D800, and F4 90 80 80 decodes to 110000, one past the last code
    // point.
    const struct {
        const char* what;
        QByteArray bytes;
    } bad[] = {
        {"lone continuation byte", QByteArray("ab\x80")},
        {"overlong slash", QByteArray("\xc0\xaf")},
        {"truncated euro sign", QByteArray("x\xe2\x82")},
        {"encoded surrogate", QByteArray("\xed\xa0\x80")},
        {"beyond U+10FFFF", QByteArray("\xf4\x90\x80\x80")},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        // Gives the cell a value again in each round, so the null found below comes from this
        // refusal and not from the one before. The earlier text is not kept on failure.
        c.setText(1, u"previo");
        EXPECT_FALSE(c.setTextFromUtf8(1, b.bytes.constData(), b.bytes.size()));
        EXPECT_EQ(c.state(1), CellState::Null);
        EXPECT_EQ(c.textAt(0).toString(), QStringLiteral("antes"));
    }
    // The mark is added as bytes here and as a QChar in the expected text, because
    // QString::fromUtf8 drops a leading one.
    const QByteArray good = QByteArray("\xef\xbb\xbf") + QString::fromUtf8("año € 😀").toUtf8();
    ASSERT_TRUE(c.setTextFromUtf8(1, good.constData(), good.size()));
    EXPECT_EQ(c.textAt(1).toString(), QChar(0xFEFF) + QString::fromUtf8("año € 😀")); // a leading byte-order mark is text like any other
    // Zero bytes are valid input and store an empty text: the cell has a value, and the QString it
    // gives is empty but not null.
    ASSERT_TRUE(c.setTextFromUtf8(1, "", 0));
    EXPECT_TRUE(c.hasValue(1));
    EXPECT_FALSE(c.get(1).toString().isNull());
    EXPECT_TRUE(c.get(1).toString().isEmpty());
}

// Texts long enough that a block of rows outgrows the reach of its cells' offsets, rewritten in
// any order, stay whole, also in a copy and after the column packs itself.
TEST(TableStoreTest, LongTextsOfEveryWidthSurviveRewritesInAnyOrder)
{
    for (const int longest : {40, 3000, 70000}) {
        SCOPED_TRACE(longest);
        constexpr int rows = 150;
        Column c(FieldType::Memo, false);
        c.resize(rows);
        std::vector<std::optional<QString>> expected(rows);
        // Seeded with the length limit, so each size has its own repeatable sequence.
        QRandomGenerator random{quint32(longest)};
        for (int step = 0; step < 1500; ++step) {
            const RowId row = RowId(random.bounded(rows));
            if (random.bounded(10) == 0) {
                c.setState(row, CellState::Null);
                expected[size_t(row)].reset();
                continue;
            }
            // The length runs from 0 to longest - 1, so with 70000 a single text can pass 65535
            // units.
            QString t(int(random.bounded(longest)), QChar(u'a' + int(random.bounded(26))));
            // About a third of the non-empty texts get one odd character at a random place: é
            // still fits Latin-1 but takes two bytes in UTF-8, while a single € puts the whole
            // text beyond Latin-1.
            if (!t.isEmpty() && random.bounded(3) == 0)
                t[int(random.bounded(int(t.size())))] = random.bounded(2) ? QChar(u'\u00e9') : QChar(u'\u20ac');
            if (random.bounded(2) == 0) {
                const QByteArray utf8 = t.toUtf8();
                ASSERT_TRUE(c.setTextFromUtf8(row, utf8.constData(), utf8.size()));
            } else {
                c.setText(row, t);
            }
            expected[size_t(row)] = t;
        }
        expectTexts(c, expected);
        const Column copy = c;
        expectTexts(copy, expected);
    }
}

// Views of Latin-1 bytes and of UTF-16 units compare as the strings do, for every length up to
// past the short-cut sizes and a difference at any place.
TEST(TableStoreTest, TextViewsCompareAsTheirStrings)
{
    using dataset::TextView;
    // Only the sign of a comparison has a meaning; its size may differ between TextView and
    // QString.
    const auto sign = [](int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; };
    for (int n = 0; n <= 40; ++n) {
        const QString base = QString(n, QChar(u'\u00e9'));
        // The place -1 means no difference, which also gives length 0 its one round.
        for (int at = -1; at < n; ++at) {
            QString other = base;
            // Odd places get a character below é and even ones a character above it, so both
            // orders occur. With n = 3, place 1 gives "éaé", which sorts before "ééé", and place 2
            // gives "ééÿ", which sorts after it.
            if (at >= 0)
                other[at] = at % 2 ? QChar(u'a') : QChar(u'\u00ff');
            // The second text is one unit longer, which covers the case where one string is a
            // prefix of the other.
            for (const QString& b : {other, QString(other + QChar(u'x'))}) {
                SCOPED_TRACE(testing::Message() << "length " << n << " difference at " << at << " against " << b.size());
                // The byte arrays have to outlive the views, which don't own their data. No
                // character is lost in the conversion, since é, ÿ, a and x all fit Latin-1.
                const QByteArray l1 = base.toLatin1();
                const QByteArray l2 = b.toLatin1();
                const TextView views1[] = {QLatin1StringView(l1), TextView(base)};
                const TextView views2[] = {QLatin1StringView(l2), TextView(b)};
                for (const TextView& x : views1) {
                    for (const TextView& y : views2) {
                        EXPECT_EQ(x == y, base == b);
                        EXPECT_EQ(sign(x.compare(y)), sign(base.compare(b)));
                        EXPECT_EQ(x.startsWith(y), base.startsWith(b));
                    }
                }
            }
        }
    }
}

// A cell equals a value exactly when the value it gives equals it, in every state of every field
// type, against values of every kind (the same number of another kind, an empty text, a text
// beyond Latin-1).
TEST(TableStoreTest, CellsEqualWhatTheirValueEquals)
{
    using core::DateTime;
    using core::Variant;
    const Variant probes[] = {Variant(), Variant::null(), Variant(true), Variant(false), Variant(0), Variant(7),
                              Variant(qint64(7)), Variant(7.0), Variant(7.5), Variant(DateTime(7.0)), Variant(DateTime(7.5)),
                              Variant(QString()), Variant(QStringLiteral("7")), Variant(QStringLiteral("Peñón €")),
                              Variant(QByteArray()), Variant(QByteArray("7"))};
    const struct {
        FieldType type;
        std::vector<Variant> values;
    } columns[] = {
        {FieldType::Integer, {Variant(0), Variant(7)}},
        {FieldType::AutoInc, {Variant(-1), Variant(7)}},
        {FieldType::LargeInt, {Variant(qint64(7)), Variant(qint64(1) << 40)}},
        {FieldType::Boolean, {Variant(true), Variant(false)}},
        {FieldType::Float, {Variant(7.0), Variant(7.5)}},
        {FieldType::DateTime, {Variant(DateTime(7.0)), Variant(DateTime(7.5))}},
        {FieldType::String, {Variant(QString()), Variant(QStringLiteral("7")), Variant(QStringLiteral("Peñón €"))}},
        {FieldType::Memo, {Variant(QStringLiteral("7"))}},
        {FieldType::Guid, {Variant(QStringLiteral("{7}"))}},
        {FieldType::Blob, {Variant(QByteArray()), Variant(QByteArray("7"))}},
        {FieldType::Variant, {Variant(7), Variant(QStringLiteral("7")), Variant(7.5)}},
    };
    for (const auto& column : columns) {
        Column c(column.type, false);
        // Two rows more than there are values: row 0 is made unassigned, row 1 stays null as
        // resize left it, and the values start at row 2.
        c.resize(column.values.size() + 2);
        c.setState(0, CellState::Unassigned);
        for (size_t i = 0; i < column.values.size(); ++i)
            c.set(RowId(i + 2), column.values[i]);
        for (RowId row = 0; row < RowId(column.values.size() + 2); ++row) {
            for (const Variant& probe : probes) {
                SCOPED_TRACE(testing::Message() << "type " << int(column.type) << ", row " << row << ", probe "
                                                << kindName(probe.kind()).toStdString());
                // The Variant comparison is the measure here, so the test doesn't fix which kinds
                // are equal, only that the direct comparison agrees with it.
                EXPECT_EQ(c.equals(row, probe), c.get(row) == probe);
            }
        }
    }
}

// Columns grown a row at a time, across the bytes of cell states and the blocks of texts, hold
// what columns sized at once hold, the new cells null.
TEST(TableStoreTest, ColumnsGrownARowAtATimeHoldWhatColumnsSizedAtOnceHold)
{
    constexpr int rows = 200;
    const struct {
        FieldType type;
        core::Variant value;
    } kinds[] = {
        {FieldType::Boolean, true}, {FieldType::Integer, 7}, {FieldType::LargeInt, qint64(1) << 40}, {FieldType::Float, 7.5},
        {FieldType::String, QStringLiteral("fila")}, {FieldType::Blob, QByteArray("7")}, {FieldType::Variant, 7},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(int(kind.type));
        Column grown(kind.type, false);
        Column sized(kind.type, false);
        sized.resize(rows);
        for (int row = 0; row < rows; ++row) {
            grown.resize(size_t(row) + 1);
            // Checked before the write, so a new cell that shows leftovers of its neighbours fails
            // at the row where it appears.
            ASSERT_EQ(grown.state(row), CellState::Null) << row;
            // Two rows of three stay null, so values and nulls alternate within the column in both
            // ways of growing.
            if (row % 3 == 0) {
                grown.set(row, kind.value);
                sized.set(row, kind.value);
            }
        }
        // Ends with one larger step. Rows 200 to 269 exist only in the grown column and have to be
        // null, which is why the loop below reads the other one only up to row 199.
        grown.resize(rows + 70);
        for (int row = 0; row < rows + 70; ++row) {
            SCOPED_TRACE(row);
            ASSERT_EQ(grown.get(row), row < rows ? sized.get(row) : core::Variant::null());
        }
    }
}

// A row's snapshot taken with the values just written gives what the cells give, a written text
// the cell holds shared, one it holds otherwise (cut, another, or empty and never null) as the cell
// holds it.
TEST(TableStoreTest, ASnapshotWithTheWrittenValuesGivesWhatTheCellsGive)
{
    using core::Variant;
    using dataset::Field;
    dataset::TableStore store({Field(QStringLiteral("V_A"), FieldType::String, 10), Field(QStringLiteral("V_B"), FieldType::String, 10),
                               Field(QStringLiteral("V_C"), FieldType::String, 10), Field(QStringLiteral("V_D"), FieldType::String, 10),
                               Field(QStringLiteral("I_N"), FieldType::Integer), Field(QStringLiteral("F_R"), FieldType::Float)});
    const RowId row = store.appendRow();
    const std::vector<Variant> cells{Variant(QStringLiteral("Peñón")), Variant(QStringLiteral("cut")), Variant(QStringLiteral("")),
                                     Variant::null(), Variant(7), Variant(7.5)};
    for (int i = 0; i < int(cells.size()); ++i)
        store.column(i).set(row, cells[size_t(i)]);
    // Column by column against the cells: the same text, a longer one where the cell holds "cut",
    // a null QString where it holds an empty one, a text where it is null, and two equal numbers.
    // Where they differ the snapshot has to follow the cell, so the second column gives "cut".
    const std::vector<Variant> written{Variant(QStringLiteral("Peñón")), Variant(QStringLiteral("cut longer")), Variant(QString()),
                                       Variant(QStringLiteral("x")), Variant(7), Variant(7.5)};
    const QList<Variant> plain = store.snapshot(row);
    const QList<Variant> shared = store.snapshot(row, written);
    ASSERT_EQ(shared.size(), plain.size());
    for (int i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shared[i], plain[i]);
        EXPECT_EQ(shared[i], store.value(row, i));
        // A null QString equals an empty one, so the comparisons above can't tell them apart and
        // nullness needs its own check.
        if (const QString* text = plain[i].valueIf<QString>()) {
            EXPECT_EQ(shared[i].valueIf<QString>()->isNull(), text->isNull());
        }
    }
    // Equal pointers show that the snapshot shares the written string's characters instead of
    // building the text again from the cell.
    EXPECT_EQ(shared[0].valueIf<QString>()->constData(), written[0].valueIf<QString>()->constData());
}
