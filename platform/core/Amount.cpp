#include "platform/core/Amount.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

// GCC and Clang's 128-bit integer: products of two 64-bit counts fit.
__extension__ typedef __int128 Wide;

// n / d rounded half away from zero; d > 0.
Wide divideRounded(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = n % d;
    if ((r < 0 ? -r : r) * 2 >= d)
        q += n < 0 ? -1 : 1;
    return q;
}

qint64 clamped(Wide v)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    return v > most ? most : v < least ? least : qint64(v);
}

// The nearest thousandth of a double, half away from zero.
Wide thousandthsOf(double value)
{
    if (std::isnan(value))
        return 0;
    const double scaled = std::round(value * 1000.0);
    // Beyond what a 64-bit count holds, the ends of the range.
    if (scaled >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (scaled <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return Wide(qint64(scaled));
}

} // namespace

Amount Amount::fromDouble(double value)
{
    return fromThousandths(clamped(thousandthsOf(value)));
}

Amount Amount::rounded(int decimals) const
{
    const int d = decimals < 0 ? 0 : decimals > 3 ? 3 : decimals;
    static constexpr qint64 steps[] = {1000, 100, 10, 1};
    const qint64 step = steps[d];
    return fromThousandths(clamped(divideRounded(m_thousandths, step) * step));
}

Amount Amount::times(double quantity) const
{
    return fromThousandths(clamped(divideRounded(Wide(m_thousandths) * thousandthsOf(quantity), 1000)));
}

Amount Amount::dividedBy(qint64 count) const
{
    if (count == 0)
        return {};
    const Wide n = count < 0 ? -Wide(m_thousandths) : Wide(m_thousandths);
    const Wide d = count < 0 ? -Wide(count) : Wide(count);
    return fromThousandths(clamped(divideRounded(n, d)));
}

} // namespace core
