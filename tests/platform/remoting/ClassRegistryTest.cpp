#include "platform/remoting/ClassRegistry.h"

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using remoting::ClassInfo;
using remoting::ClassRegistry;

namespace {

// A class of another identity under a given name (the table of StringArray otherwise).
ClassInfo impostor(QLatin1StringView name)
{
    ClassInfo info = remoting::StringArray::staticClass();
    info.name = name;
    return info;
}

} // namespace

TEST(ClassRegistryTest, HoldsThePlatformListsFromTheStartAndFindsThemInAnyCase)
{
    const ClassRegistry registry;
    const ClassInfo* expected[] = {&remoting::StringArray::staticClass(), &remoting::VariantArray::staticClass(),
                                   &remoting::DataParameter::staticClass(), &remoting::DataParameterArray::staticClass(),
                                   &remoting::TableRequestInfo::staticClass(), &remoting::TableRequestInfoArray::staticClass()};
    for (const ClassInfo* cls : expected) {
        const QString name(cls->name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(registry.find(name), cls);
        EXPECT_EQ(registry.find(name.toUpper()), cls);
        EXPECT_EQ(registry.find(name.toLower()), cls);
    }
    EXPECT_EQ(registry.classNames().size(), 6);
    EXPECT_EQ(registry.find(u"StringArra"), nullptr);
    EXPECT_EQ(registry.find(u""), nullptr);
}

TEST(ClassRegistryTest, RefusesAnotherClassUnderANameItHoldsAndIgnoresTheSameClass)
{
    ClassRegistry registry;
    const ClassInfo mine = impostor("TMiStruct"_L1);
    registry.registerClass(mine);
    registry.registerClass(mine);
    EXPECT_EQ(registry.find(u"tmistruct"), &mine);

    const ClassInfo other = impostor("TMISTRUCT"_L1);
    try {
        registry.registerClass(other);
        ADD_FAILURE() << "registered twice";
    } catch (const remoting::RemotingError& e) {
        EXPECT_EQ(e.message(), u"Class \"TMISTRUCT\" is already registered"_s);
    }
    EXPECT_EQ(registry.find(u"TMiStruct"), &mine);

    const ClassInfo platform = impostor("StringArray"_L1);
    EXPECT_THROW(registry.registerClass(platform), remoting::RemotingError);
}

TEST(ClassRegistryTest, RemovesOnlyTheClassRegisteredAndIgnoresMissingOnes)
{
    ClassRegistry registry;
    const ClassInfo mine = impostor("TMiStruct"_L1);
    const ClassInfo other = impostor("TMiStruct"_L1);
    registry.unregisterClass(mine);
    registry.registerClass(mine);
    registry.unregisterClass(other);
    EXPECT_EQ(registry.find(u"TMiStruct"), &mine);
    registry.unregisterClass(mine);
    EXPECT_EQ(registry.find(u"TMiStruct"), nullptr);
    registry.unregisterClass(mine);
}

TEST(ClassRegistryTest, CreatesAnEmptyObjectOfTheNamedClass)
{
    const ClassRegistry registry;
    remoting::ObjectPtr made = registry.create(u"tablerequestinfo");
    ASSERT_TRUE(made);
    EXPECT_EQ(made.complexClass(), &remoting::TableRequestInfo::staticClass());
    const auto info = made.take<remoting::TableRequestInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->MaxRecords, 0);
    EXPECT_FALSE(info->Parameters.isPresent());
    EXPECT_FALSE(registry.create(u"TNada"));
}
