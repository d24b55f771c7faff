/*
 * Checks that a refresh puts the fetched rows in place of the held ones while disturbing listeners
 * and cursor as little as the difference allows. A test adapter plays the server: its rows are
 * changed after the first fetch, the table refreshes, and signals, cursor and values are compared
 * with a table of cases. A separate test takes the same call through a closed table and through
 * one with an edit still open.
 */
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/TestTableAdapter.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using dataset::MemTable;

namespace {

// What the server's rows become between two fetches, and what the refreshed table shows.
struct RefreshCase {
    const char* name;
    std::function<void(MemTable& server)> change;
    // 0 when the fetched rows equal the held ones, otherwise 1 however many rows differ.
    int resets;
    int recordCount;
    // The cursor's record number after the refresh, from the third row.
    int recNo;
    // V_TXT of the current row after the refresh; its upper case is also what the calculated V_MAY
    // must hold.
    const char* currentText;
};

// Edits the server's copy alone. The table under test learns of it at its next fetch.
void setText(MemTable& server, int recNo, const char* text)
{
    server.setRecNo(recNo);
    server.edit();
    server.setValue(QStringLiteral("V_TXT"), QString::fromUtf8(text));
    server.post();
}

const RefreshCase kRefreshCases[] = {
    {"the same rows", [](MemTable&) {}, 0, 4, 3, "tres"},
    {"a value changed", [](MemTable& s) { setText(s, 3, "TRES"); }, 1, 4, 3, "TRES"},
    {"a row added", [](MemTable& s) { s.insertRows({{{QStringLiteral("I_ID"), 5}, {QStringLiteral("V_TXT"), QStringLiteral("cinco")}}}, false); },
     1, 5, 3, "tres"},
    {"the rows after the cursor gone",
     [](MemTable& s) {
         // The last row goes first, so that number 3 still names the third row at the second
         // delete. The held cursor then points past the two rows left, and the refreshed table is
         // expected on row 1, not on the nearest row.
         s.setRecNo(4);
         s.deleteRecord();
         s.setRecNo(3);
         s.deleteRecord();
     },
     1, 2, 1, "uno"},
};

class MemTableRefreshTest : public ::testing::TestWithParam<RefreshCase> {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 4; ++i)
            adapter.addServerRow({{QStringLiteral("I_ID"), i}, {QStringLiteral("V_TXT"), QString::fromUtf8(kTexts[i - 1])}});
        table.setLogicalName(QStringLiteral("NOTAS"));
        table.setFields(fields());
        table.setFetcher(&adapter);
        // A calculated field is worked out by the client: it is no change of the rows.
        table.setCalcFields([](MemTable& t) { t.setValue(QStringLiteral("V_MAY"), t.value(QStringLiteral("V_TXT")).toString().toUpper()); });
        // This open makes the first of the two fetches that the test counts.
        table.open();
        table.setRecNo(3);
    }

    static QList<dataset::Field> fields() { return dataset::FieldDefParser::parse(QStringLiteral("I_ID i K; V_TXT t20; V_MAY t20 C")); }

    static constexpr const char* kTexts[] = {"uno", "dos", "tres", "cuatro"};
    // Declared before the table, which keeps being served through its address, so that it is
    // destroyed after the table. It has no V_MAY, since that field exists on the client only.
    TestTableAdapter adapter{QStringLiteral("ConsultasService"), QStringLiteral("NOTAS"),
                             dataset::FieldDefParser::parse(QStringLiteral("I_ID i K; V_TXT t20"))};
    MemTable table;
};

} // namespace

TEST_P(MemTableRefreshTest, TheFetchedRowsReplaceTheHeldOnesWithOneResetAtMost)
{
    const RefreshCase& c = GetParam();
    c.change(adapter.server());
    QSignalSpy resets(&table, &MemTable::reset);
    QSignalSpy states(&table, &MemTable::stateChanged);
    table.refresh();
    EXPECT_EQ(adapter.fetches, 2);
    EXPECT_EQ(resets.count(), c.resets);
    // The refresh must not pass visibly through another state, as closing and opening again would.
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(table.recordCount(), c.recordCount);
    EXPECT_EQ(table.recNo(), c.recNo);
    EXPECT_EQ(table.value(QStringLiteral("V_TXT")).toString(), QString::fromUtf8(c.currentText));
    EXPECT_EQ(table.value(QStringLiteral("V_MAY")).toString(), QString::fromUtf8(c.currentText).toUpper());
}

INSTANTIATE_TEST_SUITE_P(Cases, MemTableRefreshTest, ::testing::ValuesIn(kRefreshCases),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names, so "a row added" becomes "a_row_added".
                             QString name = QString::fromUtf8(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// A closed table opens; an edit in progress is posted first, and a change not yet sent is not
// taken for the same rows: the fetched ones replace it.
TEST(MemTableRefresh, AClosedTableOpensAndAnEditIsPostedThenReplaced)
{
    TestTableAdapter adapter(QStringLiteral("ConsultasService"), QStringLiteral("NOTAS"),
                             dataset::FieldDefParser::parse(QStringLiteral("I_ID i K; V_TXT t20")));
    adapter.addServerRow({{QStringLiteral("I_ID"), 1}, {QStringLiteral("V_TXT"), QStringLiteral("uno")}});
    MemTable table;
    table.setLogicalName(QStringLiteral("NOTAS"));
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i K; V_TXT t20")));
    table.setLogChanges(true);
    table.setFetcher(&adapter);
    int opened = 0;
    int prepared = 0;
    // Two counters tell the paths apart: the before-open handler runs for both refreshes, the
    // after-open handler only for the one that really opens the table.
    table.setBeforeOpen([&prepared](MemTable&) { ++prepared; });
    table.setAfterOpen([&opened](MemTable&) { ++opened; });
    table.refresh();
    EXPECT_TRUE(table.isActive());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(table.recordCount(), 1);

    table.edit();
    table.setValue(QStringLiteral("V_TXT"), QStringLiteral("UNO"));
    QSignalSpy resets(&table, &MemTable::reset);
    // Posting first turns the edit into a logged change. The held "UNO" then gives way to the
    // server's "uno", and the change leaves the log with it.
    table.refresh();
    EXPECT_EQ(table.state(), MemTable::State::Browse);
    EXPECT_EQ(adapter.fetches, 2);
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_FALSE(table.hasChanges());
    EXPECT_EQ(table.value(QStringLiteral("V_TXT")).toString(), QStringLiteral("uno"));
}
