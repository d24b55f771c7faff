#pragma once

#include "platform/remoting/TransportChannel.h"

#include <functional>

namespace remoting {

// An in-process channel: hands each request to a server-side function (usually
// ServiceDispatcher::dispatch) and returns its reply. Keeps the last request and reply bytes.
class LoopbackChannel final : public TransportChannel {
public:
    using Server = std::function<QByteArray(const QByteArray& request)>;

    explicit LoopbackChannel(Server server);

    QString name() const override { return QStringLiteral("Loopback"); }
    const QByteArray& lastRequest() const { return m_lastRequest; }
    const QByteArray& lastReply() const { return m_lastReply; }

protected:
    QByteArray transmit(const QByteArray& request) override;

private:
    Server m_server;
    QByteArray m_lastRequest;
    QByteArray m_lastReply;
};

} // namespace remoting
