/*
 * Checks the binary messages of remote calls: a CBOR array with a version and a header, then the
 * values, each a pair of kind and payload. A message is written by an initialize call, the values
 * and finalizeMessage, and read by readRequest, the same values in the same order and
 * finishReading. Value names do not travel; the reader uses them in its error texts. The tests
 * compare the bytes with arrays built by Qt, read values back, and feed cut, malformed and
 * randomly changed bytes. Two shortcuts, for the header and for parameter arrays, are compared
 * with the general reader.
 */
#include "platform/remoting/BinMessage.h"

#include "platform/core/Variant.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "tests/support/ByteMutations.h"
#include "tests/support/TestExceptions.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

using namespace Qt::Literals::StringLiterals;
using remoting::BinMessage;
using remoting::MessageError;

namespace {

using testsupport::ETestRefused;

// In braces and capitals, which is the form clientId() gives back however the id was spelled.
const QString guid = u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"_s;

// A request of the header that BinMessage writes, carrying the given values.
QByteArray request(std::initializer_list<QCborValue> values)
{
    // Built with Qt's own CBOR classes, so it can also carry values that BinMessage would not
    // write. The array announces five items plus the given values.
    QCborArray message{1, guid, u"Velda"_s, u"Svc"_s, u"Method"_s};
    for (const QCborValue& v : values)
        message.append(v);
    return QCborValue(message).toCbor();
}

// When such a pair is the only element of a braced QCborArray, the callers wrap it in QCborValue;
// otherwise the braces could be taken for a copy of the inner array.
QCborArray value(int kind, const QCborValue& payload)
{
    return QCborArray{kind, payload};
}

// Uses Qt's parser and not BinMessage's reader, so a mistake shared by writer and reader would
// still show.
QCborArray decode(const QByteArray& bytes)
{
    QCborParserError error;
    const QCborValue v = QCborValue::fromCbor(bytes, &error);
    EXPECT_EQ(error.error, QCborError::NoError);
    return v.toArray();
}

// Reads a request with the given reader; MessageError's text, or empty when it was read.
QString failure(const QByteArray& bytes, const std::function<void(BinMessage&)>& read)
{
    // Each of the three steps may fail, and the text does not say which one did. Only MessageError
    // is caught; another exception leaves the helper and fails the test.
    BinMessage msg;
    try {
        msg.readRequest(bytes);
        read(msg);
        msg.finishReading();
    } catch (const MessageError& e) {
        return e.message();
    }
    return QString();
}

// A set of values that covers the kinds and their edge cases, with the calls that write and read
// them. A default object holds the values to send. It makes 22 values in the message: 8 plain
// ones, 6 variants, 3 streams, 3 string arrays and 2 further arrays.
struct AllKinds {
    // The euro sign and the check mark lie outside Latin-1, so a narrowing to one byte a character
    // would lose them.
    QString ansi = u"ñandú €"_s, utf8 = u"UTF-8 ✓"_s, wide = u"wide ✓"_s;
    // The ends of the ranges, where a wrong width or sign would show first.
    int integer = std::numeric_limits<int>::min();
    qint64 int64 = std::numeric_limits<qint64>::max();
    double dbl = -0.1;
    core::DateTime when{45000.75};
    bool flag = true;
    core::Variant unassigned, null = core::Variant::null(), number = core::Variant(qint64(-5)), text = core::Variant(u"vé"_s),
                  stamp = core::Variant(core::DateTime(2.5)), bytes = core::Variant(QByteArray("\0\1", 2));
    // The three states that must stay apart: no stream, an empty one and one with content. The
    // length is given because the zero byte would otherwise end the literal.
    std::optional<QByteArray> nullStream, emptyStream = QByteArray(), stream = QByteArray("\xff\x00z", 3);
    std::optional<remoting::StringArray> absent, empty = remoting::StringArray(), names;
    std::optional<remoting::VariantArray> values;
    std::optional<remoting::TableRequestInfoArray> requests;

    // Fills what an initializer cannot: an empty text within an array, a null variant among
    // others, and records with and without parameters.
    AllKinds()
    {
        names.emplace();
        names->AddValue(u"tbEnvios"_s);
        names->AddValue(QString());
        values.emplace();
        values->AddValue(core::Variant(true));
        values->AddValue(core::Variant::null());
        values->AddValue(core::Variant(7));
        requests.emplace();
        auto& info = requests->AddNew();
        info.IncludeSchema = true;
        info.MaxRecords = -1;
        info.UserFilter = u"x = 'a'"_s;
        // Reaching through Parameters makes the array on first use. The last record added below
        // never does so, and its parameters travel as null.
        auto& p = info.Parameters->AddNew();
        p.Name = u"Codigo"_s;
        p.Value = core::Variant(1.5);
        // An array may hold a null element, which must keep its place and not be dropped.
        info.Parameters->AddValue(nullptr);
        requests->AddValue(nullptr);
        requests->AddNew();
    }

    // The order of the calls is the order in the message, and read() has to follow it exactly. A
    // value added here needs its twin there, and the expected lists and the count of 22 in the
    // tests must grow with it.
    void write(BinMessage& m) const
    {
        m.writeAnsiString("ansi"_L1, ansi);
        m.writeUtf8String("utf8"_L1, utf8);
        m.writeWideString("wide"_L1, wide);
        m.writeInteger("integer"_L1, integer);
        m.writeInt64("int64"_L1, int64);
        m.writeDouble("dbl"_L1, dbl);
        m.writeDateTime("when"_L1, when, remoting::paIsDateTime);
        m.writeBoolean("flag"_L1, flag);
        // The same name is used for several values, which does no harm: values are found by
        // position.
        for (const core::Variant* v : {&unassigned, &null, &number, &text, &stamp, &bytes})
            m.writeVariant("v"_L1, *v);
        for (const auto* s : {&nullStream, &emptyStream, &stream})
            m.writeBinary("b"_L1, *s);
        for (const auto* a : {&absent, &empty, &names})
            m.writeArray("arr"_L1, *a);
        m.writeArray("values"_L1, values);
        m.writeArray("requests"_L1, requests);
    }

    // Reads into the members as they stand, so a caller can fill them with other values first and
    // see that each one is replaced.
    void read(BinMessage& m)
    {
        m.readAnsiString("ansi"_L1, ansi);
        m.readUtf8String("utf8"_L1, utf8);
        m.readWideString("wide"_L1, wide);
        m.readInteger("integer"_L1, integer);
        m.readInt64("int64"_L1, int64);
        m.readDouble("dbl"_L1, dbl);
        m.readDateTime("when"_L1, when, remoting::paIsDateTime);
        m.readBoolean("flag"_L1, flag);
        for (core::Variant* v : {&unassigned, &null, &number, &text, &stamp, &bytes})
            m.readVariant("v"_L1, *v);
        for (auto* s : {&nullStream, &emptyStream, &stream})
            m.readBinary("b"_L1, *s);
        for (auto* a : {&absent, &empty, &names})
            m.readArray("arr"_L1, *a);
        m.readArray("values"_L1, values);
        m.readArray("requests"_L1, requests);
    }
};

// Two calls do not give equal bytes, because each new message has a client id of its own. A test
// that compares must keep the result of one call.
QByteArray allKindsRequest()
{
    BinMessage msg;
    msg.initializeRequest(u"Velda", u"Svc", u"Method");
    AllKinds().write(msg);
    msg.finalizeMessage();
    return msg.body();
}

} // namespace

TEST(BinMessageTest, ARequestIsVersionClientIdLibraryServiceMethodThenTheValues)
{
    BinMessage msg;
    // Set in lower case, but both clientId() and the message give it in capitals.
    msg.setClientId(QUuid::fromString(guid.toLower()));
    msg.initializeRequest(u"Velda", u"LoginService", u"Login");
    msg.writeAnsiString("strUsuario"_L1, u"ana"_s);
    msg.writeBoolean("boPassNuevo"_L1, false);
    msg.finalizeMessage();

    EXPECT_EQ(msg.clientId(), guid);
    EXPECT_EQ(decode(msg.body()), (QCborArray{1, guid, u"Velda"_s, u"LoginService"_s, u"Login"_s, value(1, u"ana"_s), value(8, false)}));

    BinMessage server;
    // Only the header is taken in here. The two values stay unread, which would be an error only
    // at finishReading.
    server.readRequest(msg.body());
    EXPECT_EQ(server.clientId(), guid);
    EXPECT_EQ(server.libraryName(), u"Velda"_s);
    EXPECT_EQ(server.serviceName(), u"LoginService"_s);
    EXPECT_EQ(server.methodName(), u"Login"_s);

    // However the client spells its id, the server reads it as written above.
    for (const QString& sent : {guid.toLower(), guid.mid(1, 36), guid.mid(1, 36).toLower(), guid}) {
        SCOPED_TRACE(sent.toStdString());
        BinMessage read;
        read.readRequest(QCborValue(QCborArray{1, sent, u"Velda"_s, u"LoginService"_s, u"Login"_s}).toCbor());
        EXPECT_EQ(read.clientId(), guid);
    }
}

TEST(BinMessageTest, EveryMessageHasAClientIdOfItsOwn)
{
    const BinMessage a, b;
    // The ids are made without any call to setClientId.
    EXPECT_NE(a.clientId(), b.clientId());
    EXPECT_FALSE(QUuid::fromString(a.clientId()).isNull());
    EXPECT_EQ(a.clientId(), a.clientId().toUpper());
    EXPECT_TRUE(a.clientId().startsWith(u'{'));
}

TEST(BinMessageTest, AReplyIsOkThenTheResultAndTheOuts)
{
    BinMessage msg;
    msg.initializeReply();
    msg.writeBoolean("Result"_L1, true);
    msg.writeInteger("intNumDiasUltSinc"_L1, 15);
    msg.finalizeMessage();
    // A reply has no client id and no names: after the version and "ok" come the result and then
    // the outs, in the order they were written.
    EXPECT_EQ(decode(msg.body()), (QCborArray{1, u"ok"_s, value(8, true), value(4, 15)}));

    // The same object starts over, and nothing of the first reply may be left in the second.
    msg.initializeReply();
    msg.finalizeMessage();
    EXPECT_EQ(decode(msg.body()), (QCborArray{1, u"ok"_s}));
}

// A reply is the same bytes whatever its size and its number of outs, a large one written in
// place behind its head, and a message written after it starts afresh.
TEST(BinMessageTest, RepliesLargeAndSmallAreTheirCborBytes)
{
    BinMessage msg;
    // The sizes stand on both sides of 64 KiB and go up to 3 MiB.
    for (const qsizetype bytes : {qsizetype(0), qsizetype(100), qsizetype(64 * 1024), qsizetype(64 * 1024 + 1), qsizetype(3 << 20)}) {
        // With 20 outs the array has 23 items, the most that fit in a one-byte CBOR head; with 21
        // it has 24 and the head takes two bytes.
        for (const int outs : {0, 1, 20, 21, 40}) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes, " + std::to_string(outs) + " outs");
            QByteArray stream(bytes, Qt::Uninitialized);
            // Neighbouring bytes differ by 7, so content that is moved by a few bytes does not
            // compare equal.
            for (qsizetype i = 0; i < bytes; ++i)
                stream[i] = char(i * 7 + bytes);
            QCborArray expected{1, u"ok"_s, value(10, stream)};
            msg.initializeReply();
            msg.writeBinary("Result"_L1, stream);
            for (int i = 0; i < outs; ++i) {
                msg.writeInteger("intOut"_L1, i * 1000);
                expected.append(value(4, i * 1000));
            }
            msg.finalizeMessage();
            // Compared inside EXPECT_TRUE, which prints no operands, as a failure could otherwise
            // put megabytes in the log.
            EXPECT_TRUE(msg.body() == QCborValue(expected).toCbor());

            // A small request after a large reply: its first value, at index 5 behind the header,
            // must be the one just written.
            msg.initializeRequest(u"Velda", u"Svc", u"Method");
            msg.writeBoolean("b"_L1, true);
            msg.finalizeMessage();
            EXPECT_EQ(decode(msg.body()).at(5).toArray(), value(8, true));
        }
    }
}

TEST(BinMessageTest, ValuesCarryTheirKinds)
{
    BinMessage msg;
    msg.initializeRequest(u"Velda", u"Svc", u"Method");
    AllKinds().write(msg);
    msg.finalizeMessage();
    const QCborArray all = decode(msg.body());
    // Five header items and the 22 values of AllKinds.
    ASSERT_EQ(all.size(), 5 + 22);

    const QCborValue undefined(QCborSimpleType::Undefined);
    // Follows the order of AllKinds::write. A variant wraps a second pair that tells what it
    // holds, while an unassigned one carries undefined and a null one null. Within variants a
    // qint64 travels as kind 5, an int as kind 4 and a text as kind 3. The last value, the array
    // of records, is checked further down.
    const QCborArray expected[] = {
        value(1, u"ñandú €"_s), value(2, u"UTF-8 ✓"_s), value(3, u"wide ✓"_s), value(4, std::numeric_limits<int>::min()),
        value(5, std::numeric_limits<qint64>::max()), value(6, -0.1), value(7, 45000.75), value(8, true),
        value(9, undefined), value(9, QCborValue(nullptr)), value(9, value(5, -5)), value(9, value(3, u"vé"_s)),
        value(9, value(7, 2.5)), value(9, value(10, QByteArray("\0\1", 2))),
        value(10, QCborValue(nullptr)), value(10, QByteArray()), value(10, QByteArray("\xff\x00z", 3)),
        value(12, QCborValue(nullptr)), value(12, QCborArray()), value(12, QCborArray{value(1, u"tbEnvios"_s), value(1, QString())}),
        value(12, QCborArray{value(9, value(8, true)), value(9, QCborValue(nullptr)), value(9, value(4, 7))}),
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all.at(qsizetype(5 + i)).toArray(), expected[i]);
    }
    EXPECT_TRUE(all.at(10).toArray().at(1).isDouble()) << "date-times travel as doubles";

    // A record is its class name, then its fields in alphabetical order; null elements stay null.
    const QCborArray parameter{u"DataParameter"_s, value(1, u"Codigo"_s), value(9, value(6, 1.5))};
    // The fields come as IncludeSchema, MaxRecords, Parameters and UserFilter, whatever the order
    // in which they were set. The reader finds them by position too, as the fields carry no names.
    const QCborArray info{u"TableRequestInfo"_s, value(8, true), value(4, -1),
                          value(12, QCborArray{value(11, parameter), value(11, QCborValue(nullptr))}), value(1, u"x = 'a'"_s)};
    // A record nobody filled still sends all its fields, with the parameters null and not an empty
    // array.
    const QCborArray blank{u"TableRequestInfo"_s, value(8, false), value(4, 0), value(12, QCborValue(nullptr)), value(1, QString())};
    EXPECT_EQ(all.at(26).toArray(), value(12, QCborArray{value(11, info), value(11, QCborValue(nullptr)), value(11, blank)}));
}

TEST(BinMessageTest, EveryKindReadsBackAsWritten)
{
    const AllKinds sent;
    AllKinds got;
    // The members are first set to something other than what is sent, so a read that left its
    // target alone would show.
    got.ansi = got.utf8 = got.wide = u"old"_s;
    got.integer = 1;
    got.int64 = 1;
    got.dbl = 1;
    got.when = core::DateTime(1);
    got.flag = false;
    got.unassigned = got.null = got.number = got.text = got.stamp = got.bytes = core::Variant(u"old"_s);
    // A null in the message must clear a stream that held bytes, not leave them there.
    got.nullStream = got.emptyStream = got.stream = QByteArray("old");
    got.absent = got.empty = got.names = std::nullopt;
    got.values = std::nullopt;
    got.requests = std::nullopt;

    BinMessage msg;
    msg.readRequest(allKindsRequest());
    got.read(msg);
    msg.finishReading();

    EXPECT_EQ(got.ansi, sent.ansi);
    EXPECT_EQ(got.utf8, sent.utf8);
    EXPECT_EQ(got.wide, sent.wide);
    EXPECT_EQ(got.integer, sent.integer);
    EXPECT_EQ(got.int64, sent.int64);
    EXPECT_EQ(got.dbl, sent.dbl);
    EXPECT_EQ(got.when, sent.when);
    EXPECT_EQ(got.flag, sent.flag);
    EXPECT_TRUE(got.unassigned.isUnassigned());
    EXPECT_TRUE(got.null.isNull());
    EXPECT_EQ(got.number, sent.number);
    EXPECT_EQ(got.text, sent.text);
    EXPECT_EQ(got.stamp, sent.stamp);
    EXPECT_EQ(got.bytes, sent.bytes);
    EXPECT_EQ(got.nullStream, std::nullopt);
    ASSERT_TRUE(got.emptyStream);
    EXPECT_TRUE(got.emptyStream->isEmpty());
    EXPECT_EQ(got.stream, sent.stream);
    EXPECT_FALSE(got.absent) << "a null array reads as absent";
    ASSERT_TRUE(got.empty) << "an empty array reads as present and empty";
    EXPECT_EQ(got.empty->Count(), 0);
    ASSERT_TRUE(got.names);
    ASSERT_EQ(got.names->Count(), 2);
    EXPECT_EQ(got.names->ItemAt(0), u"tbEnvios"_s);
    ASSERT_TRUE(got.values);
    ASSERT_EQ(got.values->Count(), 3);
    EXPECT_TRUE(got.values->ItemAt(1).isNull());
    EXPECT_EQ(got.values->ItemAt(2), core::Variant(7));
    ASSERT_TRUE(got.requests);
    ASSERT_EQ(got.requests->Count(), 3);
    const remoting::TableRequestInfo* info = got.requests->ItemAt(0);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IncludeSchema);
    EXPECT_EQ(info->MaxRecords, -1);
    EXPECT_EQ(info->UserFilter, u"x = 'a'"_s);
    ASSERT_TRUE(info->Parameters.isPresent());
    ASSERT_EQ(info->Parameters.peek()->Count(), 2);
    EXPECT_EQ(info->Parameters.peek()->ItemAt(0)->Name, u"Codigo"_s);
    // A variant inside a record keeps its kind: 1.5 comes back as a double.
    EXPECT_EQ(info->Parameters.peek()->ItemAt(0)->Value, core::Variant(1.5));
    EXPECT_EQ(info->Parameters.peek()->ItemAt(1), nullptr);
    EXPECT_EQ(got.requests->ItemAt(1), nullptr);
    ASSERT_TRUE(got.requests->ItemAt(2));
    EXPECT_FALSE(got.requests->ItemAt(2)->Parameters.isPresent());
}

TEST(BinMessageTest, AnInOutArrayIsRefilledInPlaceAndAbsentInTheReplyEmptiesIt)
{
    BinMessage msg;
    // Two values for two reads into the same variable: an array with one text, then a null.
    msg.readRequest(request({value(12, QCborArray{QCborValue(value(1, u"b"_s))}), value(12, QCborValue(nullptr))}));
    std::optional<remoting::StringArray> held = remoting::StringArray();
    held->AddValue(u"a"_s);
    held->AddValue(u"a2"_s);
    const remoting::StringArray* before = &*held;
    msg.readArray("arr"_L1, held);
    ASSERT_TRUE(held);
    EXPECT_EQ(&*held, before);
    // One element and not three: what the array held is replaced, not added to.
    ASSERT_EQ(held->Count(), 1);
    EXPECT_EQ(held->ItemAt(0), u"b"_s);
    msg.readArray("arr"_L1, held);
    // A null array empties the optional. An empty array would leave it set with a count of 0.
    EXPECT_FALSE(held);
    msg.finishReading();
}

TEST(BinMessageTest, ARecordArrayReadInPlaceHoldsOnlyWhatTheMessageSays)
{
    // Elements held before are read as new records: none of their old fields is left, a null
    // element is null, and a record where the array held none is made.
    const QCborArray filter{u"TableRequestInfo"_s, value(8, true), value(4, 5), value(12, QCborValue(nullptr)), value(1, u"x = 1"_s)};
    // The message has a record, a null and a record, while the array holds a record, a record and
    // a null. So the three places cover record over record, null over record and record over null.
    BinMessage msg;
    msg.readRequest(request({value(12, QCborArray{value(11, filter), value(11, QCborValue(nullptr)), value(11, filter)})}));
    std::optional<remoting::TableRequestInfoArray> held = remoting::TableRequestInfoArray();
    for (int i = 0; i < 2; ++i) {
        remoting::TableRequestInfo& old = held->AddNew();
        old.IncludeSchema = false;
        old.MaxRecords = -1;
        old.UserFilter = u"old"_s;
        // The message sends null parameters for this record, so the array made here has to be gone
        // afterwards.
        old.Parameters->AddNew().Name = u"old"_s;
    }
    held->AddValue(nullptr);
    msg.readArray("arr"_L1, held);
    msg.finishReading();
    ASSERT_TRUE(held);
    ASSERT_EQ(held->Count(), 3);
    for (const int i : {0, 2}) {
        SCOPED_TRACE(i);
        const remoting::TableRequestInfo* info = held->ItemAt(i);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IncludeSchema);
        EXPECT_EQ(info->MaxRecords, 5);
        EXPECT_EQ(info->UserFilter, u"x = 1"_s);
        EXPECT_FALSE(info->Parameters.isPresent());
    }
    EXPECT_EQ(held->ItemAt(1), nullptr);
}

TEST(BinMessageTest, AnExceptionReplyRaisesTheRegisteredClassWhateverTheCaseOfItsName)
{
    remoting::ServerExceptionRegistry exceptions;
    exceptions.registerClass<ETestRefused>();
    // The class registry is the shared one, but the exceptions are this test's own, so only the
    // class registered above is known.
    BinMessage msg(remoting::ClassRegistry::instance(), exceptions);

    for (const QString& name : {u"ETestRefused"_s, u"ETESTREFUSED"_s}) {
        SCOPED_TRACE(name.toStdString());
        try {
            // readReply does not return from an exception reply but throws the class registered
            // under the name. If another type came, it would pass the handler below and fail the
            // test.
            msg.readReply(BinMessage::exceptionReply(name, u"Clave duplicada"_s));
            ADD_FAILURE() << "no exception";
        } catch (const ETestRefused& e) {
            EXPECT_EQ(e.message(), u"An exception was raised on the server: Clave duplicada"_s);
        }
    }
    // After the version come the word "exception", the class name and the text. The words put
    // before the text in the raised exception are added by the reader and do not travel.
    EXPECT_EQ(decode(BinMessage::exceptionReply(u"EX"_s, u"m"_s)), (QCborArray{1, u"exception"_s, u"EX"_s, u"m"_s}));
    try {
        msg.readReply(BinMessage::exceptionReply(u"EOtra"_s, u"Tabla bloqueada"_s));
        ADD_FAILURE() << "no exception";
    } catch (const remoting::UnregisteredServerException& e) {
        // A class that is not registered still raises an exception, which keeps the server's name
        // for it.
        EXPECT_EQ(e.serverClassName(), u"EOtra"_s);
    }
}

TEST(BinMessageTest, ReleasingTheBodyAndTheAttributesLeavesTheMessageReadyForTheNextCall)
{
    BinMessage msg;
    msg.initializeRequest(u"Velda", u"Svc", u"Method");
    msg.writeInteger("i"_L1, 1);
    msg.finalizeMessage();
    ASSERT_FALSE(msg.body().isEmpty());
    // The two calls clear different things: this one the service and method names, the next one
    // the bytes.
    msg.unsetAttributes();
    msg.releaseBody();
    EXPECT_TRUE(msg.body().isEmpty());
    EXPECT_TRUE(msg.serviceName().isEmpty());
    EXPECT_TRUE(msg.methodName().isEmpty());
    EXPECT_EQ(msg.channel(), nullptr);

    msg.initializeRequest(u"Velda", u"Svc", u"Other");
    msg.finalizeMessage();
    // Five items are the header alone, so the integer written for the first call is gone.
    EXPECT_EQ(decode(msg.body()).size(), 5) << "nothing of the earlier call is left";
}

// A message reused for calls names each request after its own call, however the names are given.
TEST(BinMessageTest, EachRequestCarriesTheNamesOfItsOwnCall)
{
    struct Case {
        QAnyStringView library;
        QAnyStringView service;
        QAnyStringView method;
        QString expected;
    };
    // The cases hold only views of the names, so this text and its UTF-8 form must live as long as
    // the table does.
    const QString utf16 = u"Método"_s;
    const QByteArray utf8 = u"Método"_s.toUtf8();
    // The order matters, since one message goes through all cases and each follows on the one
    // before. The same name comes twice, then one of equal length with another last letter, then
    // the same text in other encodings, and last a shorter one. A header kept from the call before
    // and wrongly used again would show up as the wrong method.
    const Case cases[] = {
        {"Velda"_L1, "Svc"_L1, "Method"_L1, u"Method"_s},
        {"Velda"_L1, "Svc"_L1, "Method"_L1, u"Method"_s},
        {"Velda"_L1, "Svc"_L1, "Methoe"_L1, u"Methoe"_s},
        {u"Velda", u"Svc", u"Methoe", u"Methoe"_s},
        {u"Velda", u"Svc", utf16, utf16},
        {"Velda"_L1, "Svc"_L1, QUtf8StringView(utf8), utf16},
        {"Velda"_L1, "Svc"_L1, QLatin1StringView("M\xe9todo"), utf16},
        {"Velda"_L1, "Svc"_L1, QUtf8StringView("Method"), u"Method"_s},
        {"Velda"_L1, "Svc"_L1, "Metho"_L1, u"Metho"_s},
    };
    BinMessage msg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        msg.initializeRequest(c.library, c.service, c.method);
        msg.finalizeMessage();
        const QCborArray all = decode(msg.body());
        ASSERT_EQ(all.size(), 5);
        EXPECT_EQ(all[2].toString(), u"Velda"_s);
        EXPECT_EQ(all[3].toString(), u"Svc"_s);
        EXPECT_EQ(all[4].toString(), c.expected);
        // The message must also report the name itself in UTF-16, whichever encoding it was given
        // in.
        EXPECT_EQ(msg.methodName(), c.expected);
        msg.unsetAttributes();
        msg.releaseBody();
    }
}

TEST(BinMessageTest, BadMessagesFailWithAClearMessageError)
{
    // Each of these readers asks for one value, under a name that the expected error text has to
    // repeat.
    const auto readInteger = [](BinMessage& m) {
        int i = 0;
        m.readInteger("intX"_L1, i);
    };
    const auto readInt64 = [](BinMessage& m) {
        qint64 i = 0;
        m.readInt64("intX"_L1, i);
    };
    const auto readDouble = [](BinMessage& m) {
        double d = 0;
        m.readDouble("dX"_L1, d);
    };
    const auto readText = [](BinMessage& m) {
        QString s;
        m.readAnsiString("strX"_L1, s);
    };
    const auto readBytes = [](BinMessage& m) {
        std::optional<QByteArray> b;
        m.readBinary("bX"_L1, b);
    };
    const auto readVariant = [](BinMessage& m) {
        core::Variant v;
        m.readVariant("vX"_L1, v);
    };
    const auto readStrings = [](BinMessage& m) {
        std::optional<remoting::StringArray> a;
        m.readArray("arrX"_L1, a);
    };
    const auto readParameters = [](BinMessage& m) {
        std::optional<remoting::DataParameterArray> a;
        m.readArray("arrX"_L1, a);
    };
    const auto nothing = [](BinMessage&) {};
    // An array head of 0x85 announces five items and 0x86 six. With the changed head, raw bytes
    // put behind it count as the sixth item, which allows encodings that Qt would not write.
    const QByteArray head = QByteArray::fromHex("86") + request({}).mid(1); // the header, one value announced
    const QCborValue null(nullptr);

    struct Case {
        const char* what;
        QByteArray bytes;
        // What is read after the header. For faults that show in the header or at the end of the
        // message, nothing is.
        std::function<void(BinMessage&)> read;
        // A part of the message text is enough, so wording around it may change.
        QString expected;
    };
    // The integers lie one step outside their range: 2^31 for the int, and -2^64 for the int64,
    // which CBOR can express. The cases "after a known one" put the bad element second, so the
    // class check must not stop at the first. In the hex cases, 9a, 7b and 5a open an array, a
    // text and a byte string that claim about 4 billion items or bytes where one follows. 9f and
    // 7f open an array and a text of indefinite length, and c328 is no valid UTF-8.
    const Case cases[] = {
        {"empty", QByteArray(), nothing, u"the message is truncated"_s},
        {"no array", QCborValue(5).toCbor(), nothing, u"not an array of definite length"_s},
        {"another version", QCborValue(QCborArray{2, guid, u"V"_s, u"S"_s, u"M"_s}).toCbor(), nothing, u"Unsupported protocol version 2"_s},
        {"no method", QCborValue(QCborArray{1, guid, u"V"_s, u"S"_s}).toCbor(), nothing, u"a request without service and method"_s},
        {"client id", QCborValue(QCborArray{1, u"nadie"_s, u"V"_s, u"S"_s, u"M"_s}).toCbor(), nothing, u"the client id is no GUID"_s},
        {"service not text", QCborValue(QCborArray{1, guid, u"V"_s, 5, u"M"_s}).toCbor(), nothing, u"the service is not a text"_s},
        {"wrong kind", request({value(1, u"5"_s)}), readInteger, u"\"intX\" is of kind AnsiString where Integer was expected"_s},
        {"wrong payload", request({value(4, u"5"_s)}), readInteger, u"the payload of \"intX\" is not a valid Integer"_s},
        {"integer above range", request({value(4, qint64(1) << 31)}), readInteger, u"\"intX\" is out of range"_s},
        {"integer below range", request({value(4, -(qint64(1) << 31) - 1)}), readInteger, u"\"intX\" is out of range"_s},
        {"int64 below range", head + QByteArray::fromHex("82053bffffffffffffffff"), readInt64, u"\"intX\" is out of range"_s},
        {"integer as double", request({value(6, 1)}), readDouble, u"the payload of \"dX\" is not a valid Double"_s},
        {"unknown kind", request({value(13, 0)}), readInteger, u"unknown kind 13 for \"intX\""_s},
        {"not a pair", request({QCborArray{4, 1, 2}}), readInteger, u"\"intX\" is not a [kind, payload] pair"_s},
        {"missing value", request({}), readInteger, u"\"intX\" is missing"_s},
        {"value left unread", request({value(4, 1)}), nothing, u"it holds values that were not read"_s},
        {"trailing bytes", request({}) + QByteArray(1, '\0'), nothing, u"bytes follow the message"_s},
        {"unknown class", request({value(12, QCborArray{QCborValue(value(11, QCborArray{u"TNoSuchStruct"_s}))})}), readParameters,
         u"unknown class \"TNoSuchStruct\""_s},
        {"another class",
         request({value(12, QCborArray{QCborValue(value(11, QCborArray{u"TableRequestInfo"_s, value(8, true), value(4, 0), value(12, null),
                                                             value(1, QString())}))})}),
         readParameters, u"a record of class \"TableRequestInfo\" where \"DataParameter\" was expected"_s},
        {"unknown class after a known one",
         request({value(12, QCborArray{QCborValue(value(11, QCborArray{u"DataParameter"_s, value(1, u"n"_s), value(9, null)})),
                                       QCborValue(value(11, QCborArray{u"TNoSuchStruct"_s}))})}),
         readParameters, u"unknown class \"TNoSuchStruct\""_s},
        {"another class after the expected one",
         request({value(12, QCborArray{QCborValue(value(11, QCborArray{u"DataParameter"_s, value(1, u"n"_s), value(9, null)})),
                                       QCborValue(value(11, QCborArray{u"TableRequestInfo"_s, value(8, true), value(4, 0), value(12, null),
                                                                       value(1, QString())}))})}),
         readParameters, u"a record of class \"TableRequestInfo\" where \"DataParameter\" was expected"_s},
        {"fields missing", request({value(12, QCborArray{QCborValue(value(11, QCborArray{u"DataParameter"_s, value(1, u"n"_s)}))})}), readParameters,
         u"a record of class \"DataParameter\" with 1 fields where it has 2"_s},
        {"class name not text", request({value(12, QCborArray{QCborValue(value(11, QCborArray{7}))})}), readParameters,
         u"the class name of an element is not a text"_s},
        {"class name not text after a known one",
         request({value(12, QCborArray{QCborValue(value(11, QCborArray{u"DataParameter"_s, value(1, u"n"_s), value(9, null)})),
                                       QCborValue(value(11, QCborArray{7}))})}),
         readParameters, u"the class name of an element is not a text"_s},
        {"array count beyond the bytes", head + QByteArray::fromHex("820c9affffffff01"), readStrings,
         u"a count of 4294967295 with"_s},
        {"text beyond the bytes", head + QByteArray::fromHex("8201 7b00000000ffffffff41"), readText, u"a text of 4294967295 bytes"_s},
        {"bytes beyond the bytes", head + QByteArray::fromHex("820a 5affffff0041"), readBytes, u"a byte string of 4294967040 bytes"_s},
        {"indefinite array", head + QByteArray::fromHex("9f0401ff"), readInteger, u"\"intX\" is not a [kind, payload] pair"_s},
        {"indefinite text", head + QByteArray::fromHex("82017f6161ff"), readText, u"a text of indefinite length"_s},
        {"bad UTF-8", head + QByteArray::fromHex("820162c328"), readText, u"the message is corrupt"_s},
        {"truncated value", head + QByteArray::fromHex("8204"), readInteger, u"the message is truncated"_s},
        {"variant holding an array", request({value(9, value(12, QCborArray()))}), readVariant, u"\"vX\" is a variant holding kind Array"_s},
        {"variant holding a null stream", request({value(9, value(10, null))}), readVariant,
         u"the payload of \"vX\" is not a valid Binary"_s},
        {"variant holding a pair of pairs", request({value(9, QCborArray{1})}), readVariant, u"\"vX\" is not a [kind, payload] pair"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is empty when the message was read without error, and the check below then
        // fails too, as it should.
        const QString error = failure(c.bytes, c.read);
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
    }
}

TEST(BinMessageTest, ClassNamesInAMessageAreFoundWhateverTheirCase)
{
    // A class name in capitals must find the same class as the usual spelling, with its two
    // fields, the name and a null value.
    const QCborArray element{u"DATAPARAMETER"_s, value(1, u"n"_s), value(9, QCborValue(nullptr))};
    const QString error = failure(request({value(12, QCborArray{QCborValue(value(11, element))})}), [](BinMessage& m) {
        std::optional<remoting::DataParameterArray> a;
        m.readArray("arrX"_L1, a);
        // An ASSERT returns from the lambda alone, so failure() would still go on to
        // finishReading.
        ASSERT_TRUE(a);
        ASSERT_EQ(a->Count(), 1);
        EXPECT_EQ(a->ItemAt(0)->Name, u"n"_s);
        EXPECT_TRUE(a->ItemAt(0)->Value.isNull());
    });
    EXPECT_EQ(error, QString());
}

TEST(BinMessageTest, EveryPrefixOfAMessageFailsCleanly)
{
    const QByteArray whole = allKindsRequest();
    // Takes each length from 0 up to one byte short of the whole. The head announces 27 items from
    // the start, so a shorter message must always be found incomplete, at whichever step it runs
    // out.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        AllKinds got;
        EXPECT_THROW(
            {
                BinMessage msg;
                msg.readRequest(whole.left(n));
                got.read(msg);
                msg.finishReading();
            },
            MessageError);
    }
}

TEST(BinMessageTest, AHeaderAloneIsReadAsTheWholeRequestReadsIt)
{
    const QByteArray whole = allKindsRequest();
    BinMessage full;
    full.readRequest(whole);
    int read = 0;
    // Goes up to the full length, unlike the loop over prefixes above, because the uncut message
    // must be read as well.
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        SCOPED_TRACE(n);
        BinMessage msg;
        try {
            msg.readRequestHeader(whole.left(n));
        } catch (const MessageError&) {
            // A cut within the header is rightly refused and says nothing about the fields.
            continue;
        }
        ++read;
        EXPECT_EQ(msg.clientId(), full.clientId());
        EXPECT_EQ(msg.libraryName(), full.libraryName());
        EXPECT_EQ(msg.serviceName(), full.serviceName());
        EXPECT_EQ(msg.methodName(), full.methodName());
    }
    // The uncut message accounts for one success, so more than one shows that the header was also
    // read from messages whose values were cut.
    EXPECT_GT(read, 1) << "a cut in the values does not keep the header from being read";
}

// The method and client id found without reading the header are those the header names, for
// whole, cut and corrupted requests and headers written otherwise than BinMessage writes them.
TEST(BinMessageTest, ARequestsMethodIsFoundAsItsHeaderNamesIt)
{
    const QByteArray whole = allKindsRequest();
    // The second message is valid but gives its text lengths in more bytes than needed: 79 0005
    // for "Velda" and 7a 00000007 for "Método", which has 7 bytes in UTF-8. The third has its
    // library name as a text of indefinite length, and the fourth opens with an array of
    // indefinite length.
    QList<QByteArray> messages = {
        whole,
        QByteArray::fromHex("8501") + QCborValue(guid).toCbor() + QByteArray::fromHex("7900055665") + "lda" + QByteArray::fromHex("63") + "Svc"
            + QByteArray::fromHex("7a00000007") + "Método",
        QByteArray::fromHex("8501") + QCborValue(guid).toCbor() + QByteArray::fromHex("7f6156ff") + QByteArray::fromHex("6153") + QByteArray::fromHex("614d"),
        QByteArray::fromHex("9f01") + QCborValue(guid).toCbor() + QByteArray::fromHex("615661536a4d4554484f444f4e45ff"),
    };
    // Cuts at every third length, from an empty message on.
    for (qsizetype n = 0; n < whole.size(); n += 3)
        messages.append(whole.left(n));
    // The seed is fixed, but the client id in the message is not, so the traced hex is what
    // repeats a failing case.
    std::mt19937 random(20261220);
    // The header takes 60 bytes here, so keeping the first 80 makes the changes fall mostly on it.
    for (int i = 0; i < 3000; ++i)
        messages.append(testsupport::mutated(whole.left(80), random));
    int found = 0;
    int identified = 0;
    for (const QByteArray& bytes : std::as_const(messages)) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        // A view into the message, which has to outlive it.
        const std::optional<QByteArrayView> method = BinMessage::requestMethod(bytes);
        const std::optional<QString> clientId = BinMessage::requestClientId(bytes);
        BinMessage msg;
        // The header's reader is the measure. Where it refuses, there must be no client id either,
        // but a method may still have been found, and that is not compared.
        try {
            msg.readRequestHeader(bytes);
        } catch (const MessageError&) {
            EXPECT_FALSE(clientId) << "a header its reader refuses has no client id";
            continue;
        }
        // Both shortcuts may give up on a header that is valid; they may not give an answer that
        // differs from the reader's.
        if (method) {
            EXPECT_EQ(QString::fromUtf8(*method), msg.methodName());
            ++found;
        }
        if (clientId) {
            EXPECT_EQ(*clientId, msg.clientId());
            ++identified;
        }
    }
    // Without these counts a shortcut that always gave up would pass.
    EXPECT_GT(found, 500);
    EXPECT_GT(identified, 500);
    EXPECT_EQ(BinMessage::requestMethod(messages[1]), QByteArrayView("Método"));
    EXPECT_FALSE(BinMessage::requestMethod(messages[2])) << "a text of indefinite length is left to the header's reader";
    EXPECT_EQ(BinMessage::requestClientId(messages[1]), guid);
    // A plain header with names of one letter, valid except that its id is in lower case. The
    // header's reader brings the id into the usual form, while the shortcut declines to.
    const QByteArray lowerId = QByteArray::fromHex("8501") + QCborValue(guid.toLower()).toCbor() + QByteArray::fromHex("6156615361") + "M";
    BinMessage lower;
    lower.readRequestHeader(lowerId);
    EXPECT_EQ(lower.clientId(), guid);
    EXPECT_FALSE(BinMessage::requestClientId(lowerId)) << "an id laid out otherwise is left to the header's reader";
}

TEST(BinMessageTest, CorruptedBytesFailCleanly)
{
    const QByteArray whole = allKindsRequest();
    std::mt19937 random(20240611);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        // Each round changes the intact message afresh, so the changes do not add up.
        const QByteArray bytes = testsupport::mutated(whole, random);
        try {
            BinMessage msg;
            msg.readRequest(bytes);
            AllKinds got;
            got.read(msg);
            msg.finishReading();
        } catch (const core::Exception&) {
            ++refused;
        }
    }
    // Not all 3000 need be refused, since a change within a text or a number can leave a message
    // that is still valid.
    EXPECT_GT(refused, 2500);
}

// The parameters of a message read in place are what the general reader makes of the same bytes
// (forced by a byte after the message): the same names and values, or the same error, for the
// whole message and for thousands of changed ones.
TEST(BinMessageTest, ParametersReadInPlaceAsTheGeneralReaderReadsThem)
{
    std::optional<remoting::DataParameterArray> sent = remoting::DataParameterArray();
    // Covers the kinds a parameter can hold here, with the ends of the integer ranges, empty and
    // unassigned values, and a name and a text outside ASCII.
    const QList<std::pair<QString, core::Variant>> values = {
        {u"vCodAge"_s, u"000001"_s},
        {u"vVacio"_s, QString()},
        {u"vNulo"_s, core::Variant::null()},
        {u"vSinValor"_s, core::Variant()},
        {u"iMin"_s, std::numeric_limits<int>::min()},
        {u"iMax"_s, std::numeric_limits<int>::max()},
        {u"lGrande"_s, std::numeric_limits<qint64>::min()},
        {u"lPositivo"_s, qint64(1) << 40},
        {u"dImporte"_s, -12.75},
        {u"tFecha"_s, core::DateTime(45000.5)},
        {u"bSi"_s, true},
        {u"bNo"_s, false},
        {u"xDatos"_s, QByteArray("\0\1\2", 3)},
        {u"vAñoÑ"_s, u"camión €"_s},
    };
    for (const auto& [name, value] : values) {
        remoting::DataParameter& p = sent->AddNew();
        p.Name = name;
        p.Value = value;
    }
    // A null element and one with a name but no value follow the listed ones, so the array has 16
    // elements for 14 listed values.
    sent->AddValue(nullptr);
    sent->AddNew().Name = u"vUltimo"_s;
    BinMessage writer;
    writer.initializeRequest(u"Velda", u"Svc", u"Method");
    writer.writeArray("inputs"_L1, sent);
    writer.finalizeMessage();
    const QByteArray whole = writer.body();

    // The kind is part of the text, as values of different kinds may print alike. Seventeen digits
    // tell any two different doubles apart, and bytes are shown in hex because they may hold
    // zeros.
    const auto shown = [](const QString& name, const core::Variant& v) -> QString {
        QString text;
        if (v.kind() == core::VariantKind::Bytes)
            text = QString::fromLatin1(v.toBytes().toHex());
        else if (v.kind() == core::VariantKind::DateTime || v.kind() == core::VariantKind::Double)
            text = QString::number(v.kind() == core::VariantKind::Double ? v.toDouble() : v.toDateTime().days(), 'g', 17);
        else
            text = v.toString();
        return name + u' ' + core::kindName(v.kind()) + u' ' + text;
    };
    // What reading the array gives: each element as name, kind and value, or the error, its
    // counts left out (a byte more is left to read on the general path).
    const auto outcome = [&shown](const QByteArray& bytes) {
        QStringList read;
        try {
            BinMessage msg;
            msg.readRequest(bytes);
            std::optional<remoting::DataParameterArray> got;
            msg.readArray("inputs"_L1, got);
            if (!got)
                return QStringList{u"absent"_s};
            for (int i = 0; i < got->Count(); ++i) {
                const remoting::DataParameter* p = got->ItemAt(i);
                read.append(p ? shown(p->Name, p->Value) : u"null"_s);
            }
        } catch (const MessageError& e) {
            // The two paths see a different number of bytes left. A text such as "a count of 9
            // with 12" becomes "a count of # with #" on both.
            read.append(QString(e.message()).replace(QRegularExpression(u"\\d+"_s), u"#"_s));
        }
        return read;
    };
    // The whole message, every byte in turn replaced by heads of each major type and the simple
    // values, then random corruptions.
    QList<QByteArray> messages = {whole};
    // Eleven changed messages for each byte position, each with a single byte replaced.
    for (qsizetype at = 0; at < whole.size(); ++at)
        for (const char head : {'\x00', '\x1a', '\x20', '\x3a', '\x40', '\x60', '\x82', '\xf4', '\xf5', '\xf6', '\xf7'}) {
            QByteArray changed = whole;
            changed[at] = head;
            messages.append(changed);
        }
    std::mt19937 random(20261219);
    for (int i = 0; i < 3000; ++i)
        messages.append(testsupport::mutated(whole, random));
    int inPlace = 0;
    int failed = 0;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        // The added byte below goes into a new array, so the message in the list stays as it is.
        const QByteArray& bytes = messages[i];
        // Only messages that take the short path are compared; for the others both runs would go
        // through the general reader and prove nothing.
        if (!remoting::MessageReader(bytes).readsInPlace())
            continue;
        SCOPED_TRACE(bytes.toHex().toStdString());
        ++inPlace;
        const QStringList ours = outcome(bytes);
        // Both runs must agree on names, kinds, values and the wording of errors. The ASSERT stops
        // at the first difference, whose bytes the trace shows.
        ASSERT_EQ(ours, outcome(bytes + '\0'));
        // The intact message is also compared with what was sent, since agreement alone would not
        // show an error that both paths share.
        if (i == 0) {
            ASSERT_EQ(ours.size(), values.size() + 2);
            for (qsizetype k = 0; k < values.size(); ++k)
                EXPECT_EQ(ours[k], shown(values[k].first, values[k].second));
            EXPECT_EQ(ours[values.size()], u"null"_s);
        }
        // One entry with this start is an error text, as an intact array gives 16 entries. The
        // rest counts as read, which the two limits below rely on.
        failed += ours.size() == 1 && ours[0].startsWith(u"Bad message"_s) ? 1 : 0;
    }
    // Both the values and the errors were compared often.
    EXPECT_GT(inPlace - failed, 100);
    EXPECT_GT(failed, 200);
}
