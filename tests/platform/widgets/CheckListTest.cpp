/*
 * Checks a list of tickable items, each with a code and a text, and the separate check box that
 * ticks or unticks them all. The box drives the items, but the items act back on it in one
 * direction only: unticking one unticks the box, while ticking the last one by hand leaves it
 * alone. The last test records the signals as strings to fix their order.
 */
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using widgets::CheckList;

namespace {

// Items start ticked. The third one has a padded text, so its code "12" differs from what its text
// would yield.
void fill(CheckList& list)
{
    list.addItem(QStringLiteral("001"), QStringLiteral("001 - MADRID"), true);
    list.addItem(QStringLiteral("002"), QStringLiteral("002 - SEVILLA"), true);
    list.addItem(QStringLiteral("12"), QStringLiteral("12    - LUGO - NORTE"), true);
}

} // namespace

TEST(CheckListTest, TheAllBoxTicksEveryItemAndAnUntickedItemUnticksTheBoxOnly)
{
    CheckList list;
    QCheckBox todos(QStringLiteral("Todos"));
    list.setAllBox(&todos);
    fill(list);
    todos.setChecked(true);
    EXPECT_TRUE(list.allChecked());

    list.setItemChecked(1, false);
    // The box goes off because not everything is ticked any more, but that must not spread to the
    // other items.
    EXPECT_FALSE(todos.isChecked());
    EXPECT_TRUE(list.isItemChecked(0));
    EXPECT_TRUE(list.isItemChecked(2));
    EXPECT_EQ(list.checkedCodes(), (QStringList{QStringLiteral("001"), QStringLiteral("12")}));

    todos.setChecked(true);
    EXPECT_TRUE(list.allChecked());
    todos.setChecked(false);
    EXPECT_EQ(list.checkedCodes(), QStringList());
    // Ticking every item by hand leaves the box as it was.
    for (int i = 0; i < list.itemCount(); ++i)
        list.setItemChecked(i, true);
    EXPECT_FALSE(todos.isChecked());
}

TEST(CheckListTest, CodesAreKeptApartFromTexts)
{
    CheckList list;
    fill(list);
    EXPECT_EQ(list.codes(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("12")}));
    EXPECT_EQ(list.itemText(2), QStringLiteral("12    - LUGO - NORTE"));
    EXPECT_EQ(list.indexOfCode(QStringLiteral("002")), 1);
    EXPECT_EQ(list.indexOfCode(QStringLiteral("003")), -1);
    EXPECT_EQ(CheckList::codeOfText(QStringLiteral("001 - MADRID")), QStringLiteral("001"));
    // The code is what stands before the first " - ": four blanks precede the dash, one belongs to
    // the separator, and three stay with the code. A text without a separator is returned whole.
    EXPECT_EQ(CheckList::codeOfText(QStringLiteral("12    - LUGO - NORTE")), QStringLiteral("12   "));
    EXPECT_EQ(CheckList::codeOfText(QStringLiteral("General")), QStringLiteral("General"));
    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
}

// Ticking or unticking every item (by the box or by the call) tells each changed item while
// checkingAll() holds, then once that every item is as asked; a single item is told alone.
TEST(CheckListTest, CheckingEveryItemTellsEachChangeThenTheWholeOnce)
{
    CheckList list;
    QCheckBox todos(QStringLiteral("Todos"));
    list.setAllBox(&todos);
    fill(list);
    // Leaves a single item unticked, so ticking the box has one change to tell: items already in
    // the asked state are not reported.
    list.setItemChecked(1, false);
    QStringList told;
    QObject::connect(&list, &CheckList::itemCheckChanged, [&](int i, bool checked) {
        told.append(QString::number(i) + (checked ? QStringLiteral("+") : QStringLiteral("-"))
                    + (list.checkingAll() ? QStringLiteral(" all") : QString()));
    });
    QObject::connect(&list, &CheckList::allCheckChanged, [&](bool checked) {
        told.append(checked ? QStringLiteral("every+") : QStringLiteral("every-"));
        EXPECT_FALSE(list.checkingAll());
    });
    todos.setChecked(true);
    EXPECT_EQ(told, (QStringList{QStringLiteral("1+ all"), QStringLiteral("every+")}));
    told.clear();
    list.checkAll(false);
    EXPECT_EQ(told, (QStringList{QStringLiteral("0- all"), QStringLiteral("1- all"), QStringLiteral("2- all"), QStringLiteral("every-")}));
    told.clear();
    list.setItemChecked(2, true);
    // Even though item 2 changes, neither the " all" mark nor an "every" entry appears.
    EXPECT_EQ(told, QStringList{QStringLiteral("2+")});
}
