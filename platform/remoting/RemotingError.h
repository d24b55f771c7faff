#pragma once

#include "platform/core/Exception.h"

#include <utility>

namespace remoting {

// A failure of the remote-object layer: bad array index, registry clash, unknown service or
// method, a call on an object that lacks the interface asked for.
class RemotingError : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("RemotingError"); }
};

// A message that does not follow the wire format: truncated or corrupt bytes, a value of another
// kind than the one read, an unknown class name, a count beyond the bytes left, nesting too deep.
class MessageError : public RemotingError {
public:
    using RemotingError::RemotingError;
    QString className() const override { return QStringLiteral("MessageError"); }
};

// A method that the server end does not serve: what the contract's skeletons answer for every
// method that a server leaves alone.
class NotImplementedError : public RemotingError {
public:
    using RemotingError::RemotingError;
    NotImplementedError(const QString& service, const QString& method)
        : RemotingError(QStringLiteral("Method \"%1\" of service \"%2\" is not implemented").arg(method, service))
    {
    }
    QString className() const override { return QStringLiteral("NotImplementedError"); }
};

// The transport could not carry a request or its reply: no connection, a connection lost, a time-out,
// a certificate refused. The message is exactly the transport's text for the failure (one of
// HttpChannel::connectionFailureTexts()), so that handlers can tell these failures from every
// other by their text alone; what the transport said beyond it is in detail().
class ConnectionError : public RemotingError {
public:
    ConnectionError(int code, const QString& text, QString detail = QString(), bool noConnection = false)
        : RemotingError(text), m_code(code), m_detail(std::move(detail)), m_noConnection(noConnection)
    {
    }
    QString className() const override { return QStringLiteral("ConnectionError"); }
    int code() const { return m_code; }
    const QString& detail() const { return m_detail; }
    // No connection was made (no address, refused): the request never left.
    bool noConnection() const { return m_noConnection; }

private:
    int m_code;
    QString m_detail;
    bool m_noConnection;
};

} // namespace remoting
