/*
 * Exercises three helpers of the widgets library with no server behind them: replaceable interface
 * texts, typed text turned into field values, and the translation of a widget tree. Replaced texts
 * are state shared beyond the test that sets them, so the first test clears them before it ends.
 * The parsing test holds a PinnedFormats object while it runs and checks both accepted and refused
 * input. The translator test calls the same function twice on one form, since the second result
 * depends on what the first call remembered.
 */
#include "platform/widgets/UiTexts.h"

#include "GridTestTable.h"
#include "platform/core/Exception.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/WidgetTranslator.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace widgets;

TEST(UiTextsTest, ReplacementsOverrideTheEnglishDefaults)
{
    EXPECT_EQ(uiText(UiText::GridSortAscending), QStringLiteral("Sort Ascending"));
    EXPECT_EQ(uiTextKey(UiText::GridSortAscending), QStringLiteral("GridSortAscending"));
    EXPECT_TRUE(isUiTextKey(QStringLiteral("FilterLike")));
    // A key outside the built-in set can still be given a text, as setUiText does for PrintInches
    // below; isUiTextKey tells the two kinds apart.
    EXPECT_FALSE(isUiTextKey(QStringLiteral("PrintInches")));
    setUiText(QStringLiteral("GridSortAscending"), QStringLiteral("Orden Ascendente"));
    setUiText(QStringLiteral("PrintInches"), QStringLiteral("Pulgadas"));
    EXPECT_EQ(uiText(UiText::GridSortAscending), QStringLiteral("Orden Ascendente"));
    EXPECT_EQ(uiText(QStringLiteral("GridSortAscending")), QStringLiteral("Orden Ascendente"));
    EXPECT_EQ(uiText(QStringLiteral("PrintInches")), QStringLiteral("Pulgadas"));
    // A key with neither a default nor a replacement comes back as its own text, so a missing text
    // shows up by name.
    EXPECT_EQ(uiText(QStringLiteral("Unknown")), QStringLiteral("Unknown"));
    clearUiTexts();
    EXPECT_EQ(uiText(UiText::GridSortAscending), QStringLiteral("Sort Ascending"));
}

TEST(DisplayFormatsTest, TypedTextsBecomeValuesOfTheField)
{
    PinnedFormats formats;
    const auto fields = dataset::FieldDefParser::parse(QStringLiteral("I_N i; F_R r; D_F dt; B_X b; V_T t10"));
    // field is the position in the definition above: 0 is the integer i, 1 is r, 2 is dt, 3 is b
    // and 4 is the text t.
    struct Case {
        int field;
        const char* text;
        core::Variant expected;
    };
    // " 1,6 " loses its blanks, reads the comma as decimal mark and rounds 1.6 to 2 for the
    // integer field. Empty text is null for the integer but an empty string for the text field.
    const Case cases[] = {
        {0, "12", qint64(12)},
        {0, " 1,6 ", qint64(2)},
        {1, "1.234,5", core::Variant::null()},
        {1, "3,25", 3.25},
        {2, "05/01/24", *core::DateTime::fromParts(2024, 1, 5)},
        {2, "5/1/2024 9:30", *core::DateTime::fromParts(2024, 1, 5, 9, 30)},
        {2, "2024-01-05", *core::DateTime::fromParts(2024, 1, 5)},
        {3, "True", true},
        {3, "0", false},
        {0, "", core::Variant::null()},
        {4, "", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A null expectation has two readings: with a dot in the text ("1.234,5") parsing must
        // throw, without one ("") null is the value itself.
        if (c.expected.isNull() && QString::fromLatin1(c.text).contains(QLatin1Char('.'))) {
            EXPECT_THROW(parseFieldText(&fields[c.field], QString::fromLatin1(c.text)), core::ConversionError);
            continue;
        }
        EXPECT_EQ(parseFieldText(&fields[c.field], QString::fromLatin1(c.text)), c.expected);
    }
    // A day the month lacks is refused, not carried over into March.
    EXPECT_THROW(parseFieldText(&fields[2], QStringLiteral("31/02/2024")), core::ConversionError);
    EXPECT_THROW(parseFieldText(&fields[0], QStringLiteral("doce")), core::ConversionError);
    // Two-digit years land in the hundred years that begin 50 years ago.
    const int year = QDate::currentDate().year();
    // In 2030 this types 01/01/81 and expects 1981, one year inside the old end of the window.
    const auto d = parseDateText(QStringLiteral("01/01/%1").arg((year - 49) % 100, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->date().year(), year - 49);
    // Blue sits in the high byte: FD is 253, E5 is green 229 and CD is red 205.
    EXPECT_EQ(colorFromBgr(0x00FDE5CD), QColor(205, 229, 253));
    EXPECT_EQ(bgrFromColor(QColor(205, 229, 253)), 0x00FDE5CD);
}

TEST(WidgetTranslatorTest, TranslatesFromTheRememberedSpanishTexts)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Informe"));
    auto* label = new QLabel(QStringLiteral("Agencia"), &form);
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    // This pass leaves the texts as they are, but it has to come before the changes below: it is
    // where the Spanish originals are remembered.
    WidgetTranslator::translate(&form);
    EXPECT_EQ(label->text(), QStringLiteral("Agencia"));
    // The Spanish texts stay remembered after the widget changed them in another language.
    label->setText(QStringLiteral("Agency"));
    combo->setItemText(0, QStringLiteral("Yes"));
    WidgetTranslator::translate(&form);
    EXPECT_EQ(label->text(), QStringLiteral("Agencia"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Sí"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Informe"));
}
