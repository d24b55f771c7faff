/*
 * Checks how a shipment key is split from a service code and joined again.
 */
#include "service/ShipmentKey.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using contract::ShipmentKey;

TEST(ShipmentKeyTest, TheKeyIsCutFromTheServiceCodeAtSixSixAndTen)
{
    const ShipmentKey key = ShipmentKey::fromServiceCode(u"0280010290020000012345"_s);
    EXPECT_EQ(key, (ShipmentKey{u"028001"_s, u"029002"_s, u"0000012345"_s}));
    EXPECT_EQ(key.code(), u"0280010290020000012345"_s);
    EXPECT_EQ(key.code().size(), 22);
}

TEST(ShipmentKeyTest, AShorterCodeGivesShorterParts)
{
    // Parts are filled from the left: 17 characters give 6, 6 and 5, and 4 characters fill only
    // the first part, leaving the others empty.
    EXPECT_EQ(ShipmentKey::fromServiceCode(u"02800102900200000"_s), (ShipmentKey{u"028001"_s, u"029002"_s, u"00000"_s}));
    EXPECT_EQ(ShipmentKey::fromServiceCode(u"0280"_s), (ShipmentKey{u"0280"_s, QString(), QString()}));
    EXPECT_EQ(ShipmentKey::fromServiceCode(QString()), ShipmentKey());
}
