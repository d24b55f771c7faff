/*
 * Turns typed values into CBOR and back. A value is encoded as an array of two, its kind number
 * and its payload, and variants, arrays and records nest further values in that payload. Writing
 * runs from startWriting through the write calls to takeValues or finishWriting, reading from
 * startReading through the header and value calls to finishReading. The ClassInfo of an array or
 * record is handed the serializer to write or read its own contents, so both directions recurse.
 * Values are matched by position, since the names passed to the write calls are not sent. A
 * message that breaks the format ends in the MessageError that fail throws.
 */
#include "platform/remoting/BinSerializer.h"

#include "platform/core/Variant.h"
#include "platform/remoting/ClassRegistry.h"
#include "platform/remoting/DataParameter.h"
#include "platform/remoting/MessageReader.h"
#include "platform/remoting/RemotingError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace remoting {

namespace {

// Names a value in an error message. An empty name gives "an element", for a value that has a
// position but no name of its own.
QString describe(QLatin1StringView name)
{
    return name.isEmpty() ? QStringLiteral("an element") : u'"' + QString(name) + u'"';
}

// The smallest encoding of a value, [kind, payload]: an array head, a kind and a one-byte payload.
constexpr qint64 minValueBytes = 3;

// A written message's buffer up to this size is kept for the next one.
constexpr qsizetype keptOutputBytes = 64 * 1024;

// The name of the parameter at index in its array as the array read before on this thread held
// it: the calls of a procedure send the same names in the same order, which their arrays then
// share rather than each decoding its own. ASCII names alone are kept, so that equal bytes are
// equal names.
QString sharedName(qsizetype index, const char* utf8, qsizetype size)
{
    // These two limits bound what a thread holds on to: a position or a name beyond them is
    // decoded afresh and not kept.
    constexpr qsizetype keptNames = 1024;
    constexpr qsizetype keptNameBytes = 64;
    // One list per thread, so no lock is needed to read or replace a name.
    thread_local std::vector<QString> names;
    if (index >= keptNames || size > keptNameBytes)
        return QString::fromUtf8(utf8, size);
    if (size_t(index) >= names.size())
        names.resize(size_t(index) + 1);
    QString& kept = names[size_t(index)];
    // The kept name is pure ASCII, so its UTF-16 length equals its byte count and the comparison
    // as Latin-1 is exact. Bytes of 0x80 and above cannot match it. The sizes are compared first,
    // which settles most differing names cheaply.
    if (kept.size() == size && QLatin1StringView(utf8, size) == kept)
        return kept;
    QString name = QString::fromUtf8(utf8, size);
    // A name with other characters is returned but leaves the kept one in place, so the slot still
    // serves a later ASCII name.
    if (std::all_of(utf8, utf8 + size, [](char c) { return quint8(c) < 0x80; }))
        kept = name;
    return name;
}

} // namespace

BinSerializer::BinSerializer(const ClassRegistry& classes) : m_classes(classes)
{
}

BinSerializer::~BinSerializer() = default;

QString BinSerializer::kindName(int kind)
{
    // The names stand in the order of the kind numbers, which start at 1: kind 4 takes names[3],
    // "Integer". A new kind needs its name at the matching place here, and the range test below
    // must cover it.
    static const char* const names[] = {"AnsiString", "Utf8String", "WideString", "Integer",
                                        "Int64",      "Double",     "DateTime",   "Boolean",
                                        "Variant",    "Binary",     "Record",     "Array"};
    if (kind >= AnsiStringKind && kind <= ArrayKind)
        return QString::fromLatin1(names[kind - 1]);
    return QStringLiteral("kind %1").arg(kind);
}

// Starts a message with lead, bytes that are already encoded and are copied in as they are. The
// writer is dropped before its buffer is emptied and made anew afterwards, since it writes into
// m_output.
void BinSerializer::startWriting(QByteArrayView lead, bool shareBinaries)
{
    m_writer.reset();
    m_output.resize(0);
    m_writer.emplace(m_output);
    m_writer->appendEncoded(lead);
    // Kept so that the positions in m_shared can be counted from the first byte after the lead.
    m_leadSize = lead.size();
    m_writeDepth = 0;
    m_valueCount = 0;
    m_shareBinaries = shareBinaries;
    m_shared.clear();
}

// Hands the buffer over to the caller and leaves an empty one. m_shared stays filled until the
// next startWriting, finishWriting or reset, because the bytes returned lack the contents of the
// binaries listed there.
QByteArray BinSerializer::takeValues()
{
    Q_ASSERT(m_writeDepth == 0);
    m_writer.reset();
    m_valueCount = 0;
    m_leadSize = 0;
    m_shareBinaries = false;
    return std::exchange(m_output, QByteArray());
}

// Ends a message whose bytes were used in place: the buffer stays here for the next message, and
// the references to shared binaries are dropped.
void BinSerializer::finishWriting()
{
    Q_ASSERT(m_writeDepth == 0);
    m_writer.reset();
    m_output.resize(0);
    m_valueCount = 0;
    m_leadSize = 0;
    m_shareBinaries = false;
    m_shared.clear();
}

// Drops both a message being written and one being read, at whatever depth they stand; takeValues
// and finishWriting instead assert that the values written are closed.
void BinSerializer::reset()
{
    m_writer.reset();
    // The buffer of a small message serves the next one.
    if (m_output.capacity() > keptOutputBytes)
        m_output.clear();
    else
        m_output.resize(0);
    m_writeDepth = 0;
    m_valueCount = 0;
    m_leadSize = 0;
    m_shareBinaries = false;
    m_shared.clear();
    m_reader.reset();
    m_input.clear();
    m_readDepth = 0;
    m_allocated = 0;
}

// Opens a [kind, payload] pair. The caller must append exactly one payload item and then call
// endValue. The Integer 5, of kind 4, becomes the bytes 82 04 05: an array of two, the kind, the
// number.
void BinSerializer::beginValue(Kind kind)
{
    // Only outermost values count; what is nested in a variant, an array or a record belongs to
    // the value around it.
    if (m_writeDepth == 0)
        ++m_valueCount;
    ++m_writeDepth;
    core::CborWriter& w = out();
    w.startArray(2);
    w.appendUnsigned(quint64(kind));
}

// Writes nothing, as the array head already gave the length of two. It only takes back the depth,
// on which the count of outermost values depends.
void BinSerializer::endValue()
{
    --m_writeDepth;
}

// The three string kinds share this encoding and differ in the kind number alone.
void BinSerializer::writeText(Kind kind, const QString& value)
{
    beginValue(kind);
    out().appendText(QStringView(value));
    endValue();
}

void BinSerializer::writeAnsiString(QLatin1StringView, const QString& value)
{
    writeText(AnsiStringKind, value);
}

void BinSerializer::writeUtf8String(QLatin1StringView, const QString& value)
{
    writeText(Utf8StringKind, value);
}

void BinSerializer::writeWideString(QLatin1StringView, const QString& value)
{
    writeText(WideStringKind, value);
}

void BinSerializer::writeInteger(QLatin1StringView, int value)
{
    beginValue(IntegerKind);
    out().appendInteger(value);
    endValue();
}

void BinSerializer::writeInt64(QLatin1StringView, qint64 value)
{
    beginValue(Int64Kind);
    out().appendInteger(value);
    endValue();
}

void BinSerializer::writeDouble(QLatin1StringView, double value)
{
    beginValue(DoubleKind);
    out().appendDouble(value);
    endValue();
}

void BinSerializer::writeDateTime(QLatin1StringView, core::DateTime value)
{
    beginValue(DateTimeKind);
    out().appendDouble(value.days());
    endValue();
}

void BinSerializer::writeBoolean(QLatin1StringView, bool value)
{
    beginValue(BooleanKind);
    out().appendBool(value);
    endValue();
}

// Writes the payload of a variant. Unassigned and Null are bare CBOR values; the others are a
// complete pair inside the variant's own, so that the Integer 5 in a variant becomes 82 09 82 04
// 05. The caller has the outer value open, which keeps the inner one out of m_valueCount.
void BinSerializer::writeVariantValue(const core::Variant& value)
{
    switch (value.kind()) {
    case core::VariantKind::Unassigned:
        out().appendUndefined();
        return;
    case core::VariantKind::Null:
        out().appendNull();
        return;
    case core::VariantKind::Boolean:
        writeBoolean({}, value.toBool());
        return;
    case core::VariantKind::Integer:
        writeInteger({}, value.toInt());
        return;
    case core::VariantKind::Int64:
        writeInt64({}, value.toInt64());
        return;
    case core::VariantKind::Double:
        writeDouble({}, value.toDouble());
        return;
    case core::VariantKind::DateTime:
        writeDateTime({}, value.toDateTime());
        return;
    // A string goes out as WideString, the one string kind that readVariant and
    // readParameterInPlace accept inside a variant.
    case core::VariantKind::String:
        writeWideString({}, value.toString());
        return;
    case core::VariantKind::Bytes:
        writeBinary({}, value.toBytes());
        return;
    }
}

void BinSerializer::writeVariant(QLatin1StringView, const core::Variant& value)
{
    beginValue(VariantKind);
    writeVariantValue(value);
    endValue();
}

// A missing value is written as null and an empty one as a byte string of length zero, so the
// reader can tell them apart.
void BinSerializer::writeBinary(QLatin1StringView, const std::optional<QByteArray>& value)
{
    beginValue(BinaryKind);
    // A large binary is not copied into the buffer: the head with its size is written, and the
    // content is listed with the position where it belongs. With a lead of 10 bytes and 40 written
    // after the head, that position is 30. QByteArray shares its data, so the listed copy is
    // cheap.
    if (value && m_shareBinaries && value->size() >= sharedBinaryBytes) {
        out().appendBytesHead(value->size());
        m_shared.push_back({out().written().size() - m_leadSize, *value});
    } else if (value) {
        out().appendBytes(*value);
    } else {
        out().appendNull();
    }
    endValue();
}

// A null pointer is written as null, which differs from an array of no elements. The head states
// the count in advance, so the class must then write exactly that many values.
void BinSerializer::writeArray(QLatin1StringView, const ClassInfo& arrayClass, const void* array)
{
    beginValue(ArrayKind);
    if (!array) {
        out().appendNull();
    } else {
        out().startArray(quint64(arrayClass.count(array)));
        arrayClass.write(array, *this);
    }
    endValue();
}

void BinSerializer::writeRecord(QLatin1StringView, const ClassInfo& recordClass, const void* record)
{
    beginValue(RecordKind);
    if (!record) {
        out().appendNull();
    } else {
        core::CborWriter& w = out();
        // The class name takes the first place, hence the 1: a record of three fields is an array
        // of four. The name is a bare text, not a [kind, payload] pair.
        w.startArray(quint64(1 + recordClass.fieldCount));
        w.appendText(recordClass.name);
        recordClass.write(record, *this);
    }
    endValue();
}

MessageReader& BinSerializer::reader()
{
    Q_ASSERT(m_reader);
    return *m_reader;
}

// Always throws, so the callers go on below it as if the condition they tested were ruled out.
void BinSerializer::fail(const QString& what) const
{
    throw MessageError(QStringLiteral("Bad message: %1").arg(what));
}

// Turns an error the reader has recorded into an exception. On a broken stream a type test such as
// isArray just says no, so the callers run this before they report a wrong type; otherwise a
// truncated message would be described as one with a wrong value.
void BinSerializer::checkReader() const
{
    const QCborError error = m_reader->lastError();
    if (error == QCborError::NoError)
        return;
    if (error == QCborError::EndOfFile)
        fail(QStringLiteral("the message is truncated"));
    fail(QStringLiteral("the message is corrupt (%1)").arg(error.toString()));
}

qint64 BinSerializer::bytesLeft() const
{
    return m_input.size() - m_reader->currentOffset();
}

void BinSerializer::next()
{
    reader().next();
    checkReader();
}

// Starts a message and returns the number of items in its outermost array, header items included.
// The bytes are kept in m_input, which the reader works on and against which sizes are checked.
// The class and the parameter position remembered from an earlier message are forgotten.
qsizetype BinSerializer::startReading(const QByteArray& bytes, MessageReader::Mode mode)
{
    m_writer.reset();
    m_input = bytes;
    m_reader.emplace(m_input, mode);
    m_readDepth = 0;
    m_parameterIndex = 0;
    m_allocated = 0;
    m_lastClass = nullptr;
    MessageReader& r = reader();
    checkReader();
    if (!r.isArray() || !r.isLengthKnown())
        fail(QStringLiteral("it is not an array of definite length"));
    // An item takes at least one byte, so a count above the bytes left is false. The test precedes
    // the cast to a signed type.
    const quint64 length = r.length();
    if (length > quint64(bytesLeft()))
        fail(QStringLiteral("a count of %1 with %2 bytes left").arg(length).arg(bytesLeft()));
    r.enterContainer();
    checkReader();
    return qsizetype(length);
}

void BinSerializer::requireValue(QLatin1StringView name)
{
    checkReader();
    if (!reader().hasNext())
        fail(QStringLiteral("%1 is missing").arg(describe(name)));
}

// Header items are bare CBOR values without a kind, so they are read directly and not through
// enterValue.
quint64 BinSerializer::readHeaderUnsigned(const char* what)
{
    requireValue(QLatin1StringView(what));
    MessageReader& r = reader();
    if (!r.isUnsignedInteger()) {
        checkReader();
        fail(QStringLiteral("the %1 is not an unsigned integer").arg(QLatin1StringView(what)));
    }
    const quint64 value = r.toUnsignedInteger();
    next();
    return value;
}

QString BinSerializer::readHeaderText(const char* what)
{
    requireValue(QLatin1StringView(what));
    if (!reader().isString()) {
        checkReader();
        fail(QStringLiteral("the %1 is not a text").arg(QLatin1StringView(what)));
    }
    return readTextPayload();
}

// Passes over the next item if it is this text. A false return reports no error, so the caller can
// still read the item in another way.
bool BinSerializer::skipHeaderText(QLatin1StringView text)
{
    return m_reader && m_reader->hasNext() && m_reader->skipText(text);
}

// Requires that the outermost array was read to its end and that no byte follows it.
void BinSerializer::finishReading()
{
    MessageReader& r = reader();
    checkReader();
    if (r.hasNext())
        fail(QStringLiteral("it holds values that were not read"));
    r.leaveContainer();
    checkReader();
    if (r.currentOffset() != m_input.size())
        fail(QStringLiteral("bytes follow the message"));
}

// Opens a pair and leaves the reader at the payload, returning the kind. A successful call must be
// matched by leaveValue once the payload is read. If it throws, the depth stays raised until
// startReading or reset clears it.
int BinSerializer::enterValue(QLatin1StringView name)
{
    requireValue(name);
    // The limit bounds the recursion through variants, arrays and records, whose depth the message
    // decides.
    if (++m_readDepth > maxDepth)
        fail(QStringLiteral("values nested deeper than %1 levels").arg(maxDepth));
    MessageReader& r = reader();
    if (!r.isArray() || !r.isLengthKnown() || r.length() != 2) {
        checkReader();
        fail(QStringLiteral("%1 is not a [kind, payload] pair").arg(describe(name)));
    }
    r.enterContainer();
    checkReader();
    if (!r.isUnsignedInteger()) {
        checkReader();
        fail(QStringLiteral("the kind of %1 is not a number").arg(describe(name)));
    }
    // The range is tested on the full 64 bits, before the cast to int, so that a huge number
    // cannot be cut down to a valid kind.
    const quint64 kind = r.toUnsignedInteger();
    if (kind < AnsiStringKind || kind > ArrayKind)
        fail(QStringLiteral("unknown kind %1 for %2").arg(kind).arg(describe(name)));
    next();
    return int(kind);
}

void BinSerializer::enterValue(Kind expected, QLatin1StringView name)
{
    const int kind = enterValue(name);
    if (kind != expected)
        fail(QStringLiteral("%1 is of kind %2 where %3 was expected").arg(describe(name), kindName(kind), kindName(expected)));
}

// Closes the pair that enterValue opened. The payload must have been read completely, or the
// reader would still stand inside it.
void BinSerializer::leaveValue()
{
    MessageReader& r = reader();
    checkReader();
    if (r.hasNext())
        fail(QStringLiteral("a value holds more than a kind and a payload"));
    r.leaveContainer();
    checkReader();
    --m_readDepth;
}

void BinSerializer::wrongPayload(QLatin1StringView name, int kind)
{
    checkReader();
    fail(QStringLiteral("the payload of %1 is not a valid %2").arg(describe(name), kindName(kind)));
}

// Reads the text the reader stands at; the callers have checked that it is one. The stated length
// is compared with the bytes left before readText is asked for that much.
QString BinSerializer::readTextPayload()
{
    MessageReader& r = reader();
    if (!r.isLengthKnown())
        fail(QStringLiteral("a text of indefinite length"));
    if (r.length() > quint64(bytesLeft()))
        fail(QStringLiteral("a text of %1 bytes with %2 bytes left").arg(r.length()).arg(bytesLeft()));
    std::optional<QString> text = r.readText();
    if (!text) {
        checkReader();
        fail(QStringLiteral("a text that cannot be read"));
    }
    return *std::move(text);
}

QByteArray BinSerializer::readBytesPayload()
{
    MessageReader& r = reader();
    if (!r.isLengthKnown())
        fail(QStringLiteral("a byte string of indefinite length"));
    if (r.length() > quint64(bytesLeft()))
        fail(QStringLiteral("a byte string of %1 bytes with %2 bytes left").arg(r.length()).arg(bytesLeft()));
    std::optional<QByteArray> bytes = r.readBytes();
    if (!bytes) {
        checkReader();
        fail(QStringLiteral("a byte string that cannot be read"));
    }
    return *std::move(bytes);
}

// Reads an integer within min and max, which the callers give as the full range of int or of
// qint64.
qint64 BinSerializer::readIntegerPayload(qint64 min, qint64 max, QLatin1StringView name)
{
    MessageReader& r = reader();
    qint64 value = 0;
    if (r.isUnsignedInteger()) {
        const quint64 u = r.toUnsignedInteger();
        if (u > quint64(max))
            fail(QStringLiteral("%1 is out of range (%2)").arg(describe(name)).arg(u));
        value = qint64(u);
    } else if (r.isNegativeInteger()) {
        // The absolute value; 0 stands for 2^64.
        const quint64 magnitude = quint64(r.toNegativeInteger());
        // Both tests work on magnitude - 1, as CBOR stores it, and min + 1 can be negated without
        // overflow. For int, -(min + 1) is 2147483647, so a magnitude of 2147483648 passes and the
        // next line yields -2147483647 - 1, the smallest int.
        if (magnitude == 0 || magnitude - 1 > quint64(-(min + 1)))
            fail(QStringLiteral("%1 is out of range").arg(describe(name)));
        value = -qint64(magnitude - 1) - 1;
    } else {
        wrongPayload(name, max == std::numeric_limits<int>::max() ? IntegerKind : Int64Kind);
    }
    next();
    return value;
}

// Accepts a double-precision number alone; an integer in its place is refused, not converted.
double BinSerializer::readDoublePayload(QLatin1StringView name)
{
    MessageReader& r = reader();
    if (!r.isDouble())
        wrongPayload(name, DoubleKind);
    const double value = r.toDouble();
    next();
    return value;
}

bool BinSerializer::readBoolPayload(QLatin1StringView name)
{
    MessageReader& r = reader();
    if (!r.isBool())
        wrongPayload(name, BooleanKind);
    const bool value = r.toBool();
    next();
    return value;
}

void BinSerializer::enterPayloadArray(QLatin1StringView name, int kind, qsizetype* length)
{
    MessageReader& r = reader();
    if (!r.isArray() || !r.isLengthKnown())
        wrongPayload(name, kind);
    const quint64 count = r.length();
    // Array elements are pairs of at least three bytes, so 30 bytes left admit at most 10
    // elements. A record starts with its bare class name, which can take a single byte, hence the
    // weaker bound.
    const qint64 minBytes = kind == ArrayKind ? minValueBytes : 1;
    if (count > quint64(bytesLeft() / minBytes))
        fail(QStringLiteral("a count of %1 with %2 bytes left").arg(count).arg(bytesLeft()));
    r.enterContainer();
    checkReader();
    *length = qsizetype(count);
}

void BinSerializer::readAnsiString(QLatin1StringView name, QString& value)
{
    enterValue(AnsiStringKind, name);
    if (!reader().isString())
        wrongPayload(name, AnsiStringKind);
    value = readTextPayload();
    leaveValue();
}

void BinSerializer::readUtf8String(QLatin1StringView name, QString& value)
{
    enterValue(Utf8StringKind, name);
    if (!reader().isString())
        wrongPayload(name, Utf8StringKind);
    value = readTextPayload();
    leaveValue();
}

void BinSerializer::readWideString(QLatin1StringView name, QString& value)
{
    enterValue(WideStringKind, name);
    if (!reader().isString())
        wrongPayload(name, WideStringKind);
    value = readTextPayload();
    leaveValue();
}

void BinSerializer::readInteger(QLatin1StringView name, int& value)
{
    enterValue(IntegerKind, name);
    value = int(readIntegerPayload(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), name));
    leaveValue();
}

void BinSerializer::readInt64(QLatin1StringView name, qint64& value)
{
    enterValue(Int64Kind, name);
    value = readIntegerPayload(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), name);
    leaveValue();
}

void BinSerializer::readDouble(QLatin1StringView name, double& value)
{
    enterValue(DoubleKind, name);
    value = readDoublePayload(name);
    leaveValue();
}

void BinSerializer::readDateTime(QLatin1StringView name, core::DateTime& value)
{
    enterValue(DateTimeKind, name);
    value = core::DateTime(readDoublePayload(name));
    leaveValue();
}

void BinSerializer::readBoolean(QLatin1StringView name, bool& value)
{
    enterValue(BooleanKind, name);
    value = readBoolPayload(name);
    leaveValue();
}

// Undefined gives an unassigned variant and null a null one. Otherwise the payload is a pair of
// its own, entered and left inside the outer one, so a filled variant takes two levels of depth.
void BinSerializer::readVariant(QLatin1StringView name, core::Variant& value)
{
    enterValue(VariantKind, name);
    MessageReader& r = reader();
    if (r.isUndefined()) {
        next();
        value = core::Variant();
    } else if (r.isNull()) {
        next();
        value = core::Variant::null();
    } else {
        const int kind = enterValue(name);
        switch (kind) {
        case WideStringKind:
            if (!r.isString())
                wrongPayload(name, kind);
            value = core::Variant(readTextPayload());
            break;
        case IntegerKind:
            value = core::Variant(int(readIntegerPayload(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), name)));
            break;
        case Int64Kind:
            value = core::Variant(readIntegerPayload(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), name));
            break;
        case DoubleKind:
            value = core::Variant(readDoublePayload(name));
            break;
        case DateTimeKind:
            value = core::Variant(core::DateTime(readDoublePayload(name)));
            break;
        case BooleanKind:
            value = core::Variant(readBoolPayload(name));
            break;
        case BinaryKind:
            if (!r.isByteArray())
                wrongPayload(name, kind);
            value = core::Variant(readBytesPayload());
            break;
        default:
            // The other string kinds, records, arrays and a variant within a variant end here, as
            // writeVariantValue does not produce them.
            fail(QStringLiteral("%1 is a variant holding kind %2").arg(describe(name), kindName(kind)));
        }
        leaveValue();
    }
    leaveValue();
}

void BinSerializer::readBinary(QLatin1StringView name, std::optional<QByteArray>& value)
{
    enterValue(BinaryKind, name);
    MessageReader& r = reader();
    if (r.isNull()) {
        next();
        value.reset();
    } else if (r.isByteArray()) {
        value = readBytesPayload();
    } else {
        wrongPayload(name, BinaryKind);
    }
    leaveValue();
}

// Returns false for a null array and leaves the target untouched; an empty array returns true
// after a resize to zero.
bool BinSerializer::readArray(QLatin1StringView name, const ClassInfo& arrayClass, void* array)
{
    enterValue(ArrayKind, name);
    MessageReader& r = reader();
    if (r.isNull()) {
        next();
        leaveValue();
        return false;
    }
    qsizetype length = 0;
    enterPayloadArray(name, ArrayKind, &length);
    if (length > std::numeric_limits<int>::max())
        fail(QStringLiteral("an array of %1 elements").arg(length));
    // The sum runs over the whole message, so many small arrays count like one large one. It is
    // checked before the resize: elements can take far more memory than their encoding, such as
    // 1000 elements of 200 bytes from 3000 bytes of message.
    m_allocated += qint64(length) * arrayClass.elementFootprint;
    if (m_allocated > maxAmplification * m_input.size() + allocationAllowance)
        fail(QStringLiteral("its arrays would take %1 bytes of memory for %2 bytes of message").arg(m_allocated).arg(m_input.size()));
    arrayClass.resize(array, int(length));
    // Positions restart for the elements of this array, and the outer array's position is put back
    // afterwards, so a nested array does not shift the names that sharedName looks up.
    const qsizetype outerIndex = std::exchange(m_parameterIndex, 0);
    arrayClass.read(array, *this);
    m_parameterIndex = outerIndex;
    checkReader();
    if (r.hasNext())
        fail(QStringLiteral("%1 holds more elements than were read").arg(describe(name)));
    r.leaveContainer();
    checkReader();
    leaveValue();
    return true;
}

// Opens a record and leaves the reader at its first field; the caller reads the fields and then
// calls leaveRecord. For a null record it returns false with the value already closed, so
// leaveRecord must not follow.
bool BinSerializer::enterRecord(QLatin1StringView name, const ClassInfo& recordClass)
{
    enterValue(RecordKind, name);
    MessageReader& r = reader();
    if (r.isNull()) {
        next();
        leaveValue();
        return false;
    }
    qsizetype length = 0;
    enterPayloadArray(name, RecordKind, &length);
    requireValue(name);
    // The records of an array name one class: its name is passed over in place, not read again.
    if (!m_lastClass || m_lastClassAscii.isEmpty() || !r.skipText(QLatin1StringView(m_lastClassAscii))) {
        if (!r.isString()) {
            checkReader();
            fail(QStringLiteral("the class name of %1 is not a text").arg(describe(name)));
        }
        const QString className = readTextPayload();
        // The registry is searched only when the name changes. A name with non-ASCII characters is
        // decoded for each record but still spares the search.
        if (!m_lastClass || className != m_lastClassName) {
            m_lastClass = m_classes.find(className);
            m_lastClassName = className;
            // skipText compares with the bytes of the message, which are UTF-8. They equal the
            // Latin-1 form for ASCII alone, so for another name the empty array turns the shortcut
            // off.
            const bool ascii = std::all_of(className.cbegin(), className.cend(), [](QChar c) { return c.unicode() < 0x80; });
            m_lastClassAscii = ascii ? className.toLatin1() : QByteArray();
        }
        if (!m_lastClass)
            fail(QStringLiteral("unknown class \"%1\"").arg(className));
    }
    const ClassInfo* cls = m_lastClass;
    const QString& className = m_lastClassName;
    // Classes are compared by address, so the registry must return the very ClassInfo object that
    // the caller passes as recordClass.
    if (cls != &recordClass)
        fail(QStringLiteral("a record of class \"%1\" where \"%2\" was expected").arg(className, QString(recordClass.name)));
    // The length includes the class name: a class of two fields needs a length of 3, and the
    // message reports one less than the length.
    if (length != 1 + cls->fieldCount)
        fail(QStringLiteral("a record of class \"%1\" with %2 fields where it has %3").arg(className).arg(length - 1).arg(cls->fieldCount));
    return true;
}

void BinSerializer::leaveRecord()
{
    checkReader();
    reader().leaveContainer();
    checkReader();
    leaveValue();
}

// Creates the object only after the class and the field count have matched; a null record gives an
// empty pointer.
ObjectPtr BinSerializer::readRecord(QLatin1StringView name, const ClassInfo& recordClass)
{
    if (!enterRecord(name, recordClass))
        return ObjectPtr();
    ObjectPtr record = recordClass.create();
    recordClass.read(record.get(), *this);
    leaveRecord();
    return record;
}

// Reads a parameter straight from the message's bytes. It works on a local position and changes
// neither the parameter nor the reader before the whole shape has matched. A false return
// therefore lets readRecordInto read the same record in the ordinary way, which also reports what
// is wrong with it.
bool BinSerializer::readParameterInPlace(DataParameter& parameter)
{
    // [Record, [class, [AnsiString, name], [Variant, undefined | null | [kind, payload]]]], the
    // class the one the array's records named before; three values deep.
    MessageReader& r = reader();
    // The class must already be the last one found, so the first parameter of a message takes the
    // ordinary path, which fills m_lastClass. The depth is tested here because no enterValue
    // counts these levels.
    if (!r.readsInPlace() || !r.hasNext() || m_readDepth + 3 > maxDepth || m_lastClass != &DataParameter::staticClass()
        || m_lastClassAscii.isEmpty())
        return false;
    const char* data = r.inPlaceBytes();
    qsizetype pos = r.inPlacePosition();
    MessageReader::Head head;
    // Steps over one head and tells whether it has the given CBOR major type: 0 is an unsigned
    // integer, 3 a text, 4 an array. The content of a text is not passed over; pos must be moved
    // by its length separately.
    const auto take = [&](int major) {
        head = MessageReader::headAt(data, pos);
        pos += head.size;
        return head.major == major;
    };
    const auto pair = [&](Kind kind) { return take(4) && head.argument == 2 && take(0) && head.argument == kind; };
    // The array of three is the class name, the Name and the Value. The sizes are compared before
    // the bytes, so memcmp looks at a name of equal length.
    if (!pair(RecordKind) || !take(4) || head.argument != 3 || !take(3) || head.argument != quint64(m_lastClassAscii.size())
        || std::memcmp(data + pos, m_lastClassAscii.constData(), size_t(head.argument)) != 0)
        return false;
    pos += qsizetype(head.argument);
    if (!pair(AnsiStringKind) || !take(3))
        return false;
    // The name is only located here and decoded at the end, so a parameter that is turned down
    // later costs no string.
    const qsizetype nameAt = pos;
    const qsizetype nameSize = qsizetype(head.argument);
    pos += nameSize;
    if (!pair(VariantKind))
        return false;
    core::Variant value;
    // Looks at the head without moving, as the branches differ: simple value 22 is null and 23
    // undefined, for which value stays as constructed, while another head is taken again below as
    // the start of a pair.
    head = MessageReader::headAt(data, pos);
    if (head.major == 7 && (head.info == 22 || head.info == 23)) {
        pos += head.size;
        if (head.info == 22)
            value = core::Variant::null();
    } else {
        if (!take(4) || head.argument != 2 || !take(0))
            return false;
        const quint64 kind = head.argument;
        head = MessageReader::headAt(data, pos);
        pos += head.size;
        const bool number = head.major == 0 || head.major == 1;
        // A negative integer's argument is -1 - value.
        const auto integer = [&head] { return head.major == 0 ? qint64(head.argument) : -qint64(head.argument) - 1; };
        const bool isDouble = head.major == 7 && head.info == 27;
        double real = 0;
        // The argument of a 64-bit float holds its bits, which are copied unchanged. For other
        // heads the result is meaningless, and it is used only where isDouble holds.
        std::memcpy(&real, &head.argument, sizeof real);
        switch (kind) {
        case WideStringKind:
            if (head.major != 3)
                return false;
            value = core::Variant(QString::fromUtf8(data + pos, qsizetype(head.argument)));
            pos += qsizetype(head.argument);
            break;
        case IntegerKind:
            // One bound serves both signs. The argument 2147483647 stands for the largest int or,
            // in a negative integer, for -2147483647 - 1, the smallest.
            if (!number || head.argument > quint64(std::numeric_limits<int>::max()))
                return false;
            value = core::Variant(int(integer()));
            break;
        case Int64Kind:
            if (!number || head.argument > quint64(std::numeric_limits<qint64>::max()))
                return false;
            value = core::Variant(integer());
            break;
        case DoubleKind:
        case DateTimeKind:
            if (!isDouble)
                return false;
            value = kind == DoubleKind ? core::Variant(real) : core::Variant(core::DateTime(real));
            break;
        case BooleanKind:
            if (head.major != 7 || (head.info != 20 && head.info != 21))
                return false;
            value = core::Variant(head.info == 21);
            break;
        // Kinds without a case, Binary among them, are left to the ordinary path.
        default:
            return false;
        }
    }
    // The shape has matched, so the results are now stored. The position advances for parameters
    // read here and not for those on the ordinary path; as sharedName compares the bytes, a
    // shifted position costs sharing but does not give a wrong name.
    parameter.Name = sharedName(m_parameterIndex++, data + nameAt, nameSize);
    parameter.Value = std::move(value);
    r.passInPlace(pos);
    return true;
}

// Reads a record into an object the caller already has. A null record returns false and leaves the
// object as it was.
bool BinSerializer::readRecordInto(QLatin1StringView name, const ClassInfo& recordClass, void* record)
{
    // The parameters of a procedure's call come by the hundred.
    if (&recordClass == &DataParameter::staticClass() && readParameterInPlace(*static_cast<DataParameter*>(record)))
        return true;
    if (!enterRecord(name, recordClass))
        return false;
    recordClass.read(record, *this);
    leaveRecord();
    return true;
}

} // namespace remoting
