/*
 * Cuts sizes into pieces and compares count, offsets, lengths and first/last flags with a table,
 * then checks a size past 32 bits through single pieces.
 */
#include "service/TransferPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using contract::TransferPlan;

namespace {

struct Case {
    qint64 size;
    std::vector<qint64> lengths;
};

} // namespace

TEST(TransferPlanTest, TruncOfTheSizeByAMillionPlusOnePiecesTheLastHoldingWhatRemains)
{
    // The count is size / 1'000'000 + 1, so an exact multiple ends in an empty piece: 2'000'000
    // gives 3 pieces, the last of length 0. Size 0 gives one empty piece.
    const Case cases[] = {
        {0, {0}},
        {1, {1}},
        {999'999, {999'999}},
        {1'000'000, {1'000'000, 0}},
        {1'000'001, {1'000'000, 1}},
        {1'500'000, {1'000'000, 500'000}},
        {2'000'000, {1'000'000, 1'000'000, 0}},
        {2'999'999, {1'000'000, 1'000'000, 999'999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size));
        const TransferPlan plan(c.size);
        // A wrong count ends the test here, before the loop indexes c.lengths.
        ASSERT_EQ(plan.count(), qint64(c.lengths.size()));
        const std::vector<TransferPlan::Piece> pieces = plan.pieces();
        qint64 offset = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].offset, offset);
            EXPECT_EQ(pieces[i].length, c.lengths[i]);
            EXPECT_EQ(pieces[i].first, i == 0);
            EXPECT_EQ(pieces[i].last, i + 1 == pieces.size());
            offset += pieces[i].length;
        }
        EXPECT_EQ(offset, c.size);
    }
}

TEST(TransferPlanTest, SizesBeyondThirtyTwoBits)
{
    // 5'000'000'123 / 1'000'000 is 5000, so the pieces run from 0 to 5000 and the last holds 123.
    const TransferPlan plan(5'000'000'123LL);
    EXPECT_EQ(plan.count(), 5001);
    const TransferPlan::Piece last = plan.piece(5000);
    EXPECT_EQ(last.offset, 5'000'000'000LL);
    EXPECT_EQ(last.length, 123);
    EXPECT_TRUE(last.last);
    EXPECT_FALSE(last.first);
    EXPECT_EQ(plan.piece(4999).length, TransferPlan::PieceSize);
}
