/*
 * Pins down how a record treats its array fields, which have three states: absent, present but
 * empty, and filled. Reading a field through get() or the arrow creates the array, while
 * isPresent(), peek() and serializing leave it as it is, so the tests choose their accessor with
 * care. On that base they follow the states through the wire, through ReadFrom and through
 * CopyFrom, mostly by comparing the field list that writes() returns.
 */
#include "service/TablaStruct.h"

#include "platform/core/Exception.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/EnvModificacionesStruct.h"
#include "service/EnviosStruct.h"
#include "service/TablaStructArray.h"
#include "tests/service/ContractTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A record with every field set, plus the two awkward cases for copying: a nested record and a
// null row.
TablaStruct sample()
{
    TablaStruct t;
    t.strTabla = u"tbEnvios"_s;
    t.strTablaVersion = u"U_VERSION"_s;
    t.boTodosRegistros = true;
    t.strAddSQL = u" and CodAge = '028'"_s;
    t.arrParams->AddValue(u"CodAge"_s);
    t.arrValores->AddValue(core::Variant(u"028"_s));
    TablaStruct& detail = t.arrTablasDet->AddNew();
    detail.strTabla = u"tbEnviosDet"_s;
    // The call is made for its effect: it makes the array present and empty, while the nested
    // arrValores stays absent.
    detail.arrParams.get();
    t.arrTablasDet->AddValue(nullptr);
    return t;
}

// Lists the fields as text without changing the record, so two lists can be compared before and
// after an operation.
QStringList writes(const TablaStruct& t)
{
    return written(TablaStruct::staticClass(), &t);
}

// Gives the message of a refused copy, or an empty string if the copy went through. Other
// exceptions are not caught and fail the test.
QString copyFailure(TablaStruct& target, const remoting::ObjectRef& source)
{
    try {
        target.CopyFrom(source);
    } catch (const core::ConversionError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TablaStructTest : public ContractTest {};

// Creation happens on first access and once: later accesses return the same object, so a reference
// taken early sees values added through the arrow.
TEST_F(TablaStructTest, AnArrayNeverTouchedIsAbsentAndOnceReadIsEmpty)
{
    TablaStruct t;
    EXPECT_FALSE(t.arrParams.isPresent());
    EXPECT_EQ(writes(t).first(), u"arrParams=absent"_s);
    EXPECT_FALSE(t.arrParams.isPresent()) << "writing creates nothing";

    remoting::StringArray& params = t.arrParams.get();
    EXPECT_EQ(&t.arrParams.get(), &params) << "every later read gives the same array";
    EXPECT_EQ(writes(t).first(), u"arrParams=StringArray[0]"_s);
    t.arrParams->AddValue(u"a"_s);
    EXPECT_EQ(params.Count(), 1);
}

TEST_F(TablaStructTest, AbsentAndEmptyArraysStayApartThroughTheWire)
{
    TablaStruct sent;
    // Touches one of the three arrays, so the record sent has one empty and two absent.
    sent.arrValores.get();
    const QByteArray bytes = encodeOne([&](remoting::BinSerializer& s) { s.writeRecord({}, TablaStruct::staticClass(), &sent); });
    remoting::ObjectPtr object;
    decodeOne(bytes, [&](remoting::BinSerializer& s) { object = s.readRecord({}, TablaStruct::staticClass()); });
    const auto got = object.take<TablaStruct>();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->arrParams.isPresent());
    EXPECT_FALSE(got->arrTablasDet.isPresent());
    ASSERT_TRUE(got->arrValores.isPresent());
    // peek() is used because the arrow would create a missing array and so hide the difference.
    EXPECT_EQ(got->arrValores.peek()->Count(), 0);
}

TEST_F(TablaStructTest, AReplyWithoutAnArrayLeavesTheFieldAbsentUntilReadAgain)
{
    const auto& stringArray = remoting::StringArray::staticClass();
    TablaStruct t = sample();
    const QByteArray none = encodeOne([&](remoting::BinSerializer& s) { s.writeArray({}, stringArray, nullptr); });
    // Reading a null array drops the two-state sample's held array, value and all; the arrow two
    // lines on then creates a fresh, empty one.
    decodeOne(none, [&](remoting::BinSerializer& s) { t.arrParams.read(s, "arrParams"_L1); });
    EXPECT_FALSE(t.arrParams.isPresent());
    EXPECT_EQ(t.arrParams->Count(), 0);
    EXPECT_TRUE(t.arrParams.isPresent());

    remoting::StringArray two;
    two.AddValue(u"x"_s);
    two.AddValue(u"y"_s);
    const QByteArray some = encodeOne([&](remoting::BinSerializer& s) { s.writeArray({}, stringArray, &two); });
    // Kept to show that the next read fills this object with two values and does not put another
    // in its place.
    const remoting::StringArray* held = t.arrParams.peek();
    decodeOne(some, [&](remoting::BinSerializer& s) { t.arrParams.read(s, "arrParams"_L1); });
    EXPECT_EQ(t.arrParams.peek(), held) << "a held array is refilled";
    EXPECT_EQ(held->Count(), 2);

    TablaStruct read = sample();
    // A serializer with nothing recorded: arrays become absent, whereas the string keeps its
    // former value.
    remoting::RecordingSerializer absentEverywhere;
    read.ReadFrom(absentEverywhere);
    EXPECT_FALSE(read.arrParams.isPresent());
    EXPECT_FALSE(read.arrTablasDet.isPresent());
    EXPECT_EQ(read.strTabla, u"tbEnvios"_s) << "reads that find nothing keep the value";
}

// A nil and an object outside the record and array classes raise a conversion error, and the
// target is untouched afterwards.
TEST_F(TablaStructTest, CopyFromRefusesNothingAndObjectsOfOtherKinds)
{
    TablaStruct target = sample();
    const QStringList before = writes(target);
    EXPECT_EQ(copyFailure(target, remoting::ObjectRef()), u"Cannot assign a nil to a TablaStruct"_s);
    EXPECT_EQ(copyFailure(target, remoting::ObjectRef::foreign(u"TStringList"_s)), u"Cannot assign a TStringList to a TablaStruct"_s);
    EXPECT_EQ(writes(target), before);
}

// Unlike the cases above, a record or array of another class is accepted without an exception, so
// a caller gets no sign that nothing was copied.
TEST_F(TablaStructTest, CopyFromARecordOrArrayOfAnotherClassChangesNothing)
{
    TablaStruct target = sample();
    const QStringList before = writes(target);
    EnviosStruct envio;
    envio.strAlbaran = u"123"_s;
    EXPECT_EQ(copyFailure(target, envio), QString());
    EXPECT_EQ(copyFailure(target, TablaStructArray()), QString());
    EXPECT_EQ(writes(target), before);
}

TEST_F(TablaStructTest, CopyFromTheSameClassCopiesDeeplyAndFollowsTheSourcesArrays)
{
    TablaStruct source = sample();
    // Absent in the source but filled in the target, so the copy has to remove an array and not
    // merely skip it.
    source.arrValores.reset();
    TablaStruct target;
    target.arrValores->AddValue(core::Variant(1));
    target.CopyFrom(remoting::ObjectRef(source));

    EXPECT_EQ(writes(target), writes(source));
    EXPECT_FALSE(target.arrValores.isPresent()) << "an absent source array makes the target's absent";
    ASSERT_TRUE(target.arrTablasDet.isPresent());
    ASSERT_EQ(target.arrTablasDet.peek()->Count(), 2);
    // A null row is copied as null and keeps its place, so the count stays 2.
    EXPECT_EQ(target.arrTablasDet.peek()->ItemAt(1), nullptr);
    EXPECT_NE(target.arrTablasDet.peek()->ItemAt(0), source.arrTablasDet.peek()->ItemAt(0)) << "no record is shared";
    ASSERT_TRUE(target.arrTablasDet.peek()->ItemAt(0)->arrParams.isPresent()) << "a present, empty array stays present";
    EXPECT_FALSE(target.arrTablasDet.peek()->ItemAt(0)->arrValores.isPresent());

    // Changes to the copy, once in a nested record and once in an array, must not reach the
    // source.
    target.arrTablasDet->ItemAt(0)->strTabla = u"otra"_s;
    target.arrParams->SetItemAt(0, u"otro"_s);
    EXPECT_EQ(source.arrTablasDet.peek()->ItemAt(0)->strTabla, u"tbEnviosDet"_s);
    EXPECT_EQ(source.arrParams.peek()->ItemAt(0), u"CodAge"_s);
    EXPECT_FALSE(source.arrValores.isPresent()) << "copying creates no array in the source";
}

// Each side is changed after the copy, and the other keeps its own value: b still holds the text
// when a becomes 2, and a stays 2 when b becomes null.
TEST_F(TablaStructTest, ACopiedVariantIsIndependent)
{
    EnvModificacionesStruct a;
    a.vValorNuevo = core::Variant(u"uno"_s);
    EnvModificacionesStruct b;
    b.CopyFrom(a);
    a.vValorNuevo = core::Variant(2);
    EXPECT_EQ(b.vValorNuevo, core::Variant(u"uno"_s));
    b.vValorNuevo = core::Variant::null();
    EXPECT_EQ(a.vValorNuevo, core::Variant(2));
}
