/*
 * Gives a SQLite connection a round() and sum() that work on a value's decimal text instead of its
 * binary form. Rounding edits the digits of that text and parses it back. Summing turns each value
 * into a whole number of 10^-9 units in 128 bits, with a double running alongside for values that
 * do not fit. SQLite keeps the sum's state per group; one routine adds a row or takes it out by
 * sign, and reading the result leaves the state as it was, so a moving window can go on from it.
 */
#include "server/DecimalFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace server {

namespace {

// The two change together: scaleFactor is 10 to the power sumScale.
constexpr int sumScale = 9;
constexpr __int128 scaleFactor = 1'000'000'000;

// The shortest decimal text that reads back as the value, in fixed notation.
std::string_view fixedText(double value, std::array<char, 400>& buffer)
{
    // 400 characters hold any finite double in this notation: the longest texts, those of the
    // tiniest values, take under 330.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return {buffer.data(), size_t(result.ptr - buffer.data())};
}

double fromText(std::string_view text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The value in units of 10^-9, when its decimal text has at most nine decimals and it is below 10^18.
std::optional<__int128> scaledUnits(double value)
{
    // The limit leaves at most 18 integer digits, so with nine decimals the units stay below
    // 10^27, far inside __int128.
    if (!std::isfinite(value) || std::fabs(value) >= 1e18)
        return std::nullopt;
    std::array<char, 400> buffer;
    const std::string_view text = fixedText(value, buffer);
    __int128 units = 0;
    // -1 until the point is met, then the number of decimals read.
    int decimals = -1;
    bool negative = false;
    for (const char c : text) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            decimals = 0;
        } else {
            if (decimals >= sumScale)
                return std::nullopt;
            units = units * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        }
    }
    // Pads to nine decimals: 33.335 arrives as 33335 with three, and six more zeros make
    // 33335000000.
    for (int d = std::max(decimals, 0); d < sumScale; ++d)
        units *= 10;
    return negative ? -units : units;
}

// The double nearest to units × 10^-9.
double fromUnits(__int128 units)
{
    const bool negative = units < 0;
    unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-units) : static_cast<unsigned __int128>(units);
    char digits[64];
    int n = 0;
    // Digits come out last first. At least ten are made, so that one stands before the point: 5
    // units become 0.000000005.
    do {
        digits[n++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0 || n <= sumScale);
    char text[72];
    int k = 0;
    if (negative)
        text[k++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        text[k++] = digits[i];
        if (i == sumScale)
            text[k++] = '.';
    }
    return fromText({text, size_t(k)});
}

void decimalRound(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || (count > 1 && sqlite3_value_type(values[1]) == SQLITE_NULL)) {
        sqlite3_result_null(context);
        return;
    }
    const int places = count > 1 ? std::clamp(sqlite3_value_int(values[1]), 0, 30) : 0;
    const double value = sqlite3_value_double(values[0]);
    if (!std::isfinite(value)) {
        sqlite3_result_double(context, value);
        return;
    }
    std::array<char, 400> buffer;
    const std::string_view text = fixedText(value, buffer);
    const size_t point = text.find('.');
    // Past this test the text has more decimals than asked for, so the first dropped digit read
    // below exists.
    if (point == std::string_view::npos || text.size() - point - 1 <= size_t(places)) {
        sqlite3_result_double(context, value);
        return;
    }
    // The kept digits, one more at the front for a carry, then half away from zero.
    const bool negative = text.front() == '-';
    std::string_view integer = text.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    std::array<char, 440> digits;
    size_t n = 0;
    digits[n++] = '0';
    for (const char c : integer)
        digits[n++] = c;
    for (size_t i = 0; i < size_t(places); ++i)
        digits[n++] = text[point + 1 + i];
    // The first dropped digit decides alone. 1.005 at 2 keeps 0100, sees the 5 and becomes 0101,
    // read as 01.01. In 9.99 at 1 the carry runs through 099 to 100, giving 10.0; the front zero
    // always stops it.
    if (text[point + 1 + size_t(places)] >= '5') {
        size_t i = n;
        while (i-- > 0) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
    }
    std::array<char, 448> out;
    size_t k = 0;
    if (negative)
        out[k++] = '-';
    // Counts the extra front zero. At 0 places no digit follows the integer part, so no point is
    // written.
    const size_t integerDigits = integer.size() + 1;
    for (size_t i = 0; i < n; ++i) {
        if (i == integerDigits)
            out[k++] = '.';
        out[k++] = digits[i];
    }
    sqlite3_result_double(context, fromText({out.data(), k}));
}

// SQLite aligns an aggregate's memory to 8 bytes, so the 128-bit sums are copied in and out.
class Wide {
public:
    __int128 get() const
    {
        __int128 v;
        std::memcpy(&v, m_bytes, sizeof v);
        return v;
    }
    void add(__int128 delta)
    {
        const __int128 v = get() + delta;
        std::memcpy(m_bytes, &v, sizeof v);
    }

private:
    unsigned char m_bytes[sizeof(__int128)] = {};
};

// SQLite hands this out as zeroed bytes and runs no constructor or destructor, so zero must mean
// empty for every field and none may own memory.
struct DecimalSum {
    long long values = 0;
    // Reals that units could not take. A count, not a flag, so that once the last such value
    // leaves the window the exact sum serves again.
    long long inexact = 0;
    long long reals = 0;
    double approximate = 0;
    Wide units;
    Wide integers;
};

// The first call for a group allocates the state and later ones return the same; null when memory
// runs out.
DecimalSum* sumState(sqlite3_context* context)
{
    return static_cast<DecimalSum*>(sqlite3_aggregate_context(context, sizeof(DecimalSum)));
}

void sumAdd(sqlite3_context* context, sqlite3_value* value, int sign)
{
    const int type = sqlite3_value_numeric_type(value);
    // NULLs are skipped both on entry and on leaving, which keeps the counts balanced.
    if (type == SQLITE_NULL)
        return;
    DecimalSum* s = sumState(context);
    if (!s) {
        sqlite3_result_error_nomem(context);
        return;
    }
    s->values += sign;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(value);
        s->integers.add(sign * __int128(v));
        // Integers go into units as well, so that a mix stays exact: 2 and 0.5 make 2500000000
        // units, 2.5.
        s->units.add(sign * __int128(v) * scaleFactor);
        s->approximate += sign * double(v);
        return;
    }
    const double v = sqlite3_value_double(value);
    s->reals += sign;
    s->approximate += sign * v;
    if (const std::optional<__int128> units = scaledUnits(v))
        s->units.add(sign * *units);
    else
        s->inexact += sign;
}

void sumStep(sqlite3_context* context, int, sqlite3_value** values)
{
    sumAdd(context, values[0], 1);
}

void sumInverse(sqlite3_context* context, int, sqlite3_value** values)
{
    sumAdd(context, values[0], -1);
}

// Serves as both the final and the running window result, so it must not change the state. Asking
// for 0 bytes allocates nothing: a group without values has no state and gives NULL, as does a
// window whose values have all left.
void sumResult(sqlite3_context* context)
{
    const auto* s = static_cast<const DecimalSum*>(sqlite3_aggregate_context(context, 0));
    if (!s || s->values == 0) {
        sqlite3_result_null(context);
        return;
    }
    if (s->reals == 0) {
        const __int128 total = s->integers.get();
        // Only the total is checked, not the steps to it: the largest 64-bit integer plus 1 is an
        // error, but adding -1 as well brings it back in range.
        if (total > std::numeric_limits<sqlite3_int64>::max() || total < std::numeric_limits<sqlite3_int64>::min())
            sqlite3_result_error(context, "integer overflow", -1);
        else
            sqlite3_result_int64(context, sqlite3_int64(total));
        return;
    }
    sqlite3_result_double(context, s->inexact == 0 ? fromUnits(s->units.get()) : s->approximate);
}

} // namespace

bool addDecimalFunctions(sqlite3* db)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite overrides a function per argument count, hence round twice. The inverse is what lets
    // sum run over a moving window.
    return sqlite3_create_function(db, "round", 1, flags, nullptr, &decimalRound, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "round", 2, flags, nullptr, &decimalRound, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_window_function(db, "sum", 1, flags, nullptr, &sumStep, &sumResult, &sumResult, &sumInverse, nullptr)
               == SQLITE_OK;
}

} // namespace server
