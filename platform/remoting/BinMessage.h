#pragma once

#include "platform/core/DateTime.h"
#include "platform/remoting/BinSerializer.h"
#include "platform/remoting/ClassRegistry.h"

#include <QtCore/QAnyStringView>
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QFlags>
#include <QtCore/QString>

#include <optional>
#include <vector>

class QUuid;

namespace core {
class Variant;
}

namespace remoting {

class ServerExceptionRegistry;
class TransportChannel;

// Attributes handed to the message with each parameter. They do not travel in the binary message;
// paIsDateTime goes with every date-time parameter and result of the contract.
enum ParamAttribute : unsigned { paIsDateTime = 0x1 };
Q_DECLARE_FLAGS(ParamAttributes, ParamAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(ParamAttributes)

// The binary message ("msg"): carries one call at a time, in the format of BinSerializer.
//   client: initializeRequest, write the in and in-out parameters, finalizeMessage, dispatch on a
//           channel (which calls readReply), read "Result" and the outs, finishReading;
//           then, on every path, unsetAttributes and releaseBody.
//   server: readRequest, read the parameters, finishReading, initializeReply, write "Result" and
//           the outs, finalizeMessage, send body(); or send exceptionReply().
// Parameter names are handed over but do not travel: order and kinds are the contract.
class BinMessage {
public:
    static constexpr quint64 protocolVersion = 1;

    explicit BinMessage(const ClassRegistry& classes = ClassRegistry::instance());
    BinMessage(const ClassRegistry& classes, const ServerExceptionRegistry& exceptions);
    BinMessage(const BinMessage&) = delete;
    BinMessage& operator=(const BinMessage&) = delete;
    ~BinMessage();

    // What a message made for another thread copies (CreaMensajeHilo).
    const ClassRegistry& classRegistry() const { return m_classes; }
    const ServerExceptionRegistry& exceptionRegistry() const { return m_exceptions; }

    // The GUID keying the caller's server session, "{...}" in upper case; a new one for each
    // message unless set. On the server side, the one the request carried.
    const QString& clientId() const;
    void setClientId(const QUuid& id);

    // Starts a request; channel is the channel the call goes out on (none for an event message).
    void initializeRequest(QAnyStringView library, QAnyStringView service, QAnyStringView method, TransportChannel* channel = nullptr);
    void initializeReply();
    void finalizeMessage();
    // The finalised request or reply, or the bytes being read.
    const QByteArray& body() const { return m_body; }
    // From now on this message's replies keep each large byte string written (BinSerializer::
    // sharedBinaryBytes) shared, not copied: the reply is bodyPieces() joined, and body() lacks
    // those bytes.
    void shareReplyBinaries() { m_shareReplyBinaries = true; }
    // The finalised message as pieces whose concatenation is the message: body() alone but for a
    // reply with shared byte strings, which are pieces of their own.
    QByteArrayList bodyPieces() const;
    static QByteArray exceptionReply(const QString& className, const QString& message);

    // The UTF-8 bytes of a request's method name, found without reading the rest of its header
    // (which may be bad); none when the message does not plainly hold one.
    static std::optional<QByteArrayView> requestMethod(QByteArrayView bytes);
    // The client id that readRequestHeader keeps, found the same way, when the header is plainly
    // sound (the protocol's version, the id laid out as the channel writes a GUID, the names
    // UTF-8); none otherwise, where the header's reader decides.
    static std::optional<QString> requestClientId(QByteArrayView bytes);

    // Decodes a request's header; the parameters follow.
    void readRequest(const QByteArray& bytes);
    // The same header alone, read without first checking that the whole message is well formed
    // (which lets readRequest read the values in place): a look at who calls what, after which
    // no value is read.
    void readRequestHeader(const QByteArray& bytes);
    // Decodes a reply's header; the values follow. A reply carrying an exception raises it through
    // the server-exception registry: the registered class of that name, else
    // UnregisteredServerException.
    void readReply(const QByteArray& bytes);
    // MessageError when values remain unread or bytes follow the message.
    void finishReading();

    const QString& libraryName() const { return m_named ? m_library : noName(); }
    const QString& serviceName() const { return m_named ? m_service : noName(); }
    const QString& methodName() const { return m_named ? m_method : noName(); }
    TransportChannel* channel() const { return m_channel; }

    // Drops what the current call set: its names and its channel.
    void unsetAttributes() noexcept;
    // Drops the request and reply content, so the message can carry the next call.
    void releaseBody() noexcept;

    void writeAnsiString(QLatin1StringView name, const QString& value, ParamAttributes = {});
    void writeUtf8String(QLatin1StringView name, const QString& value, ParamAttributes = {});
    void writeWideString(QLatin1StringView name, const QString& value, ParamAttributes = {});
    void writeInteger(QLatin1StringView name, int value, ParamAttributes = {});
    void writeInt64(QLatin1StringView name, qint64 value, ParamAttributes = {});
    void writeDouble(QLatin1StringView name, double value, ParamAttributes = {});
    void writeDateTime(QLatin1StringView name, core::DateTime value, ParamAttributes = {});
    void writeBoolean(QLatin1StringView name, bool value, ParamAttributes = {});
    void writeVariant(QLatin1StringView name, const core::Variant& value, ParamAttributes = {});
    void writeBinary(QLatin1StringView name, const std::optional<QByteArray>& value, ParamAttributes = {});
    template <class A>
    void writeArray(QLatin1StringView name, const std::optional<A>& value, ParamAttributes = {})
    {
        checkWriting();
        m_serializer.writeArray(name, A::staticClass(), value ? &*value : nullptr);
    }

    void readAnsiString(QLatin1StringView name, QString& value, ParamAttributes = {});
    void readUtf8String(QLatin1StringView name, QString& value, ParamAttributes = {});
    void readWideString(QLatin1StringView name, QString& value, ParamAttributes = {});
    void readInteger(QLatin1StringView name, int& value, ParamAttributes = {});
    void readInt64(QLatin1StringView name, qint64& value, ParamAttributes = {});
    void readDouble(QLatin1StringView name, double& value, ParamAttributes = {});
    void readDateTime(QLatin1StringView name, core::DateTime& value, ParamAttributes = {});
    void readBoolean(QLatin1StringView name, bool& value, ParamAttributes = {});
    void readVariant(QLatin1StringView name, core::Variant& value, ParamAttributes = {});
    void readBinary(QLatin1StringView name, std::optional<QByteArray>& value, ParamAttributes = {});
    // A held array is refilled in place (an in-out); an absent one is made when the message
    // carries one; an array absent from the message leaves the value empty.
    template <class A>
    void readArray(QLatin1StringView name, std::optional<A>& value, ParamAttributes = {})
    {
        checkReading();
        if (value) {
            if (!m_serializer.readArray(name, A::staticClass(), &*value))
                value.reset();
            return;
        }
        A fresh;
        if (m_serializer.readArray(name, A::staticClass(), &fresh))
            value = std::move(fresh);
    }

private:
    enum class State { Idle, WritingRequest, WritingReply, Finalized, Reading };

    void checkWriting() const;
    void checkReading() const;
    qsizetype startReading(const QByteArray& bytes, MessageReader::Mode mode = MessageReader::Mode::InPlaceWhenWellFormed);
    void readHeaderAfterVersion(qsizetype length);
    static const QString& noName();

    const ClassRegistry& m_classes;
    BinSerializer m_serializer;
    const ServerExceptionRegistry& m_exceptions;
    State m_state = State::Idle;
    // Made when first asked for, unless set or read: a message that only reads makes none.
    mutable QString m_clientId;
    // Kept after the call is done, so the next call to the same method makes no copies.
    QString m_library;
    QString m_service;
    QString m_method;
    bool m_named = false;
    // The request's header items as they go out (version, client id and names), while they hold.
    QByteArray m_requestHeader;
    TransportChannel* m_channel = nullptr;
    QByteArray m_body;
    bool m_shareReplyBinaries = false;
    // The byte strings left out of m_body, each with where it goes in it.
    std::vector<BinSerializer::SharedBytes> m_shared;
};

} // namespace remoting
