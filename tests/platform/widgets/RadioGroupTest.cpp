/*
 * Checks that a RadioGroup keeps its index, its buttons and its change signal in step, lays its
 * items out by columns and moves the choice with the arrow keys. The index may change by a click,
 * by setItemIndex or by a key, and the tests read it back after these.
 */
#include "platform/widgets/RadioGroup.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using widgets::RadioGroup;

TEST(RadioGroupTest, TheChosenButtonIsTheIndexAndNoneIsMinusOne)
{
    RadioGroup group(QStringLiteral("Fechas"));
    EXPECT_EQ(group.addItem(QStringLiteral("Recogida")), 0);
    EXPECT_EQ(group.addItem(QStringLiteral("Realización")), 1);
    EXPECT_EQ(group.itemIndex(), -1);
    QList<int> seen;
    QObject::connect(&group, &RadioGroup::itemIndexChanged, &group, [&seen](int i) { seen.append(i); });

    group.button(1)->click();
    EXPECT_EQ(group.itemIndex(), 1);
    group.setItemIndex(0);
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_FALSE(group.button(1)->isChecked());
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_FALSE(group.button(0)->isChecked());
    // There is no item 7. The index was -1 before the call and stays so, and the list below shows
    // that no signal was sent for it.
    group.setItemIndex(7);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(seen, (QList<int>{1, 0, -1}));
}

TEST(RadioGroupTest, ColumnsAreFilledTopToBottom)
{
    RadioGroup group;
    group.setColumns(3);
    for (int i = 0; i < 8; ++i)
        group.addItem(QString::number(i));
    auto* grid = qobject_cast<QGridLayout*>(group.layout());
    ASSERT_NE(grid, nullptr);
    const auto place = [grid, &group](int i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(group.button(i)), &row, &column, &rowSpan, &columnSpan);
        return std::pair{row, column};
    };
    // Eight items in three columns need three rows, so item 3 starts the second column and item 7
    // lands in column 7 / 3 = 2, row 7 % 3 = 1. Changing the columns later moves the items already
    // there.
    EXPECT_EQ(place(0), std::pair(0, 0));
    EXPECT_EQ(place(2), std::pair(2, 0));
    EXPECT_EQ(place(3), std::pair(0, 1));
    EXPECT_EQ(place(7), std::pair(1, 2));
    group.setColumns(1);
    EXPECT_EQ(place(7), std::pair(7, 0));
}

TEST(RadioGroupTest, RightAndLeftChooseTheNextAndThePreviousItemOfAColumn)
{
    RadioGroup group(QStringLiteral(" Filas "));
    for (const char* item : {"Agencias cargo", "Agencias origen", "Agencias destino"})
        group.addItem(QString::fromUtf8(item));
    group.setItemIndex(0);
    group.show();
    group.button(0)->setFocus();
    const auto pulsa = [&group](Qt::Key key) {
        // The focus may have moved with the choice, so the target is looked up again for each key.
        // sendEvent delivers at once, which lets the index be read right after.
        QWidget* w = group.focusWidget() ? group.focusWidget() : group.button(0);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    };
    pulsa(Qt::Key_Right);
    EXPECT_EQ(group.itemIndex(), 1);
    pulsa(Qt::Key_Right);
    pulsa(Qt::Key_Right);
    EXPECT_EQ(group.itemIndex(), 2) << "the last item stays chosen";
    pulsa(Qt::Key_Left);
    EXPECT_EQ(group.itemIndex(), 1);
}
