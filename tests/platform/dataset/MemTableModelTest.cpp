/*
 * Walks a table and the model laid over it through one long scenario and checks after the steps
 * that the model's rows, cells and current row agree with the table's. Qt's own model tester is
 * attached in fatal mode before the table opens, so an insert, removal or reset that is announced
 * wrongly stops the run where it happens. The steps build on one another: the first three rows,
 * their order and their logged or unlogged state decide the later counts, up to the final cancel
 * and close.
 */
#include "platform/dataset/MemTableModel.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/TableValues.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using dataset::MemTable;
using dataset::MemTableModel;

namespace {

using testsupport::text;

// Posts one row and leaves the cursor on it. Fields other than these two keep their starting
// value, which is how the D_F cell comes to be null in the checks.
void add(MemTable& t, const char* cod, int n)
{
    t.append();
    t.setValue("V_COD", text(cod));
    t.setValue("I_N", n);
    t.post();
}

} // namespace

TEST(MemTableModelTest, FollowsTheTableUnderTheTester)
{
    MemTable t;
    QList<dataset::Field> fields = dataset::FieldDefParser::parse(QString::fromUtf8(
        "V_COD t5 K label \"Código\"; I_N i; D_F dt; B_X b; CV_C t10 C; V_OCULTO t5"));
    // Index 5 is V_OCULTO, the last of the six definitions; hiding it brings the model's columns
    // down to 5.
    fields[5].setFlag(dataset::FieldFlag::Hidden);
    t.setFields(fields);
    MemTableModel model(&t);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);

    t.open();
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Código"));
    add(t, "b", 2);
    add(t, "a", 1);
    add(t, "c", 3);
    // Makes the three insertions the base, so the cancel near the end goes back to these rows and
    // not to an empty table.
    t.clearChanges();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("a"));
    EXPECT_EQ(model.data(model.index(1, 1)).toInt(), 1);
    EXPECT_FALSE(model.data(model.index(1, 2)).isValid()); // null
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_TRUE(model.data(model.index(2, 0), MemTableModel::CurrentRowRole).toBool());

    // Order and filter changes, deletes and edits through the table.
    t.setIndexFieldNames(QStringLiteral("V_COD"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("a"));
    EXPECT_EQ(model.currentRow(), 2); // still on "c"
    add(t, "ab", 9);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("ab"));
    t.first();
    t.edit();
    t.setValue("V_COD", text("z"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("z")); // the edit shows before the post
    t.post();
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("z"));
    EXPECT_EQ(model.currentRow(), 3);
    t.deleteRecord();
    EXPECT_EQ(model.rowCount(), 3);
    // The rows left hold 2 (b), 3 (c) and 9 (ab), so two of them pass.
    t.setFilter(QStringLiteral("I_N > 2"));
    t.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    t.setFiltered(false);

    // Editing through the model.
    const QModelIndex cell = model.index(0, 1);
    EXPECT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable); // calculated
    EXPECT_TRUE(model.setData(cell, 41));
    EXPECT_EQ(t.value("I_N"), core::Variant(41));
    EXPECT_TRUE(t.hasChanges());
    EXPECT_TRUE(model.setData(model.index(0, 2), QDateTime(QDate(2024, 1, 2), QTime(3, 4))));
    EXPECT_EQ(model.data(model.index(0, 2)).toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4)));

    // Disabled controls: one reset at the end.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    t.disableControls();
    for (int i = 0; i < 20; ++i)
        add(t, "n", i);
    // The table already holds 23 rows here; the model goes on showing the three it had until the
    // controls are enabled.
    EXPECT_EQ(model.rowCount(), 3);
    t.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 23);

    // Clones and reloads reach the model too.
    MemTable clone;
    clone.cloneCursor(t);
    clone.first();
    clone.deleteRecord();
    EXPECT_EQ(model.rowCount(), 22);
    t.cancelChanges(); // the new rows go, the deleted "a" comes back
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("a"));
    t.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.currentRow(), -1);
}
