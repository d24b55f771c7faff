/*
 * Checks a date and time held as a double: whole days from 1899-12-30, with the time of day as the
 * fraction. The whole part is cut towards zero and the size of the fraction is added forwards, so
 * -1.25 is 06:00 on 1899-12-29, not 18:00 on the 28th. Times round to the nearest millisecond, and
 * only the years 1 to 9999 have a date. The tests go from fixed values to seeded random ones, with
 * Qt and Python's exact fractions as references.
 */
#include "platform/core/DateTime.h"

#include "tests/support/PythonRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using core::DateTime;
using namespace Qt::StringLiterals;

namespace {

struct Known {
    double days;
    QDateTime expected;
};

// Built in UTC, so no local time zone or daylight saving shifts the expected values.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Built while this file's globals are initialised, which may come before DateTime's own file's.
const DateTime g_builtAtStart = DateTime::fromDate(QDate(2025, 12, 9));

} // namespace

TEST(DateTimeTest, ADateBuiltBeforeMainCountsFromTheEpoch)
{
    // The count would be off if it relied on an epoch global that was not yet initialised;
    // 2025-12-09 lies 46000 days after 1899-12-30.
    EXPECT_EQ(g_builtAtStart.days(), 46000.0);
}

TEST(DateTimeTest, KnownValues)
{
    // -0.9999999999999 has day 0 and a fraction that rounds to 24 hours, so it becomes midnight of
    // 1899-12-31. -1.9999999999999 moves from the 29th to the 30th in the same way.
    const Known table[] = {
        {0, at(1899, 12, 30)},
        {1, at(1899, 12, 31)},
        {2, at(1900, 1, 1)},
        {41456, at(2013, 7, 1)},
        {45351.5, at(2024, 2, 29, 12)},
        {0.25, at(1899, 12, 30, 6)},
        {-1, at(1899, 12, 29)},
        {-1.25, at(1899, 12, 29, 6)},
        {-0.5, at(1899, 12, 30, 12)},
        {-2.75, at(1899, 12, 28, 18)},
        {-693593, at(1, 1, 1)},
        {2958465 + 86399999.0 / 86400000.0, at(9999, 12, 31, 23, 59, 59, 999)},
        // To the nearest millisecond, carrying into the next day.
        {0.4 / 86400000.0, at(1899, 12, 30)},
        {0.6 / 86400000.0, at(1899, 12, 30, 0, 0, 0, 1)},
        {0.9999999999999, at(1899, 12, 31)},
        {-0.9999999999999, at(1899, 12, 31)},
        {-1.9999999999999, at(1899, 12, 30)},
    };
    for (const Known& k : table) {
        SCOPED_TRACE(k.days);
        EXPECT_EQ(DateTime(k.days).toQDateTime(Qt::UTC), k.expected);
        // Date and time are asked for separately but must share one rounding: 0.9999999999999 is
        // the 31st at 00:00, not the 30th at 00:00.
        EXPECT_EQ(DateTime(k.days).date(), k.expected.date());
        EXPECT_EQ(DateTime(k.days).time(), k.expected.time());
    }
}

TEST(DateTimeTest, FromPartsGivesTheSystemsDayCount)
{
    // Noon on 1899-12-30 could be 0.5 or -0.5, and fromParts must give the positive one. Before
    // that day the fraction is subtracted: day -1 at 06:00 is -1 - 0.25 = -1.25.
    const struct {
        double days;
        int y, mo, d, h, mi, s, ms;
    } table[] = {
        {0, 1899, 12, 30, 0, 0, 0, 0},
        {2, 1900, 1, 1, 0, 0, 0, 0},
        {41456, 2013, 7, 1, 0, 0, 0, 0},
        {45351.5, 2024, 2, 29, 12, 0, 0, 0},
        {-1.25, 1899, 12, 29, 6, 0, 0, 0},
        {0.5, 1899, 12, 30, 12, 0, 0, 0},
        {-693593, 1, 1, 1, 0, 0, 0, 0},
        {2958465, 9999, 12, 31, 0, 0, 0, 0},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.days);
        const std::optional<DateTime> v = DateTime::fromParts(t.y, t.mo, t.d, t.h, t.mi, t.s, t.ms);
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(v->days(), t.days);
    }
    EXPECT_EQ(DateTime::fromDate(QDate(2013, 7, 1)).days(), 41456.0);
    EXPECT_EQ(DateTime::fromQDateTime(at(2024, 2, 29, 12)).days(), 45351.5);
    EXPECT_EQ(DateTime(45351.75).datePart().days(), 45351.0);
    // Cut towards zero; a floor would give -2.
    EXPECT_EQ(DateTime(-1.25).datePart().days(), -1.0);
    // Rounding to the millisecond comes before the cut, so this is day 1 and not day 0.
    EXPECT_EQ(DateTime(0.9999999999999).datePart().days(), 1.0);
}

TEST(DateTimeTest, InvalidPartsGiveNoValue)
{
    // Each row has one part out of range. Hour 24 and second 60 are refused, not carried into the
    // next day or minute.
    const int table[][7] = {
        {2023, 2, 29, 0, 0, 0, 0}, {2024, 2, 30, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {-5, 1, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& p : table) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(p, p + 7)));
        EXPECT_FALSE(DateTime::fromParts(p[0], p[1], p[2], p[3], p[4], p[5], p[6]).has_value());
    }
    EXPECT_TRUE(DateTime::fromParts(2024, 2, 29, 23, 59, 59, 999).has_value());
}

TEST(DateTimeTest, OutsideYearsOneTo9999HasNoDate)
{
    // -693593 is 0001-01-01 and 2958465 is 9999-12-31, so the first two values lie one day
    // outside. The others fit no integer day count, and converting them to an integer is undefined
    // in C++.
    for (double d : {-693594.0, 2958466.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(d);
        EXPECT_FALSE(DateTime(d).date().isValid());
        EXPECT_FALSE(DateTime(d).toQDateTime().isValid());
    }
}

TEST(DateTimeTest, RoundTripIsExactToTheMillisecond)
{
    std::mt19937_64 random(20240229);
    const qint64 first = at(1, 1, 1).toMSecsSinceEpoch();
    const qint64 last = at(9999, 12, 31, 23, 59, 59, 999).toMSecsSinceEpoch();
    // Near 2958465 neighbouring doubles are 2^-31 day apart, about 0.04 ms, so rounding to the
    // nearest millisecond can still recover the original.
    std::uniform_int_distribution<qint64> pick(first, last);
    for (int i = 0; i < 20000; ++i) {
        const QDateTime original = QDateTime::fromMSecsSinceEpoch(pick(random), Qt::UTC);
        const DateTime value = DateTime::fromQDateTime(original);
        ASSERT_EQ(value.toQDateTime(Qt::UTC), original) << original.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST(DateTimeTest, AgreesWithPythonOnRandomValues)
{
    // Python computes day, time and rounding exactly with fractions.
    std::mt19937_64 random(1899);
    // The upper end stops about 86 seconds before the last midnight, so rounding cannot carry into
    // the year 10000, which Python's datetime cannot hold.
    std::uniform_real_distribution<double> pick(-693593.0, 2958465.999);
    QByteArray input;
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) {
        values.push_back(pick(random));
        // With 17 significant digits Python reads back the identical double.
        input += QByteArray::number(values.back(), 'g', 17) + '\n';
    }
    // trunc and abs restate the rule for negative values: -2.75 gives day -2 and 0.75 of a day,
    // hence 18:00 on the 28th. Adding one half before the floor rounds half a millisecond up.
    const QByteArray out = testsupport::runPython(
        "import sys, math, datetime, fractions\n"
        "base = datetime.datetime(1899, 12, 30)\n"
        "for line in sys.stdin:\n"
        "    x = fractions.Fraction(float(line))\n"
        "    day = math.trunc(x)\n"
        "    ms = math.floor(abs(x - day) * 86400000 + fractions.Fraction(1, 2))\n"
        "    t = base + datetime.timedelta(days=day, milliseconds=ms)\n"
        "    print(t.strftime('%Y-%m-%dT%H:%M:%S.') + '%03d' % (t.microsecond // 1000))\n",
        {}, input);
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        const QDateTime dt = DateTime(values[i]).toQDateTime(Qt::UTC);
        // strftime pads years below 1000 inconsistently; compare from the month on and the year apart.
        const QString expected = QString::fromLatin1(lines[qsizetype(i)].trimmed());
        ASSERT_EQ(dt.toString(QStringLiteral("MM-ddTHH:mm:ss.zzz")), expected.section(u'-', 1))
            << values[i] << " " << expected.toStdString();
        ASSERT_EQ(dt.date().year(), expected.section(u'-', 0, 0).toInt()) << values[i];
    }
}

TEST(DateTimeTest, TextWritesAPatternAsQtWritesTheWallClock)
{
    // The numeric patterns the formats use, others Qt alone writes (names, quotes, AM/PM,
    // milliseconds, odd runs), and separators of every kind.
    const QStringList patterns{u"dd/MM/yy"_s, u"HH:mm"_s, u"hh:mm"_s, u"dd/MM/yy H:mm:ss"_s, u"dd/MM/yyyy HH:mm:ss"_s,
                               u"d/M/yy h:m:s"_s, u"yyyy-MM-dd"_s, u"yyyyMMddHHmmss"_s, u"dd.MM.yyyy · HH:mm"_s,
                               u"dddd d MMMM yyyy"_s, u"ddd dd"_s, u"MMM yy"_s, u"h:mm AP"_s, u"hh:mm ap"_s,
                               u"HH:mm:ss.zzz"_s, u"'Día' dd"_s, u"yyy"_s, u"y"_s, u"yyyyy"_s, u"HHH"_s,
                               u"dd/MM/yy t"_s, u"ñ dd"_s, u""_s, u"--"_s};
    // 45000.999999 stays 86 ms short of midnight, 0.49 ms rounds down to nothing, and the year 99
    // needs padding in yyyy.
    std::vector<double> values{0.0, -1.25, 0.5, 45000.999999, 2958465.9999999, -693593.0, 1.0 / 86400000.0 * 0.49,
                               DateTime::fromParts(2026, 12, 20, 9, 5, 7).value().days(),
                               DateTime::fromParts(1900, 1, 1, 0, 0).value().days(),
                               DateTime::fromParts(99, 3, 4, 23, 59, 59, 999).value().days()};
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> pick(-693593.0, 2958465.999);
    for (int i = 0; i < 300; ++i)
        values.push_back(pick(random));
    // Qt's own formatting is the reference, so toText must round, pad and treat odd patterns as
    // toQDateTime followed by toString does.
    for (const double days : values)
        for (const QString& pattern : patterns)
            ASSERT_EQ(DateTime(days).toText(pattern), DateTime(days).toQDateTime(Qt::UTC).toString(pattern))
                << days << " " << pattern.toStdString();
    // No date: no text, whatever the pattern.
    for (const QString& pattern : patterns)
        EXPECT_TRUE(DateTime(1e9).toText(pattern).isEmpty()) << pattern.toStdString();
}
