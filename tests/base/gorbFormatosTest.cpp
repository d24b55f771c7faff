/*
 * Checks rounding, number texts and date texts against tables of expected values and, for rounding
 * and thousands grouping, against Python as an independent calculator. The Python comparisons
 * collect their cases in one input text, run the script once and match its output lines to the
 * cases by index. Numbers are compared with exact equality, so a difference in the last binary
 * digit fails. The date functions share process-wide settings and a pinned today, which a fixture
 * puts back for the tests that change them, save one that releases the pin itself.
 */
#include "base/gorbFormatos.h"

#include "tests/support/PythonRunner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same double, so
// Python receives exactly the value under test. That takes at most 24 characters. The length comes
// from written.ptr because no terminating zero is added.
QString shortest(double value)
{
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(written.ptr - buf));
}

// from_chars leaves its target untouched when the text can't be read, so a bad answer stays NaN.
// NaN is unequal to any number, and the rounding test then counts a failure instead of matching a
// zero by accident.
double parseDouble(const QByteArray& text)
{
    double value = std::nan("");
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

QString show(const core::DateTime& value)
{
    return value.date().toString(QStringLiteral("yyyy-MM-dd ")) + value.time().toString(QStringLiteral("hh:mm:ss"));
}

// Pins the readers' today to 15 June 2026 and restores the date settings afterwards.
class gorbFormatosFechas : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = dateSettings();
        pinReaderToday(QDate(2026, 6, 15));
    }
    void TearDown() override
    {
        // A null date lifts the pin. googletest runs TearDown after a failed assertion too, so a
        // failing test doesn't pass its settings on to the next.
        pinReaderToday(QDate());
        setDateSettings(m_saved);
    }

private:
    DateSettings m_saved;
};

} // namespace

TEST(gorbFormatos, RedondeaYTruncaAgreeWithDecimalArithmeticOnFifteenDigits)
{
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    std::vector<std::pair<int, double>> cases;
    for (int i = 0; i < 6000; ++i) {
        const int n = decimals(rng);
        const double sign = (rng() & 1) ? -1.0 : 1.0;
        double x = 0;
        switch (i % 5) {
        case 0: // noisy values of realistic magnitude
            x = std::pow(10.0, -3.0 + 12.0 * unit(rng)) * (1.0 + unit(rng));
            break;
        case 1: { // exact halves at the rounding digit, as far as binary allows
            // With n = 2 and k = 12 this gives 125 / 1000 = 0.125, a half at the third decimal.
            // Many such quotients have no exact binary form and lie slightly above or below the
            // half, where rounding the raw binary value would go astray.
            const qint64 k = qint64(unit(rng) * std::pow(10.0, 1 + int(rng() % 9)));
            x = double(k * 10 + 5) / std::pow(10.0, n + 1);
            break;
        }
        case 2: { // sums that should land on a decimal value
            const double a = double(qint64(unit(rng) * 1e6)) / 1000.0;
            // For a = 1.23 and b = 0.01 + 0.005 the decimal sum is 1.245, a half for n = 2, though
            // the binary sum may miss it slightly.
            const double b = double(qint64(unit(rng) * 1e4)) / 1000.0 + 0.005;
            x = a + b;
            break;
        }
        case 3: // tiny values
            x = std::pow(10.0, -12.0 + 9.0 * unit(rng));
            break;
        default: // products like amounts times rates
            x = double(qint64(unit(rng) * 1e5)) / 100.0 * (double(qint64(unit(rng) * 1e4)) / 100.0);
            break;
        }
        cases.emplace_back(n, sign * x);
    }
    QByteArray input;
    for (const auto& [n, x] : cases)
        input += QByteArray::number(n) + ' ' + shortest(x).toLatin1() + '\n';

    // The reference first rounds the double to 15 significant digits and then works in decimal:
    // 2.675 is stored slightly below its written value, yet becomes the decimal 2.675 and rounds
    // to 2.68. ROUND_HALF_UP moves halves away from zero and ROUND_DOWN drops digits towards zero,
    // so negative numbers mirror positive ones. The precision leaves room because quantize raises
    // an error when the result has more digits than it allows.
    const QByteArray script = R"(
import sys
from decimal import Decimal, ROUND_HALF_UP, ROUND_DOWN, getcontext
getcontext().prec = 60
for line in sys.stdin:
    n, s = line.split()
    d = Decimal(format(float(s), '.15g'))
    q = Decimal(1).scaleb(-int(n))
    print(repr(float(d.quantize(q, ROUND_HALF_UP))), repr(float(d.quantize(q, ROUND_DOWN))))
)";
    // Without trimmed, the final line break would make split return an extra empty item and the
    // count below would be one too high.
    const QList<QByteArray> lines = testsupport::runPython(script, {}, input).trimmed().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(cases.size()));
    int failures = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto [n, x] = cases[i];
        const QList<QByteArray> expected = lines[qsizetype(i)].split(' ');
        ASSERT_EQ(expected.size(), 2);
        const double rounded = Redondea(n, x);
        const double cut = Trunca(n, x);
        // Negative zero passes as zero here: -0.0001 at two decimals comes back from Python as
        // -0.0 and still equals 0.0.
        if (rounded != parseDouble(expected[0]) || cut != parseDouble(expected[1])) {
            // Messages stop after ten but the count goes on, so a broad error keeps the log short
            // and the total is still reported.
            if (++failures <= 10)
                ADD_FAILURE() << "n=" << n << " x=" << shortest(x).toStdString() << " Redondea="
                              << shortest(rounded).toStdString() << " Trunca=" << shortest(cut).toStdString()
                              << " expected " << lines[qsizetype(i)].toStdString();
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(gorbFormatos, RedondeaYTruncaEdgeCases)
{
    struct Case {
        int decimals;
        double value;
        double rounded;
        double cut;
    };
    // Several values lie a few binary digits from a boundary and show that 15 significant digits
    // decide. 0.49999999999999994 becomes 0.5 and rounds to 1, while its truncation stays 0.
    // 100.99999999999999 is already 101 at 15 digits, so truncation gives 101 as well. The last
    // row checks that a huge number comes back unchanged.
    const Case cases[] = {
        {2, 0.125, 0.13, 0.12},
        {2, -0.125, -0.13, -0.12},
        {2, 2.675, 2.68, 2.67},
        {0, 0.5, 1, 0},
        {0, -0.5, -1, 0},
        {0, 0.49999999999999994, 1, 0},
        {0, 2.5, 3, 2},
        {0, -2.5, -3, -2},
        {2, 1.005, 1.01, 1.0},
        {2, -1.005, -1.01, -1.0},
        {2, 1.999, 2.0, 1.99},
        {2, -1.999, -2.0, -1.99},
        {2, 0.29, 0.29, 0.29},
        {0, 100.49999999999999, 101, 100},
        {0, 100.99999999999999, 101, 101},
        {1, 0.1 + 0.2, 0.3, 0.3},
        {4, 0.0, 0.0, 0.0},
        {2, 1e300, 1e300, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << " " << shortest(c.value).toStdString());
        EXPECT_EQ(Redondea(c.decimals, c.value), c.rounded);
        EXPECT_EQ(Trunca(c.decimals, c.value), c.cut);
    }
}

TEST(gorbFormatos, PesoVolumetricoInCubicMetres)
{
    EXPECT_EQ(PesoVolumetrico(4, 30, 40, 50), 0.06);
    // The product 7298.361 divided by 1,000,000 is 0.007298361, so the sides count as centimetres.
    // Four decimals round it to 0.0073, where truncation would give 0.0072.
    EXPECT_EQ(PesoVolumetrico(4, 33.3, 21.7, 10.1), 0.0073);
    EXPECT_EQ(PesoVolumetrico(4, 10, 10, 5), 0.0005);
    EXPECT_EQ(PesoVolumetrico(2, 10, 10, 5), 0.0);
}

TEST(gorbFormatos, DisplayFormats)
{
    const QString euro = QStringLiteral("€");
    // The part after the semicolon is for negative amounts, and its minus sign goes before the
    // symbol when the symbol leads. An empty symbol takes its space away with it, and zero
    // decimals take away the point.
    EXPECT_EQ(FormatoImporte(euro, true, 2), QStringLiteral("€ ,0.00;-€ ,0.00"));
    EXPECT_EQ(FormatoImporte(euro, false, 2), QStringLiteral(",0.00 €;-,0.00 €"));
    EXPECT_EQ(FormatoImporte(QString(), true, 0), QStringLiteral(",0;-,0"));
    EXPECT_EQ(FormatoImporte(QString(), false, 3), QStringLiteral(",0.000;-,0.000"));
    EXPECT_EQ(FormatoImporte(QStringLiteral("$"), true, 0), QStringLiteral("$ ,0;-$ ,0"));

    EXPECT_EQ(FormatoDecimales(2, QStringLiteral("kg"), false), QStringLiteral("0.00 kg"));
    EXPECT_EQ(FormatoDecimales(3, QStringLiteral("m³"), true), QStringLiteral("m³ 0.000"));
    EXPECT_EQ(FormatoDecimales(0, QString(), true), QStringLiteral("0"));
    EXPECT_EQ(FormatoDecimales(1, QString(), false), QStringLiteral("0.0"));
}

TEST(gorbFormatos, FormateaMilesGroupsByThrees)
{
    EXPECT_EQ(FormateaMiles(-123, QStringLiteral(".")), QStringLiteral("-123"));
    EXPECT_EQ(FormateaMiles(1000, QStringLiteral(".")), QStringLiteral("1.000"));
    EXPECT_EQ(FormateaMiles(-123456, QStringLiteral(".")), QStringLiteral("-123.456"));
    EXPECT_EQ(FormateaMiles(1234567, QString()), QStringLiteral("1234567"));
    EXPECT_EQ(FormateaMiles(1234567, QStringLiteral("--")), QStringLiteral("1--234--567"));

    std::mt19937_64 rng(7);
    // The smallest qint64 has no positive counterpart in the type, so negating it before grouping
    // the digits would overflow.
    QList<qint64> numbers{0, 999, -1000, 1234567, std::numeric_limits<qint64>::min(),
                          std::numeric_limits<qint64>::max()};
    // The right shift of 0 to 62 bits varies the number of digits, and since the shifted value is
    // signed, negative numbers stay negative.
    for (int i = 0; i < 300; ++i)
        numbers.append(qint64(rng()) >> (rng() % 63));
    QByteArray input;
    for (qint64 m : numbers)
        input += QByteArray::number(m) + '\n';
    const QList<QByteArray> expected =
        testsupport::runPython("import sys\nfor l in sys.stdin: print(format(int(l), ',').replace(',', '.'))", {}, input)
            .trimmed()
            .split('\n');
    ASSERT_EQ(expected.size(), numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(FormateaMiles(numbers[i], QStringLiteral(".")), QString::fromLatin1(expected[i])) << numbers[i];
}

TEST(gorbFormatos, FloatAStrPuntoWritesTheGeneralFormatWithAPoint)
{
    // At most 15 significant digits are kept, so 0.1 + 0.2 gives 0.3. 123456789012345 is still
    // written out while 1e15 takes an exponent; at the small end 0.00001 is written out and
    // 0.0000015 becomes 1.5E-6.
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},
        {100, "100"},
        {0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
        {-1234.5678, "-1234.5678"},
        {2.0 / 3.0, "0.666666666666667"},
    };
    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault. Spanish uses a decimal comma, which would appear in the results if the function
    // followed the locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatAStrPunto(value), QString::fromLatin1(text)) << shortest(value).toStdString();
    QLocale::setDefault(saved);
}

TEST(gorbFormatos, EsNumeroDecimal)
{
    // Comma and point both work as decimal separator, but a text may hold just one of them, once.
    // A lone sign is accepted, and so is a sign before a comma and digits; a separator at the very
    // start or end is refused.
    const std::pair<const char*, bool> cases[] = {
        {"12,5", true}, {"-3.75", true}, {"+7", true}, {"-", true},   {"+", true},
        {"0", true},    {"-,5", true},   {"", false},  {",5", false}, {"5.", false},
        {"1,2,3", false}, {"1.5.2", false}, {"1,5.2", false}, {"1e3", false}, {"1 000", false},
        {"5-", false},  {"--5", false},  {" 5", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(EsNumeroDecimal(QString::fromLatin1(text)), expected) << text;
}

TEST_F(gorbFormatosFechas, ConfiguraFormatoFechaFollowsTheLocale)
{
    struct Case {
        const char* locale;
        const char* format;
        char separator;
    };
    // The slash in the format only marks where the separator goes; the character itself is stored
    // apart. So de_DE has dd/MM/yy with a point, and the year keeps two digits in these locales.
    const Case cases[] = {
        {"en_US", "MM/dd/yy", '/'},
        {"es_ES", "dd/MM/yy", '/'},
        {"ja_JP", "yy/MM/dd", '/'},
        {"de_DE", "dd/MM/yy", '.'},
        {"sv_SE", "yy/MM/dd", '-'},
        {"ko_KR", "yy/MM/dd", '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ConfiguraFormatoFecha(QLocale(QString::fromLatin1(c.locale)));
        const DateSettings& s = dateSettings();
        EXPECT_EQ(s.shortDateFormat, QString::fromLatin1(c.format));
        EXPECT_EQ(s.dateSeparator, QLatin1Char(c.separator));
        EXPECT_EQ(s.twoDigitYearWindow, 50);
        EXPECT_EQ(s.dateEditMask, QStringLiteral("!00/00/00;1;_"));
    }
}

TEST_F(gorbFormatosFechas, ShortDateTimeTextIsReadBackByTheSameSettings)
{
    const core::DateTime tarde = *core::DateTime::fromParts(2024, 3, 5, 9, 12, 30);
    const core::DateTime medianoche = *core::DateTime::fromParts(2024, 3, 5);
    const struct {
        const char* format;
        char separator;
        const char* conHora;
        const char* sinHora;
    } cases[] = {{"dd/MM/yy", '/', "05/03/24 09:12:30", "05/03/24"}, {"MM/dd/yy", '-', "03-05-24 09:12:30", "03-05-24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        DateSettings settings;
        settings.shortDateFormat = QString::fromLatin1(c.format);
        settings.dateSeparator = QLatin1Char(c.separator);
        setDateSettings(settings);
        EXPECT_EQ(shortDateTimeText(tarde), QString::fromLatin1(c.conHora));
        // Midnight stands for a date without time and loses its clock part, unless the second
        // argument asks for it.
        EXPECT_EQ(shortDateTimeText(medianoche), QString::fromLatin1(c.sinHora));
        EXPECT_EQ(shortDateTimeText(medianoche, true), QString::fromLatin1(c.sinHora) + QStringLiteral(" 00:00:00"));
        for (const core::DateTime valor : {tarde, medianoche})
            EXPECT_EQ(readShortDateTime(shortDateTimeText(valor)), std::optional<core::DateTime>(valor));
    }
    // The settings of the last pass are still in force, so this ISO text is refused even though
    // its dashes match the separator.
    EXPECT_FALSE(readShortDateTime(QStringLiteral("2024-03-05T09:12:30")));
}

TEST(gorbFormatos, ReaderTodayCanBePinnedAndReleased)
{
    pinReaderToday(QDate(2031, 2, 3));
    EXPECT_EQ(readerToday(), QDate(2031, 2, 3));
    // No fixture cleans up after this test, so releasing the pin also protects the tests that
    // follow.
    pinReaderToday(QDate());
    EXPECT_EQ(readerToday(), QDate::currentDate());
}

TEST(gorbFormatos, ParseShortDateTimePlacesTwoDigitYearsInTheWindow)
{
    struct Case {
        const char* text;
        const char* format;
        QDate today;
        const char* expected; // empty: refused
    };
    const QDate y2026(2026, 6, 15);
    // A window of 50 starts 50 years before today: in 2026 it covers 1976 to 2075, so 75 gives
    // 2075 and 76 gives 1976. Three or four digits are taken as written, which makes 0099 the year
    // 99. Two numbers alone are day and month in the order of the format, with the year of today.
    // Missing minutes and seconds count as zero, but a dangling separator refuses the whole text.
    const Case cases[] = {
        {"31/12/75", "dd/MM/yy", y2026, "2075-12-31 00:00:00"},
        {"1/1/76", "dd/MM/yy", y2026, "1976-01-01 00:00:00"},
        {"31/12/99", "dd/MM/yy", y2026, "1999-12-31 00:00:00"},
        {"1/1/0", "dd/MM/yy", y2026, "2000-01-01 00:00:00"},
        {"1/1/49", "dd/MM/yy", QDate(2000, 1, 1), "2049-01-01 00:00:00"},
        {"1/1/50", "dd/MM/yy", QDate(2000, 1, 1), "1950-01-01 00:00:00"},
        {"1/1/199", "dd/MM/yy", y2026, "0199-01-01 00:00:00"},
        {"1/1/0099", "dd/MM/yy", y2026, "0099-01-01 00:00:00"},
        {"12/31/24", "MM/dd/yy", y2026, "2024-12-31 00:00:00"},
        {"24/12/31", "yy/MM/dd", y2026, "2024-12-31 00:00:00"},
        {"5/3", "dd/MM/yy", y2026, "2026-03-05 00:00:00"},
        {"5/3", "MM/dd/yy", y2026, "2026-05-03 00:00:00"},
        {"5/3", "yy/MM/dd", y2026, "2026-05-03 00:00:00"},
        {" 5 / 3 / 2024  10:07:08 ", "dd/MM/yy", y2026, "2024-03-05 10:07:08"},
        {"5/3/2024 10", "dd/MM/yy", y2026, "2024-03-05 10:00:00"},
        {"5/3/2024 10:07", "dd/MM/yy", y2026, "2024-03-05 10:07:00"},
        {"5/3/2024 24:00", "dd/MM/yy", y2026, ""},
        {"5/3/2024 10:", "dd/MM/yy", y2026, ""},
        {"5/3/", "dd/MM/yy", y2026, ""},
        {"5", "dd/MM/yy", y2026, ""},
        {"10:30", "dd/MM/yy", y2026, ""},
        {"29/2/2023", "dd/MM/yy", y2026, ""},
        {"", "dd/MM/yy", y2026, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = parseShortDateTime(QString::fromLatin1(c.text), QString::fromLatin1(c.format),
                                             QLatin1Char('/'), QLatin1Char(':'), 50, c.today);
        // A refused text becomes a null QString, which compares equal to the empty expected one.
        EXPECT_EQ(read ? show(*read) : QString(), QString::fromLatin1(c.expected));
    }
}

TEST_F(gorbFormatosFechas, TextoAFechaHoraByPatternAndSeparators)
{
    struct Case {
        QString text;
        const char* pattern;
        QString dateSep;
        QString timeSep;
        const char* expected; // empty: false
    };
    const QString none;
    // A separator made of the zero character must act like an empty one, so the third row repeats
    // the first with it.
    const QString nul(QChar(0));
    const QString slash = QStringLiteral("/");
    const QString colon = QStringLiteral(":");
    // Without a date separator the pattern letters give the positions of the digits. With
    // separators the text is split, so 1/2/24 needs no leading zeros and its time is read although
    // the pattern has no time letters. A time alone falls on 1 January 1900. The split reader puts
    // 76 in 1976, while the position reader puts it in 2076, its range starting a year later.
    const Case cases[] = {
        {QStringLiteral("20240229"), "yyyyMMdd", none, none, "2024-02-29 00:00:00"},
        {QStringLiteral("20230229"), "yyyyMMdd", none, none, ""},
        {QStringLiteral("20240229"), "yyyyMMdd", nul, nul, "2024-02-29 00:00:00"},
        // Neither separator occurs: no date and no time part.
        {QStringLiteral("20240229"), "yyyyMMdd", slash, colon, ""},
        {QStringLiteral("1030"), "hhmm", none, none, "1900-01-01 10:30:00"},
        {QStringLiteral("1030"), "hhmm", slash, colon, ""},
        {QStringLiteral("20240229 1030"), "yyyyMMdd hhmm", none, none, "2024-02-29 10:30:00"},
        {QStringLiteral("20240229 10:30"), "yyyyMMdd hh:mm", none, colon, "2024-02-29 10:30:00"},
        {QStringLiteral("31/12/99"), "dd/MM/yy", slash, colon, "1999-12-31 00:00:00"},
        {QStringLiteral("31/12/75"), "dd/MM/yy", slash, colon, "2075-12-31 00:00:00"},
        {QStringLiteral("31/12/76"), "dd/MM/yy", slash, colon, "1976-12-31 00:00:00"},
        {QStringLiteral("1/2/24 7:05"), "dd/MM/yy", slash, colon, "2024-02-01 07:05:00"},
        {QStringLiteral("25.12.2024 08:05:09"), "dd.MM.yyyy hh:mm:ss", QStringLiteral("."), colon,
         "2024-12-25 08:05:09"},
        {QStringLiteral("12/31/2024"), "MM/dd/yyyy", slash, colon, "2024-12-31 00:00:00"},
        {QStringLiteral("1/2/2024"), "MM/dd/yyyy", slash, colon, "2024-01-02 00:00:00"},
        {QStringLiteral("2024-02-29 23:59"), "yyyy-MM-dd hh:mm", QStringLiteral("-"), colon, "2024-02-29 23:59:00"},
        // Time only: the positions refer to the time letters alone.
        {QStringLiteral("10:30"), "dd/MM/yyyy hh:mm", slash, colon, "1900-01-01 10:30:00"},
        // Position reader, two-digit years: 1977..2076 in 2026.
        {QStringLiteral("311276"), "ddMMyy", none, none, "2076-12-31 00:00:00"},
        {QStringLiteral("311277"), "ddMMyy", none, none, "1977-12-31 00:00:00"},
        {QStringLiteral("010100"), "ddMMyy", none, none, "2000-01-01 00:00:00"},
        // A year the text does not hold stays at its start value; an unreadable one fails.
        {QStringLiteral("0101"), "ddMMyy", none, none, "1900-01-01 00:00:00"},
        {QStringLiteral("01019 "), "ddMMyy", none, none, ""},
        {QStringLiteral("31/13/99"), "dd/MM/yy", slash, colon, ""},
        {QStringLiteral("30/02/2024"), "dd/MM/yyyy", slash, colon, ""},
        {QStringLiteral("31/12/99 25:00"), "dd/MM/yy hh:mm", slash, colon, ""},
        {QStringLiteral("3l/12/99"), "dd/MM/yy", slash, colon, ""},
        {QStringLiteral("31-12-99"), "dd/MM/yy", slash, colon, ""},
        {QStringLiteral("2024O229"), "yyyyMMdd", none, none, ""},
        {QStringLiteral("   "), "dd/MM/yy", slash, colon, ""},
        {QString(), "yyyyMMdd", none, none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.pattern);
        // The start value serves as a mark: a refusal must leave the caller's variable as it was,
        // still at -1.
        core::DateTime value(-1.0);
        const bool ok = TextoAFechaHora(c.text, QString::fromLatin1(c.pattern), value, c.dateSep, c.timeSep);
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(ok, !expected.isEmpty());
        if (ok)
            EXPECT_EQ(show(value), expected);
        else
            EXPECT_EQ(value.days(), -1.0);
    }
}
