#include "platform/widgets/RadioGroup.h"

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
    group.setItemIndex(7);
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(seen, (QList<int>{1, 0, -1}));
}
