/*
 * Checks how a display format turns a variant into the text a report shows. One test runs a table
 * of formats and values through formatValue under a Spanish locale, another feeds it absurd widths
 * and precisions, and the last reads formats from the objects of a report template.
 */
#include "platform/reporting/ValueFormat.h"

#include "ReportFixtures.h"
#include "platform/reporting/ReportTemplate.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using core::Variant;
using reporting::DisplayFormat;

TEST(ValueFormatTest, DisplayFormatsOfMemos)
{
    ScopedLocale spanish(QLocale(QLocale::Spanish, QLocale::Spain));
    // Separators left empty leave the choice to the locale: 1234.565 gives "1.234,57", while
    // passing "." and "," turns -1234.5 into "-1,234.50".
    const auto numeric = [](const char* format, const char* dec = "", const char* thousands = "", const char* currency = "") {
        DisplayFormat f;
        f.kind = DisplayFormat::Kind::Numeric;
        f.formatStr = QString::fromUtf8(format);
        f.decimalSeparator = QString::fromUtf8(dec);
        f.thousandSeparator = QString::fromUtf8(thousands);
        f.currency = QString::fromUtf8(currency);
        return f;
    };
    // The rows pin the less obvious rules. 0.125 lies exactly halfway and goes up to "0,13"; %d
    // rounds 7.6 to 8 instead of cutting it; in "%5.3d" the precision pads 7 to "007" and the
    // width then adds two blanks. A string keeps its zeros under a numeric format, and 25 decimals
    // asked for come out as fewer.
    const struct {
        DisplayFormat format;
        Variant value;
        const char* expected;
    } cases[] = {
        {numeric("%2.2n"), 1234.565, "1.234,57"},
        {numeric("%2.2n", ".", ","), -1234.5, "-1,234.50"},
        {numeric("%2.2f"), 0.125, "0,13"},
        {numeric("%2.2m", "", "", "€"), 1500, "1.500,00 €"},
        {numeric("%d"), 7.6, "8"},
        {numeric("%5.3d uds"), 7, "  007 uds"},
        {numeric("#,##0.000"), 1234.5, "1.234,500"},
        {numeric("%2.2n"), QStringLiteral("000123"), "000123"},
        {numeric("%2.2n"), Variant::null(), ""},
        {DisplayFormat{DisplayFormat::Kind::DateTime, QStringLiteral("dd/mm/yy hh:nn"), {}, {}, {}},
         core::DateTime::fromParts(2026, 3, 4, 7, 8).value(), "04/03/26 07:08"},
        {DisplayFormat{DisplayFormat::Kind::DateTime, QStringLiteral("d \"de\" mmmm \"de\" yyyy"), {}, {}, {}},
         core::DateTime::fromParts(2026, 3, 4).value(), "4 de marzo de 2026"},
        {DisplayFormat{DisplayFormat::Kind::Boolean, QStringLiteral("No,Sí"), {}, {}, {}}, true, "Sí"},
        {DisplayFormat{}, 2.5, "2,5"},
        {DisplayFormat{}, true, "True"},
        {numeric("%.25n"), 1.5, "1,500000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(reporting::formatValue(c.value, c.format), QString::fromUtf8(c.expected));
    }
}

TEST(ValueFormatTest, WidthsAndPrecisionsOfAFormatAreBounded)
{
    DisplayFormat f;
    f.kind = DisplayFormat::Kind::Numeric;
    // The longer digit runs overflow a 64-bit integer, so reading the number must cope as well as
    // building the text.
    for (const char* format : {"%2000000000d", "%.2000000000n", "%.99999999999999999999f", "%99999999999.99999999999m"}) {
        SCOPED_TRACE(format);
        f.formatStr = QString::fromLatin1(format);
        EXPECT_LE(reporting::formatValue(12.5, f).size(), 1010);
    }
}

TEST(ValueFormatTest, ReadFromTheMemoAttributes)
{
    reporting::ReportTemplate t = reporting::ReportTemplate::fromXml(readFixture(QStringLiteral("EnviosAgrupados.fr3")));
    // The fixture has to hold an object of this name, as the result is dereferenced at once.
    const DisplayFormat f = DisplayFormat::fromNode(*t.findObject(QStringLiteral("mImporte")));
    EXPECT_EQ(f.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(f.formatStr, QStringLiteral("%2.2n"));
    EXPECT_EQ(f.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(DisplayFormat::fromNode(*t.findObject(QStringLiteral("mTitulo"))).kind, DisplayFormat::Kind::Text);
}
