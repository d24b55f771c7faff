/*
 * Formats doubles through textual patterns under a fixed Spanish locale, so the decimal comma and
 * the thousands dot do not depend on the machine, then checks the general form and the decimals
 * that a pattern asks for.
 */
#include "platform/widgets/FloatFormat.h"

#include <gtest/gtest.h>

using widgets::FloatFormat;

namespace {

const QLocale spanish(QLocale::Spanish, QLocale::Spain);

struct Case {
    const char* pattern;
    double value;
    const char* expected;
};

} // namespace

TEST(FloatFormatTest, FormatsTheSystemsPatterns)
{
    // The section is chosen by the rounded value: 0.001 under "0.00;;'cero'" rounds to zero and
    // takes the third section, as 0.4 does under ",0;-,0;", whose third section is empty. Halves
    // go away from zero as the decimal reads: 1.005 is stored slightly below itself and still
    // gives 1,01.
    const Case cases[] = {
        {",0.00 €;-,0.00 €", 1234.5, "1.234,50 €"},
        {",0.00 €;-,0.00 €", -1234567.891, "-1.234.567,89 €"},
        {",0.00 €;-,0.00 €", 0.0, "0,00 €"},
        {"€ ,0.00;-€ ,0.00", 12.0, "€ 12,00"},
        {",0.00 %;-,0.00 %", 12.345, "12,35 %"},
        {",0.000;-,0.000", 2.0005, "2,001"},
        {",0;-,0;", 0.0, ""},
        {",0;-,0;", 0.4, ""},
        {",0;-,0;", 1234567.0, "1.234.567"},
        {",0;-,0;", -2.5, "-3"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", -0.004, "0,00"},
        {"0.##", 3.1, "3,1"},
        {"0.##", 3.0, "3"},
        {"#.##", 0.5, ",5"},
        {"Total: 0 servicio/s", 17.0, "Total: 17 servicio/s"},
        {"'Nº' 0", 3.0, "Nº 3"},
        {"0", 999.5, "1000"},
        {",0.00", 999999.995, "1.000.000,00"},
        {"0.00;(0.00)", -4.0, "(4,00)"},
        {"0.00;;'cero'", 0.001, "cero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FloatFormat::format(QString::fromUtf8(c.pattern), c.value, spanish), QString::fromUtf8(c.expected)) << c.value;
    }
}

TEST(FloatFormatTest, GeneralFormAndDecimals)
{
    EXPECT_EQ(FloatFormat::general(1234.5, spanish), QStringLiteral("1234,5"));
    // In doubles this sum is 0.30000000000000004; the general form must not show that tail.
    EXPECT_EQ(FloatFormat::general(0.1 + 0.2, spanish), QStringLiteral("0,3"));
    EXPECT_EQ(FloatFormat::general(-3, spanish), QStringLiteral("-3"));
    EXPECT_EQ(FloatFormat::decimals(QStringLiteral(",0.000 €;-,0.000 €")), 3);
    EXPECT_EQ(FloatFormat::decimals(QStringLiteral(",0;-,0;")), 0);
}
