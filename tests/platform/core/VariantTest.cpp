/*
 * Tests Variant, a value that carries its kind, and its conversions to other types. Tables list
 * accepted inputs with their exact results, and a list of callbacks holds the conversions that
 * must throw ConversionError. Two rules recur: unassigned and null values convert to zero values,
 * while text that cannot be read as the target type is an error, even when it is empty.
 */
#include "platform/core/Variant.h"

#include "platform/core/Exception.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using core::ConversionError;
using core::DateTime;
using core::Variant;
using core::VariantKind;

namespace {

using testsupport::s;

} // namespace

TEST(VariantTest, KindsAreKeptApart)
{
    // One value of each kind, all of them empty, zero or false, so that only the kind can tell
    // them apart. The order must match the kinds array below.
    const std::vector<Variant> values = {
        Variant(),         Variant::null(),        Variant(false),       Variant(0),
        Variant(qint64(0)), Variant(0.0),          Variant(DateTime(0)), Variant(QString()),
        Variant(QByteArray()),
    };
    const VariantKind kinds[] = {VariantKind::Unassigned, VariantKind::Null,     VariantKind::Boolean,
                                 VariantKind::Integer,    VariantKind::Int64,    VariantKind::Double,
                                 VariantKind::DateTime,   VariantKind::String,   VariantKind::Bytes};
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(values[i].kind(), kinds[i]);
        // Compares each value with all the others, so equality has to hold on the diagonal only.
        // False, 0 and 0.0 are therefore all different.
        for (size_t j = 0; j < values.size(); ++j)
            EXPECT_EQ(values[i] == values[j], i == j) << j;
    }
    EXPECT_TRUE(Variant().isUnassigned());
    EXPECT_FALSE(Variant().isNull());
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_TRUE(Variant::null().isEmpty());
    // An empty string is still a value, so isEmpty() is about the kind and not about the length of
    // the text.
    EXPECT_FALSE(Variant(QString()).isEmpty());
    EXPECT_EQ(Variant(s("a")), Variant(s("a")));
    EXPECT_FALSE(Variant(s("a")) == Variant(s("A")));
    EXPECT_FALSE(Variant(1) == Variant(qint64(1)));
}

TEST(VariantTest, EmptyKindsConvertToZeroValues)
{
    for (const Variant& v : {Variant(), Variant::null()}) {
        EXPECT_FALSE(v.toBool());
        EXPECT_EQ(v.toInt(), 0);
        EXPECT_EQ(v.toInt64(), 0);
        EXPECT_EQ(v.toDouble(), 0.0);
        EXPECT_EQ(v.toDateTime(), DateTime(0));
        EXPECT_EQ(v.toString(), QString());
        EXPECT_TRUE(v.toString().isEmpty());
        EXPECT_EQ(v.toBytes(), QByteArray());
    }
}

TEST(VariantTest, ToString)
{
    // Doubles are written with at most 15 significant digits, so 0.1 + 0.2 gives 0.3 and
    // 100.49999999999999 rounds to 100.5. In a negative date the fraction still counts forward:
    // -1.25 is one day before 1899-12-30, at 06:00.
    const struct {
        Variant value;
        const char* text;
    } table[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(-42), "-42"},
        {Variant(std::numeric_limits<qint64>::max()), "9223372036854775807"},
        {Variant(0.1), "0.1"},
        {Variant(100.5), "100.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(100.49999999999999), "100.5"},
        {Variant(-2.0), "-2"},
        {Variant(1e20), "1e+20"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(DateTime(45351.5)), "2024-02-29T12:00:00.000"},
        {Variant(DateTime(-1.25)), "1899-12-29T06:00:00.000"},
        {Variant(DateTime(-693593)), "0001-01-01T00:00:00.000"},
        {Variant(s("año")), "año"},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(t.value.toString(), s(t.text));
    }
}

TEST(VariantTest, TextToNumber)
{
    // Comma and point both serve as decimal separator, and spaces around the number are ignored.
    // Halves round away from zero, so 12.5 gives 13 and -2.5 gives -3. The last row is 2^53 + 1,
    // which a double rounds to ...992, so toInt64() has to read whole numbers without going
    // through a double.
    const struct {
        const char* text;
        double value;
        qint64 integer;
    } table[] = {
        {"12", 12, 12},
        {" 12,5 ", 12.5, 13},
        {"-3.75", -3.75, -4},
        {"+7", 7, 7},
        {"-2.5", -2.5, -3},
        {"1e3", 1000, 1000},
        {"1,5E-2", 0.015, 0},
        {"2.5e+1", 25, 25},
        {".5", 0.5, 1},
        {"5.", 5, 5},
        {"\t0\n", 0, 0},
        {"9007199254740993", 9007199254740992.0, 9007199254740993},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.text);
        const Variant v(s(t.text));
        EXPECT_DOUBLE_EQ(v.toDouble(), t.value);
        EXPECT_EQ(v.toInt64(), t.integer);
        EXPECT_EQ(v.toBool(), t.value != 0);
    }
    // The lowest int is still in range. The failing cases further down include 2147483648, one
    // above the highest.
    EXPECT_EQ(Variant(s("-2147483648")).toInt(), std::numeric_limits<int>::min());
}

TEST(VariantTest, OtherConversions)
{
    EXPECT_EQ(Variant(true).toInt(), 1);
    EXPECT_EQ(Variant(false).toDouble(), 0.0);
    // Rounding to the nearest even number would give 2 here.
    EXPECT_EQ(Variant(2.5).toInt(), 3);
    EXPECT_EQ(Variant(-2.5).toInt64(), -3);
    EXPECT_EQ(Variant(qint64(123)).toInt(), 123);
    // Goes by the number itself, as rounding it to an integer first would give false.
    EXPECT_TRUE(Variant(0.001).toBool());
    EXPECT_FALSE(Variant(qint64(0)).toBool());
    EXPECT_EQ(Variant(DateTime(45351.5)).toDouble(), 45351.5);
    // Dates convert through their day count, so 18:00 rounds up to the next day.
    EXPECT_EQ(Variant(DateTime(45351.75)).toInt(), 45352);
    EXPECT_EQ(Variant(45351.5).toDateTime(), DateTime(45351.5));
    EXPECT_EQ(Variant(41456).toDateTime(), DateTime(41456));
    for (const char* text : {"True", "true", "TRUE", " True "})
        EXPECT_TRUE(Variant(s(text)).toBool()) << text;
    for (const char* text : {"False", "false", "fALSE"})
        EXPECT_FALSE(Variant(s(text)).toBool()) << text;
    // The length is explicit because the data starts with a NUL byte.
    EXPECT_EQ(Variant(QByteArray("\0\1", 2)).toBytes(), QByteArray("\0\1", 2));
}

TEST(VariantTest, TextToDateTime)
{
    // A date without a time means midnight. The last row adds 500 of the 86,400,000 milliseconds
    // in a day to day 41456.
    const struct {
        const char* text;
        double days;
    } table[] = {
        {"2024-02-29T12:00:00.000", 45351.5},
        {"2024-02-29T12:00:00", 45351.5},
        {"2024-02-29", 45351},
        {"1899-12-29T06:00:00.000", -1.25},
        {"2013-07-01T00:00:00.500", 41456 + 500.0 / 86400000.0},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.text);
        EXPECT_DOUBLE_EQ(Variant(s(t.text)).toDateTime().days(), t.days);
    }
    // What toString writes reads back.
    const Variant v(DateTime(45351.123456));
    // The text stops at milliseconds and this value has a finer fraction, so the two are compared
    // as QDateTime and not as day counts.
    EXPECT_EQ(Variant(v.toString()).toDateTime().toQDateTime(), v.toDateTime().toQDateTime());
}

TEST(VariantTest, ImpossibleConversionsThrow)
{
    const Variant abc(s("abc"));
    const Variant bytes(QByteArray("x"));
    // Each conversion is wrapped so that it runs inside EXPECT_THROW and not while the list is
    // built. The numeric cases go past a limit: 3e9 is too large for an int, 1e19 for 64 bits and
    // 1e999 for a double. True is accepted as a boolean but not as a number, and a date of 1e9
    // days lies some 2.7 million years ahead, too far for toString().
    const std::vector<std::function<void()>> cases = {
        [&] { abc.toInt(); },
        [&] { abc.toDouble(); },
        [&] { abc.toBool(); },
        [] { Variant(QString()).toInt(); },
        [] { Variant(s("  ")).toDouble(); },
        [] { Variant(s("1,2,3")).toDouble(); },
        [] { Variant(s("1.5.2")).toDouble(); },
        [] { Variant(s("1 000")).toInt(); },
        [] { Variant(s("1e")).toDouble(); },
        [] { Variant(s("e5")).toDouble(); },
        [] { Variant(s("-")).toInt(); },
        [] { Variant(s("0x10")).toInt(); },
        [] { Variant(s("inf")).toDouble(); },
        [] { Variant(s("1e999")).toDouble(); },
        [] { Variant(s("True")).toInt(); },
        [] { Variant(s("2147483648")).toInt(); },
        [] { Variant(s("99999999999999999999")).toInt64(); },
        [] { Variant(qint64(1) << 40).toInt(); },
        [] { Variant(3e9).toInt(); },
        [] { Variant(1e19).toInt64(); },
        [] { Variant(std::numeric_limits<double>::quiet_NaN()).toInt(); },
        [&] { bytes.toString(); },
        [&] { bytes.toInt(); },
        [&] { bytes.toBool(); },
        [] { Variant(1).toBytes(); },
        [] { Variant(s("x")).toBytes(); },
        [] { Variant(true).toDateTime(); },
        [] { Variant(s("29/02/2024")).toDateTime(); },
        [] { Variant(s("2023-02-29")).toDateTime(); },
        [] { Variant(DateTime(1e9)).toString(); },
    };
    // The index is the only label a failure prints, so inserting a case shifts the numbers of
    // those after it.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_THROW(cases[i](), ConversionError) << "case " << i;
}

TEST(VariantTest, ConversionErrorNamesTheKinds)
{
    try {
        Variant(s("abc")).toInt();
        // FAIL() leaves the test at once, so the second half does not run if this conversion
        // succeeds.
        FAIL() << "no exception";
    } catch (const ConversionError& e) {
        // The message has to give the source kind, the target kind and, for text, the text itself.
        EXPECT_TRUE(e.message().contains(u"String")) << e.what();
        EXPECT_TRUE(e.message().contains(u"Integer")) << e.what();
        EXPECT_TRUE(e.message().contains(u"abc")) << e.what();
        EXPECT_EQ(e.className(), QStringLiteral("ConversionError"));
    }
    try {
        Variant(QByteArray("x")).toDouble();
        FAIL() << "no exception";
    } catch (const ConversionError& e) {
        EXPECT_TRUE(e.message().contains(u"Bytes")) << e.what();
        EXPECT_TRUE(e.message().contains(u"Double")) << e.what();
    }
}
