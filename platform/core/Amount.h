#pragma once

#include <QtCore/QtGlobal>

#include <compare>

namespace core {

// An amount of money held exactly, in thousandths, for sums and totals that doubles would get
// wrong (0.1 + 0.2, 100,000 × 0.01). Values come from and go back to the doubles the tables and
// the wire keep; a double is taken at its nearest thousandth, half away from zero, which absorbs
// the representation error of a value stored with up to three decimals (1.005 is 1.005).
class Amount {
public:
    constexpr Amount() = default;

    // Not a number gives zero; beyond the range, the nearest end of it.
    static Amount fromDouble(double value);
    static constexpr Amount fromThousandths(qint64 thousandths)
    {
        Amount a;
        a.m_thousandths = thousandths;
        return a;
    }

    constexpr qint64 thousandths() const { return m_thousandths; }
    double toDouble() const { return double(m_thousandths) / 1000.0; }

    // Rounded to 0 to 3 decimals, half away from zero (as Redondea); other counts are clamped.
    Amount rounded(int decimals) const;
    // The amount times a quantity taken at its nearest thousandth (units, kilos), rounded to the
    // thousandth half away from zero: 33.335 × 3 is 100.005.
    Amount times(double quantity) const;
    // The amount split in count parts, rounded to the thousandth half away from zero; count 0
    // gives zero.
    Amount dividedBy(qint64 count) const;

    constexpr Amount operator-() const { return fromThousandths(-m_thousandths); }
    constexpr Amount& operator+=(Amount other)
    {
        m_thousandths += other.m_thousandths;
        return *this;
    }
    constexpr Amount& operator-=(Amount other)
    {
        m_thousandths -= other.m_thousandths;
        return *this;
    }
    friend constexpr Amount operator+(Amount a, Amount b) { return a += b; }
    friend constexpr Amount operator-(Amount a, Amount b) { return a -= b; }
    friend constexpr bool operator==(Amount a, Amount b) = default;
    friend constexpr auto operator<=>(Amount a, Amount b) = default;

private:
    qint64 m_thousandths = 0;
};

} // namespace core
