// Exact amounts: the sums, roundings and totals a double gets wrong come out as written.
#include "platform/core/Amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using core::Amount;

namespace {

// Every value passes through fromDouble, so it is brought to whole thousandths before any
// arithmetic.
Amount a(double v)
{
    return Amount::fromDouble(v);
}

} // namespace

TEST(Amount, SumsAndTotalsThatDoublesGetWrongAreExact)
{
    double d = 0.1 + 0.2;
    EXPECT_NE(d, 0.3) << "the double the fixture is about";
    // In thousandths this is 100 + 200 = 300, with no binary fraction left to go wrong.
    EXPECT_EQ(a(0.1) + a(0.2), a(0.3));
    EXPECT_EQ((a(0.1) + a(0.2)).toDouble(), 0.3);

    Amount cents;
    d = 0;
    for (int i = 0; i < 100000; ++i) {
        cents += a(0.01);
        d += 0.01;
    }
    // Each 0.01 adds a little error to the double, while the amount adds 10 thousandths 100000
    // times and ends at exactly 1000000.
    EXPECT_NE(d, 1000.0);
    EXPECT_EQ(cents.thousandths(), 1000000);
    EXPECT_EQ(a(0.01).times(100000), a(1000));

    const struct {
        double precio, cantidad;
        // The product is rounded to a thousandth, half away from zero: 0.001 x 0.5 is half a
        // thousandth and gives 1, or -1 when negative.
        qint64 total; // thousandths
    } totales[]{{33.335, 3, 100005}, {0.29, 3, 870}, {1.1, 1.1, 1210}, {-2.5, 3, -7500}, {19.99, 0, 0}, {0.001, 0.5, 1}, {-0.001, 0.5, -1}};
    for (const auto& t : totales) {
        SCOPED_TRACE(testing::Message() << t.precio << " x " << t.cantidad);
        EXPECT_EQ(a(t.precio).times(t.cantidad).thousandths(), t.total);
    }
}

TEST(Amount, RoundsHalfAwayFromZero)
{
    const struct {
        double valor;
        int decimales;
        // Decimals outside 0 to 3 act as the nearest end: 9 keeps the thousandths, and -1 rounds
        // 7.5 to 8 as 0 would.
        qint64 resultado; // thousandths
    } casos[]{
        {1.005, 2, 1010},   {2.675, 2, 2680},  {8.325, 2, 8330}, {-1.005, 2, -1010}, {100.005, 2, 100010},
        {2.5, 0, 3000},     {-2.5, 0, -3000},  {1.4994, 0, 1000}, {0.0005, 3, 1},     {-0.0005, 3, -1},
        {1.23456, 3, 1235}, {1.2345, 9, 1235}, {7.5, -1, 8000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.valor << " to " << c.decimales);
        EXPECT_EQ(a(c.valor).rounded(c.decimales).thousandths(), c.resultado);
    }
    // A double is an amount at its thousandth first: 1.4996 is 1.500.
    EXPECT_EQ(a(1.4996).rounded(0), a(2));
}

TEST(Amount, SplitsAndEdgesOfTheRange)
{
    EXPECT_EQ(a(10).dividedBy(3).thousandths(), 3333);
    EXPECT_EQ(a(2).dividedBy(3).thousandths(), 667);
    EXPECT_EQ(a(-2).dividedBy(3).thousandths(), -667);
    EXPECT_EQ(a(2).dividedBy(-3).thousandths(), -667);
    // Dividing by zero gives a zero amount instead of failing.
    EXPECT_EQ(a(5).dividedBy(0), Amount());

    // NaN becomes zero, but values too large for the range, infinity included, stop at its nearest
    // end.
    EXPECT_EQ(a(std::nan("")), Amount());
    EXPECT_EQ(a(1e30).thousandths(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(a(-std::numeric_limits<double>::infinity()).thousandths(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Amount::fromThousandths(std::numeric_limits<qint64>::max()).times(2).thousandths(), std::numeric_limits<qint64>::max())
        << "a total past the range stays at its end";
    EXPECT_LT(a(-0.001), Amount());
    EXPECT_EQ(-a(1.5), a(-1.5));
}
