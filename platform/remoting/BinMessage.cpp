/*
 * Builds and decodes the messages of a remote call, each a CBOR array of header items followed by
 * the values that the serializer encodes. A request has five header items (version, client id,
 * library, service, method) and a normal reply two (version, ok marker); an exception reply is
 * four items in all. Written values gather in the serializer, and finalizeMessage joins them with
 * the header into m_body. Reading works from m_body through the same serializer. m_state tells the
 * phases apart, and the typed methods assert it before handing their value over. The static
 * functions need no message object.
 */
#include "platform/remoting/BinMessage.h"

#include "platform/core/CborWriter.h"
#include "platform/core/Variant.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <type_traits>

namespace remoting {

namespace {

const QString okMarker = QStringLiteral("ok");
const QString exceptionMarker = QStringLiteral("exception");

// Whether the name changed.
bool assignName(QString& name, QAnyStringView value)
{
    // A null name was never assigned and takes the value without a comparison, which would find
    // null and empty equal.
    if (!name.isNull()) {
        // The names are mostly Latin-1 literals, compared faster as such.
        const bool same = value.visit([&name](auto view) {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
                return QAnyStringView(name) == view;
            else
                return name == view;
        });
        if (same)
            return false;
    }
    name = value.toString();
    return true;
}

// A reply begins with its array's head, then the protocol version and the ok marker.
const QByteArray& replyHeader()
{
    // Encoded once for all replies. The array's head is left out because it depends on the number
    // of values.
    static const QByteArray header = [] {
        QByteArray bytes;
        core::CborWriter out(bytes);
        out.appendUnsigned(BinMessage::protocolVersion);
        out.appendText(QStringView(okMarker));
        return bytes;
    }();
    return header;
}

// A reply of fewer items than this has a head of one byte.
constexpr int kOneByteHeadItems = 24;
// Past this a reply's values are not copied behind their head: the head goes in front of them.
constexpr qsizetype kCopiedReplyBytes = 64 * 1024;

// QUuid writes lower-case digits; one fixed case gives equal GUIDs equal text.
QString guidText(const QUuid& id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

// Whether a text is laid out as guidText writes a GUID: braces, upper-case hex digits and dashes.
bool isGuidText(QStringView text)
{
    // 32 hex digits, 4 dashes and 2 braces make 38 characters. With the brace at index 0, the
    // 8-4-4-4-12 grouping puts the dashes at 9, 14, 19 and 24.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

BinMessage::BinMessage(const ClassRegistry& classes) : BinMessage(classes, ServerExceptionRegistry::instance())
{
}

BinMessage::BinMessage(const ClassRegistry& classes, const ServerExceptionRegistry& exceptions)
    : m_classes(classes), m_serializer(classes), m_exceptions(exceptions)
{
}

BinMessage::~BinMessage() = default;

const QString& BinMessage::noName()
{
    static const QString none;
    return none;
}

// A null id, as opposed to an empty one, means that none exists yet. The one made here stays with
// this object until setClientId or a request being read replaces it. This const method writes a
// mutable member, so two threads must not make the first call at the same time.
const QString& BinMessage::clientId() const
{
    if (m_clientId.isNull())
        m_clientId = guidText(QUuid::createUuid());
    return m_clientId;
}

void BinMessage::setClientId(const QUuid& id)
{
    m_clientId = guidText(id);
    // The cached header contains the encoded client id and must be built again.
    m_requestHeader.clear();
}

// Q_ASSERT compiles to nothing under QT_NO_DEBUG, so keeping the call order remains the caller's
// duty.
void BinMessage::checkWriting() const
{
    Q_ASSERT(m_state == State::WritingRequest || m_state == State::WritingReply);
}

void BinMessage::checkReading() const
{
    Q_ASSERT(m_state == State::Reading);
}

void BinMessage::initializeRequest(QAnyStringView library, QAnyStringView service, QAnyStringView method, TransportChannel* channel)
{
    // Each name assigned, whichever changed.
    const bool library_ = assignName(m_library, library);
    const bool service_ = assignName(m_service, service);
    const bool method_ = assignName(m_method, method);
    // A repeated call to the same method keeps the encoded header, and only its values are encoded
    // anew.
    if (library_ || service_ || method_)
        m_requestHeader.clear();
    m_named = true;
    m_channel = channel;
    m_body.clear();
    m_shared.clear();
    m_serializer.startWriting();
    m_state = State::WritingRequest;
}

void BinMessage::initializeReply()
{
    m_body.clear();
    m_shared.clear();
    // Room for a one-byte head and the header, so that a large reply is written in place.
    static const QByteArray lead = QByteArray(1, '\0') + replyHeader();
    // The serializer's buffer starts with this lead. Its first byte is a placeholder that
    // finalizeMessage overwrites with the array's head if it takes the buffer over whole.
    m_serializer.startWriting(lead, m_shareReplyBinaries);
    m_state = State::WritingReply;
}

void BinMessage::finalizeMessage()
{
    checkWriting();
    const bool request = m_state == State::WritingRequest;
    const QByteArrayView values = m_serializer.values();
    if (request && m_requestHeader.isEmpty()) {
        core::CborWriter out(m_requestHeader);
        out.appendUnsigned(protocolVersion);
        out.appendText(QStringView(clientId()));
        out.appendText(QStringView(m_library));
        out.appendText(QStringView(m_service));
        out.appendText(QStringView(m_method));
    }
    // The head counts header items too: three values make 8 items in a request and 5 in a reply.
    const quint64 items = quint64(m_serializer.valueCount() + (request ? 5 : 2));
    m_shared = m_serializer.takeShared();
    // Noted now because takeValues() below hands the buffer over, after which the view must not be
    // used.
    const qsizetype valuesSize = values.size();
    // The shared byte strings go where they were written among the values, which end the body.
    const auto placeShared = [this, valuesSize] {
        // Positions count from the first value until here. If the body has 1000 bytes and the
        // values are its last 900, position 40 becomes 140.
        for (BinSerializer::SharedBytes& shared : m_shared)
            shared.at += m_body.size() - valuesSize;
    };
    // Only replies qualify, since initializeReply alone puts a lead in front of the values. The
    // item limit matters because the lead has room for a single head byte.
    if (!request && items < kOneByteHeadItems && values.size() > kCopiedReplyBytes) {
        m_body = m_serializer.takeValues();
        // 0x80 marks a CBOR array whose count sits in the low five bits: 5 items give 0x85.
        m_body[0] = char(0x80 | int(items));
        placeShared();
        m_serializer.finishWriting();
        m_state = State::Finalized;
        return;
    }
    const QByteArray& header = request ? m_requestHeader : replyHeader();
    m_body.clear();
    {
        core::CborWriter out(m_body);
        // The array's head takes at most nine bytes.
        out.reserveExactly(9 + header.size() + values.size());
        out.startArray(items);
        out.appendEncoded(header);
        out.appendEncoded(values);
    }
    placeShared();
    m_serializer.finishWriting();
    m_state = State::Finalized;
}

QByteArrayList BinMessage::bodyPieces() const
{
    if (m_shared.empty())
        return {m_body};
    QByteArrayList pieces;
    qsizetype from = 0;
    for (const BinSerializer::SharedBytes& shared : m_shared) {
        pieces.append(m_body.mid(from, shared.at - from));
        pieces.append(shared.bytes);
        from = shared.at;
    }
    pieces.append(m_body.mid(from));
    return pieces;
}

// Uses no state of a message, so it can answer for a request whose reading or reply broke off
// halfway. The four items are those that readReply expects after seeing the exception marker.
QByteArray BinMessage::exceptionReply(const QString& className, const QString& message)
{
    QByteArray body;
    {
        core::CborWriter out(body);
        out.startArray(4);
        out.appendUnsigned(protocolVersion);
        out.appendText(QStringView(exceptionMarker));
        out.appendText(QStringView(className));
        out.appendText(QStringView(message));
    }
    return body;
}

// Returns the number of items in the outer array, the version included, which callers compare with
// the header they expect. The serializer is given m_body and not the argument, so the bytes last
// as long as the message holds them.
qsizetype BinMessage::startReading(const QByteArray& bytes, MessageReader::Mode mode)
{
    m_body = bytes;
    m_shared.clear();
    m_state = State::Reading;
    const qsizetype length = m_serializer.startReading(m_body, mode);
    if (length < 2)
        throw MessageError(QStringLiteral("Bad message: it holds no header"));
    const quint64 version = m_serializer.readHeaderUnsigned("protocol version");
    if (version != protocolVersion)
        throw MessageError(QStringLiteral("Unsupported protocol version %1").arg(version));
    return length;
}

void BinMessage::readRequest(const QByteArray& bytes)
{
    readHeaderAfterVersion(startReading(bytes));
}

void BinMessage::readRequestHeader(const QByteArray& bytes)
{
    readHeaderAfterVersion(startReading(bytes, MessageReader::Mode::QtOnly));
}

void BinMessage::readHeaderAfterVersion(qsizetype length)
{
    if (length < 5)
        throw MessageError(QStringLiteral("Bad message: a request without service and method"));
    QString clientId = m_serializer.readHeaderText("client id");
    const QUuid id = QUuid::fromString(clientId);
    // fromString gives a null id both for bad text and for the all-zero GUID; only the exact text
    // of the latter passes.
    if (id.isNull() && clientId != guidText(QUuid()))
        throw MessageError(QStringLiteral("Bad message: the client id is no GUID"));
    // A client id sent as guidText writes it is kept as it came.
    m_clientId = isGuidText(clientId) ? std::move(clientId) : guidText(id);
    // The names stay hidden until all three are read. If a read throws in between, the accessors
    // return an empty name and not a mix of two requests.
    m_named = false;
    // The cached header was encoded from the earlier id and names.
    m_requestHeader.clear();
    m_library = m_serializer.readHeaderText("library");
    m_service = m_serializer.readHeaderText("service");
    m_method = m_serializer.readHeaderText("method");
    m_named = true;
}

namespace {

// A request's version and its four header texts (client id, library, service, method), each of
// definite length and within the bytes; none when the message does not plainly hold them.
struct PlainHeader {
    quint64 version = 0;
    QByteArrayView texts[4];
};

// Scans the raw CBOR without a serializer and without copying: the texts are views into bytes and
// last only as long as that buffer. Anything unexpected gives nullopt, not an exception.
std::optional<PlainHeader> plainHeader(QByteArrayView bytes)
{
    qsizetype pos = 0;
    // Reads one CBOR head: the top three bits are the major type, the low five the argument or its
    // size. Values below 24 are the argument itself; 24 to 27 announce 1, 2, 4 or 8 big-endian
    // bytes; higher ones, indefinite length among them, are refused. For example, 0x78 0x26 is a
    // text (major type 3) of 38 bytes. pos moves only on success.
    const auto head = [&](int major, quint64& argument) {
        if (pos >= bytes.size() || quint8(bytes[pos]) >> 5 != major)
            return false;
        const int info = quint8(bytes[pos]) & 0x1F;
        if (info > 27)
            return false;
        const int extra = info < 24 ? 0 : 1 << (info - 24);
        // The head byte and its extra bytes must all fit, so extra has to be smaller than what
        // remains.
        if (extra >= bytes.size() - pos)
            return false;
        argument = info < 24 ? quint64(info) : 0;
        for (int i = 1; i <= extra; ++i)
            argument = (argument << 8) | quint8(bytes[pos + i]);
        pos += 1 + extra;
        return true;
    };
    PlainHeader header;
    quint64 argument = 0;
    // Each item takes a byte at least.
    if (!head(4, argument) || argument < 5 || argument > quint64(bytes.size() - pos) || !head(0, header.version))
        return std::nullopt;
    for (QByteArrayView& text : header.texts) {
        // Compared unsigned, before the cast, so that a huge length is refused and cannot turn
        // negative.
        if (!head(3, argument) || argument > quint64(bytes.size() - pos))
            return std::nullopt;
        text = bytes.sliced(pos, qsizetype(argument));
        pos += qsizetype(argument);
    }
    return header;
}

} // namespace

// Neither the version nor the UTF-8 of the name is checked here. The view points into the caller's
// bytes.
std::optional<QByteArrayView> BinMessage::requestMethod(QByteArrayView bytes)
{
    const std::optional<PlainHeader> header = plainHeader(bytes);
    return header ? std::optional(header->texts[3]) : std::nullopt;
}

std::optional<QString> BinMessage::requestClientId(QByteArrayView bytes)
{
    const std::optional<PlainHeader> header = plainHeader(bytes);
    if (!header || header->version != protocolVersion)
        return std::nullopt;
    const QByteArrayView id = header->texts[0];
    if (id.size() != 38 || !std::all_of(id.cbegin(), id.cend(), [](char c) { return quint8(c) < 0x80; }))
        return std::nullopt;
    QString text = QString::fromLatin1(id);
    // A GUID in lower case gives nullopt here, although readRequest accepts it and rewrites it in
    // upper case.
    if (!isGuidText(text) || !std::all_of(std::begin(header->texts) + 1, std::end(header->texts), [](QByteArrayView t) { return t.isValidUtf8(); }))
        return std::nullopt;
    return text;
}

void BinMessage::readReply(const QByteArray& bytes)
{
    const qsizetype length = startReading(bytes);
    // The usual reply is recognised without building a QString. When the skip does not match, the
    // marker must still be unread, because the next step reads it as text.
    if (m_serializer.skipHeaderText(QLatin1StringView("ok")))
        return;
    const QString marker = m_serializer.readHeaderText("reply marker");
    if (marker == okMarker)
        return;
    if (marker != exceptionMarker)
        throw MessageError(QStringLiteral("Bad message: unknown reply marker \"%1\"").arg(marker));
    // Version, marker, class name and message: an exception reply carries no values.
    if (length != 4)
        throw MessageError(QStringLiteral("Bad message: an exception reply of %1 items").arg(length));
    const QString className = m_serializer.readHeaderText("exception class");
    const QString message = m_serializer.readHeaderText("exception message");
    // Comes before the raise, so that a malformed reply is reported as a MessageError and not as
    // the server's exception.
    m_serializer.finishReading();
    m_exceptions.raise(className, message);
}

void BinMessage::finishReading()
{
    checkReading();
    // The state stays Reading afterwards; a server moves on with initializeReply, which sets it
    // anew.
    m_serializer.finishReading();
}

// The name texts themselves stay, only hidden by m_named, so that assignName can compare them at
// the next call.
void BinMessage::unsetAttributes() noexcept
{
    m_named = false;
    m_channel = nullptr;
}

// Names, client id and cached request header survive for the next call. The serializer is reset
// before m_body is cleared, since reading in place works on those bytes. In the Idle state, typed
// reads and writes trip their assertions until a new message is started.
void BinMessage::releaseBody() noexcept
{
    m_serializer.reset();
    m_body.clear();
    m_shared.clear();
    m_state = State::Idle;
}

// This and the typed methods below differ only in the kind they pass on; the unnamed
// ParamAttributes argument is dropped here.
void BinMessage::writeAnsiString(QLatin1StringView name, const QString& value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeAnsiString(name, value);
}

void BinMessage::writeUtf8String(QLatin1StringView name, const QString& value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeUtf8String(name, value);
}

void BinMessage::writeWideString(QLatin1StringView name, const QString& value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeWideString(name, value);
}

void BinMessage::writeInteger(QLatin1StringView name, int value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeInteger(name, value);
}

void BinMessage::writeInt64(QLatin1StringView name, qint64 value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeInt64(name, value);
}

void BinMessage::writeDouble(QLatin1StringView name, double value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeDouble(name, value);
}

void BinMessage::writeDateTime(QLatin1StringView name, core::DateTime value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeDateTime(name, value);
}

void BinMessage::writeBoolean(QLatin1StringView name, bool value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeBoolean(name, value);
}

void BinMessage::writeVariant(QLatin1StringView name, const core::Variant& value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeVariant(name, value);
}

// In a reply with shareReplyBinaries() set, a large value ends up in m_shared and not in m_body,
// so such a reply must be sent from bodyPieces().
void BinMessage::writeBinary(QLatin1StringView name, const std::optional<QByteArray>& value, ParamAttributes)
{
    checkWriting();
    m_serializer.writeBinary(name, value);
}

// The typed reads can follow readRequest or readReply directly, because both leave the serializer
// at the first value behind the header.
void BinMessage::readAnsiString(QLatin1StringView name, QString& value, ParamAttributes)
{
    checkReading();
    m_serializer.readAnsiString(name, value);
}

void BinMessage::readUtf8String(QLatin1StringView name, QString& value, ParamAttributes)
{
    checkReading();
    m_serializer.readUtf8String(name, value);
}

void BinMessage::readWideString(QLatin1StringView name, QString& value, ParamAttributes)
{
    checkReading();
    m_serializer.readWideString(name, value);
}

void BinMessage::readInteger(QLatin1StringView name, int& value, ParamAttributes)
{
    checkReading();
    m_serializer.readInteger(name, value);
}

void BinMessage::readInt64(QLatin1StringView name, qint64& value, ParamAttributes)
{
    checkReading();
    m_serializer.readInt64(name, value);
}

void BinMessage::readDouble(QLatin1StringView name, double& value, ParamAttributes)
{
    checkReading();
    m_serializer.readDouble(name, value);
}

void BinMessage::readDateTime(QLatin1StringView name, core::DateTime& value, ParamAttributes)
{
    checkReading();
    m_serializer.readDateTime(name, value);
}

void BinMessage::readBoolean(QLatin1StringView name, bool& value, ParamAttributes)
{
    checkReading();
    m_serializer.readBoolean(name, value);
}

void BinMessage::readVariant(QLatin1StringView name, core::Variant& value, ParamAttributes)
{
    checkReading();
    m_serializer.readVariant(name, value);
}

void BinMessage::readBinary(QLatin1StringView name, std::optional<QByteArray>& value, ParamAttributes)
{
    checkReading();
    m_serializer.readBinary(name, value);
}

} // namespace remoting
