#include "platform/remoting/ROArray.h"

#include "platform/remoting/RemotingError.h"
#include "service/BinaryArray.h"
#include "service/ContractTables.h"
#include "service/SincFactuClientesStructArray.h"
#include "service/BooleanArray.h"
#include "service/DateTimeArray.h"
#include "service/EnviosStructArray.h"
#include "service/Int64Array.h"
#include "service/IntegerArray.h"
#include "service/RepReembolsosStructArray.h"
#include "service/TablaStructArray.h"
#include "tests/service/ContractTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <class F>
QString failure(F&& f)
{
    try {
        f();
    } catch (const core::Exception& e) {
        return e.message();
    }
    return QString();
}

TablaStructArray tables(int count)
{
    TablaStructArray a;
    for (int i = 0; i < count; ++i)
        a.AddNew().strTabla = QStringLiteral("t%1").arg(i);
    return a;
}

QStringList names(const TablaStructArray& a)
{
    QStringList out;
    for (int i = 0; i < a.Count(); ++i)
        out.append(a.ItemAt(i) ? a.ItemAt(i)->strTabla : u"null"_s);
    return out;
}

} // namespace

TEST(ROArrayTest, AppendsGrowTheCapacityByTheRule)
{
    // 0, 4, 8, 12, 28, 44, 60, 76, 95, 118: +4 up to 8, +16 up to 64, then a quarter.
    const int steps[] = {4, 8, 12, 28, 44, 60, 76, 95, 118, 147};
    TablaStructArray records;
    IntegerArray values;
    BinaryArray streams;
    int step = 0;
    for (int n = 1; n <= 147; ++n) {
        SCOPED_TRACE(n);
        if (n > steps[step])
            ++step;
        EXPECT_EQ(records.AddValue(std::make_unique<TablaStruct>()), n - 1);
        values.AddValue(n);
        streams.AddValue(std::nullopt);
        EXPECT_EQ(records.Capacity(), steps[step]);
        EXPECT_EQ(values.Capacity(), steps[step]);
        EXPECT_EQ(streams.Capacity(), steps[step]);
        EXPECT_EQ(records.Count(), n);
    }
    TablaStructArray nine = tables(9);
    EXPECT_EQ(nine.Capacity(), 12);
    TablaStructArray grown = tables(76);
    EXPECT_EQ(grown.Capacity(), 76);
    grown.AddNew();
    EXPECT_EQ(grown.Capacity(), 95);
    grown.Grow();
    EXPECT_EQ(grown.Capacity(), 118);
    EXPECT_EQ(grown.Count(), 77);
}

TEST(ROArrayTest, ResizeDeleteAndClearLeaveNoSpareCapacity)
{
    TablaStructArray three = tables(3);
    three.Resize(0);
    EXPECT_EQ(three.Count(), 0);
    EXPECT_EQ(three.Capacity(), 0);

    TablaStructArray empty;
    empty.Resize(2);
    EXPECT_EQ(empty.Capacity(), 2);
    ASSERT_EQ(empty.Count(), 2);
    EXPECT_NE(empty.ItemAt(0), nullptr) << "new slots hold empty records, not nulls";
    EXPECT_NE(empty.ItemAt(1), nullptr);

    TablaStructArray five = tables(5);
    five.Resize(2);
    EXPECT_EQ(names(five), (QStringList{"t0", "t1"}));
    EXPECT_EQ(five.Capacity(), 2);

    TablaStructArray some = tables(5);
    some.Delete(4);
    EXPECT_EQ(names(some), (QStringList{"t0", "t1", "t2", "t3"}));
    EXPECT_EQ(some.Capacity(), 4);
    some.Delete(0);
    EXPECT_EQ(names(some), (QStringList{"t1", "t2", "t3"}));
    EXPECT_EQ(some.Capacity(), 3);
    some.Clear();
    EXPECT_EQ(some.Count(), 0);
    EXPECT_EQ(some.Capacity(), 0);

    BooleanArray flags;
    flags.Resize(3);
    ASSERT_EQ(flags.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(flags.ItemAt(i));
    flags.ItemRef(1) = true;
    EXPECT_TRUE(flags.ItemAt(1));

    BinaryArray streams;
    streams.Resize(3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(streams.ItemAt(i)) << "new slots hold empty streams";
        EXPECT_TRUE(streams.ItemAt(i)->isEmpty());
    }
    DateTimeArray dates;
    dates.Resize(1);
    EXPECT_EQ(dates.ItemAt(0), core::DateTime(0));

    Int64Array one;
    one.AddValue(5);
    one.Delete(0);
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.Capacity(), 0);
}

TEST(ROArrayTest, IndexesOutsideTheElementsAreRefusedWithTheirMessages)
{
    TablaStructArray a = tables(2);
    IntegerArray v;
    v.AddValue(1);
    struct Case {
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {[&] { a.ItemAt(-1); }, u"Array index out of bounds (-1)."_s},
        {[&] { a.ItemAt(2); }, u"Array index out of bounds (2)."_s},
        {[&] { a.ItemRef(2); }, u"Array index out of bounds (2)."_s},
        {[&] { a.SetItemAt(2, std::make_unique<TablaStruct>()); }, u"Array index out of bounds (2)."_s},
        {[&] { a.SetItemRef(-1, std::make_unique<TablaStruct>()); }, u"Array index out of bounds (-1)."_s},
        {[&] { a.Delete(2); }, u"Invalid index 2"_s},
        {[&] { a.Delete(-1); }, u"Invalid index -1"_s},
        {[&] { v.ItemAt(1); }, u"Array index out of bounds (1)."_s},
        {[&] { v.SetItemAt(-1, 0); }, u"Array index out of bounds (-1)."_s},
        {[&] { v.ItemRef(5); }, u"Array index out of bounds (5)."_s},
        {[&] { v.Delete(1); }, u"Invalid index 1"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_THROW(c.call(), remoting::RemotingError);
        EXPECT_EQ(failure(c.call), c.message);
    }
    EXPECT_EQ(names(a), (QStringList{"t0", "t1"}));
    EXPECT_EQ(a.Capacity(), 4);
    EXPECT_EQ(v.ItemAt(0), 1);

    auto offered = std::make_unique<TablaStruct>();
    EXPECT_THROW(a.SetItemAt(5, std::move(offered)), remoting::RemotingError);
    EXPECT_NE(offered, nullptr) << "a refused record stays with the caller";
}

TEST(ROArrayTest, SettingElementsFreesWhatTheyReplaceButNotTheSameRecord)
{
    TablaStructArray a = tables(2);
    a.AddValue(nullptr);
    EXPECT_EQ(a.ItemAt(2), nullptr);
    TablaStruct* first = a.ItemAt(0);
    a.SetItemAt(0, std::unique_ptr<TablaStruct>(first));
    EXPECT_EQ(a.ItemAt(0), first);
    EXPECT_EQ(first->strTabla, u"t0"_s);

    auto fresh = std::make_unique<TablaStruct>();
    fresh->strTabla = u"nuevo"_s;
    a.SetItemAt(1, std::move(fresh));
    a.SetItemAt(2, nullptr);
    EXPECT_EQ(names(a), (QStringList{"t0", "nuevo", "null"}));
}

TEST(ROArrayTest, AssignCopiesDeeplyOrRefusesOrIgnores)
{
    TablaStructArray source = tables(2);
    source.AddValue(nullptr);
    source.AddNew().strTabla = u"t3"_s;
    TablaStructArray target = tables(7);
    target.Assign(remoting::ObjectRef(source));
    EXPECT_EQ(names(target), (QStringList{"t0", "t1", "null", "t3"}));
    EXPECT_EQ(target.Capacity(), 4);
    EXPECT_NE(target.ItemAt(0), source.ItemAt(0));
    target.ItemAt(0)->strTabla = u"cambiado"_s;
    EXPECT_EQ(source.ItemAt(0)->strTabla, u"t0"_s);

    TablaStructArray copy = source;
    EXPECT_EQ(names(copy), names(source));
    copy.Assign(copy);
    EXPECT_EQ(names(copy), names(source)) << "assigning an array to itself keeps it";

    EnviosStructArray other;
    other.AddNew();
    const QStringList before = names(target);
    target.Assign(remoting::ObjectRef(other));
    target.Assign(remoting::ObjectRef(TablaStruct()));
    EXPECT_EQ(names(target), before);

    EXPECT_EQ(failure([&] { target.Assign(remoting::ObjectRef()); }), u"Cannot assign a nil to a TablaStructArray"_s);
    EXPECT_EQ(failure([&] { target.Assign(remoting::ObjectRef::foreign(u"TStringList"_s)); }),
              u"Cannot assign a TStringList to a TablaStructArray"_s);
    EXPECT_THROW(target.Assign(remoting::ObjectRef()), core::ConversionError);
    EXPECT_EQ(names(target), before);
}

TEST(ROArrayTest, AssigningValueArraysLeavesCapacityEqualToTheCount)
{
    IntegerArray source;
    for (int i = 0; i < 10; ++i)
        source.AddValue(i * i);
    IntegerArray target;
    target.AddValue(99);
    target.Assign(source);
    EXPECT_EQ(target.Count(), 10);
    EXPECT_EQ(target.Capacity(), 10);
    EXPECT_EQ(target.ItemAt(9), 81);

    BinaryArray streams;
    for (int i = 0; i < 10; ++i)
        streams.AddValue(i == 3 ? std::nullopt : std::optional<QByteArray>(QByteArray::number(i)));
    BinaryArray copied;
    copied.Assign(streams);
    EXPECT_EQ(copied.Capacity(), 12) << "streams are appended one by one";
    EXPECT_EQ(copied.ItemAt(3), std::nullopt);
    copied.ItemRef(4)->append('x');
    EXPECT_EQ(streams.ItemAt(4), QByteArray("4"));
    EXPECT_EQ(copied.ItemAt(4), QByteArray("4x"));
    copied.SetItemRef(4, QByteArray("y"));
    EXPECT_EQ(copied.ItemAt(4), QByteArray("y"));
}

TEST(ROArrayTest, ClassLevelAnswers)
{
    EXPECT_EQ(TablaStructArray::ItemClass(), &TablaStruct::staticClass());
    EXPECT_EQ(TablaStructArray::ItemType(), "TablaStruct"_L1);
    EXPECT_EQ(RepReembolsosStructArray::ItemType(), "RepReembolsoStruct"_L1);
    EXPECT_EQ(IntegerArray::ItemClass(), nullptr);
    EXPECT_EQ(IntegerArray::ItemType(), "Integer"_L1);
    EXPECT_EQ(IntegerArray::ItemSize(), 4);
    EXPECT_EQ(BooleanArray::ItemSize(), 1);
    EXPECT_EQ(Int64Array::ItemSize(), 8);
    EXPECT_EQ(DateTimeArray::ItemSize(), 8);
}

class ROArrayWireTest : public ContractTest {};

TEST_F(ROArrayWireTest, AReplyOfRepReembolsoRecordsIsReadThroughItsArrayClass)
{
    RepReembolsosStructArray sent;
    auto& r = sent.AddNew();
    r.strCodRep = u"R7"_s;
    r.dTotal = 125.5;
    const QByteArray bytes = encodeOne([&](remoting::BinSerializer& s) { s.writeArray({}, RepReembolsosStructArray::staticClass(), &sent); });
    EXPECT_TRUE(bytes.contains("RepReembolsoStruct"));
    RepReembolsosStructArray got;
    decodeOne(bytes, [&](remoting::BinSerializer& s) { ASSERT_TRUE(s.readArray({}, RepReembolsosStructArray::staticClass(), &got)); });
    ASSERT_EQ(got.Count(), 1);
    EXPECT_EQ(got.ItemAt(0)->strCodRep, u"R7"_s);
    EXPECT_EQ(got.ItemAt(0)->dTotal, 125.5);

    const QByteArray empty = encodeOne([](remoting::BinSerializer& s) {
        const RepReembolsosStructArray none;
        s.writeArray({}, RepReembolsosStructArray::staticClass(), &none);
    });
    RepReembolsosStructArray stale;
    stale.AddNew();
    decodeOne(empty, [&](remoting::BinSerializer& s) { ASSERT_TRUE(s.readArray({}, RepReembolsosStructArray::staticClass(), &stale)); });
    EXPECT_EQ(stale.Count(), 0) << "an array of no elements reads as an existing, empty array";
}

TEST_F(ROArrayWireTest, AFailureWhileReadingKeepsWhatWasReadAndEmptyRecordsAfter)
{
    TablaStructArray sent = tables(3);
    QByteArray bytes = encodeOne([&](remoting::BinSerializer& s) { s.writeArray({}, TablaStructArray::staticClass(), &sent); });
    // The second element's class name is spoilt: "TablaStruct" becomes "TablaStrucX".
    const qsizetype second = bytes.indexOf("TablaStruct", bytes.indexOf("TablaStruct") + 1);
    ASSERT_GT(second, 0);
    bytes[second + 10] = 'X';

    TablaStructArray got;
    remoting::BinSerializer serializer(remoting::ClassRegistry::instance());
    serializer.startReading(bytes);
    EXPECT_THROW(serializer.readArray({}, TablaStructArray::staticClass(), &got), remoting::MessageError);
    ASSERT_EQ(got.Count(), 3);
    EXPECT_EQ(got.ItemAt(0)->strTabla, u"t0"_s);
    ASSERT_NE(got.ItemAt(1), nullptr);
    EXPECT_EQ(got.ItemAt(1)->strTabla, QString());
    ASSERT_NE(got.ItemAt(2), nullptr);
}

TEST_F(ROArrayWireTest, LegitimateArraysStayFarBelowTheMemoryLimit)
{
    // The smallest element on the wire is a record with every field at its initial value.
    for (const contract::Array& a : contract::arrays()) {
        const remoting::ClassInfo& cls = a.classInfo();
        if (!cls.elementClass)
            continue;
        SCOPED_TRACE(a.name);
        remoting::ObjectPtr array = cls.create();
        cls.resize(array.get(), 200);
        const QByteArray bytes = encodeOne([&](remoting::BinSerializer& s) { s.writeArray({}, cls, array.get()); });
        EXPECT_LE(qint64(cls.elementFootprint) * 200, remoting::BinSerializer::maxAmplification / 4 * bytes.size());
        remoting::ObjectPtr got = cls.create();
        decodeOne(bytes, [&](remoting::BinSerializer& s) { EXPECT_TRUE(s.readArray({}, cls, got.get())); });
        EXPECT_EQ(cls.count(got.get()), 200);
    }
}

TEST_F(ROArrayWireTest, NullElementsCannotMakeTheReaderAllocateWithoutBound)
{
    const int count = 100000;
    QByteArray bytes = QByteArray::fromHex("81820c9a");
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((count >> shift) & 0xff));
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::fromHex("820bf6");
    SincFactuClientesStructArray got;
    remoting::BinSerializer serializer(remoting::ClassRegistry::instance());
    serializer.startReading(bytes);
    try {
        serializer.readArray({}, SincFactuClientesStructArray::staticClass(), &got);
        ADD_FAILURE() << "read";
    } catch (const remoting::MessageError& e) {
        EXPECT_TRUE(e.message().contains(u"bytes of memory for"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(got.Count(), 0) << "refused before anything is made";

    TablaStructArray few;
    const QByteArray small = QByteArray::fromHex("81820c83820bf6820bf6820bf6");
    decodeOne(small, [&](remoting::BinSerializer& s) { EXPECT_TRUE(s.readArray({}, TablaStructArray::staticClass(), &few)); });
    ASSERT_EQ(few.Count(), 3);
    EXPECT_EQ(few.ItemAt(0), nullptr);
}
