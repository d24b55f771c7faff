/*
 * Checks how a change log folds successive edits of one row into a single entry, and how entries
 * are found, marked with a result and removed. One scenario runs on one log, so each block relies
 * on the entries left by the blocks before it.
 */
#include "platform/dataset/ChangeLog.h"

#include <gtest/gtest.h>

using dataset::ChangeLog;
using dataset::ChangeStatus;
using dataset::ChangeType;

namespace {

QList<core::Variant> row(int a)
{
    return {a, QStringLiteral("v%1").arg(a)};
}

} // namespace

TEST(ChangeLogTest, OneEntryPerRowWithMergedChanges)
{
    ChangeLog log;
    log.logInsert(1, row(1));
    log.logUpdate(1, row(1), row(2)); // insert + update: insert with the new values
    log.logUpdate(2, row(20), row(21));
    log.logUpdate(2, row(21), row(22)); // update + update: the first old values stay
    log.logDelete(3, row(30));
    log.logInsert(4, row(40));
    log.logDelete(4, row(40)); // insert + delete: nothing
    log.logUpdate(5, row(50), row(51));
    log.logDelete(5, row(51)); // update + delete: delete of the original row
    // Rows 1, 2, 3 and 5 remain, in the order they were first logged. Row 4 cancelled itself out,
    // so index 3 is row 5.
    ASSERT_EQ(log.count(), 4);
    const auto& c = log.changes();
    EXPECT_EQ(c[0].type, ChangeType::Insert);
    EXPECT_EQ(c[0].newValues, row(2));
    EXPECT_EQ(c[1].type, ChangeType::Update);
    EXPECT_EQ(c[1].oldValues, row(20));
    EXPECT_EQ(c[1].newValues, row(22));
    EXPECT_EQ(c[2].type, ChangeType::Delete);
    EXPECT_EQ(c[3].type, ChangeType::Delete);
    EXPECT_EQ(c[3].oldValues, row(50));
    EXPECT_TRUE(c[3].newValues.isEmpty());
    EXPECT_EQ(log.findByRow(2)->id, c[1].id);
    EXPECT_EQ(log.findById(c[2].id)->row, 3);
    EXPECT_EQ(log.findById(999), nullptr);

    log.setResult(c[1].id, ChangeStatus::Failed, QStringLiteral("No se encontró"));
    EXPECT_EQ(log.findByRow(2)->status, ChangeStatus::Failed);
    // A further edit makes the failed entry pending again and drops its message, so an old result
    // never describes newer values.
    log.logUpdate(2, row(22), row(23));
    EXPECT_EQ(log.findByRow(2)->status, ChangeStatus::Pending);
    EXPECT_TRUE(log.findByRow(2)->message.isEmpty());

    // Copied before the removals, as c may refer to the log's own list.
    const qint64 last = c.back().id;
    log.remove(c[0].id);
    EXPECT_EQ(log.count(), 3);
    log.clear();
    EXPECT_TRUE(log.isEmpty());
    log.logInsert(9, row(9));
    EXPECT_GT(log.changes()[0].id, last); // ids are never reused
}
