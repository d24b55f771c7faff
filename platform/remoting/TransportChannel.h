#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace remoting {

class BinMessage;

// Carries a message's request to the server and its reply back, blocking the calling thread.
// Each thread uses a channel of its own.
class TransportChannel {
public:
    virtual ~TransportChannel();

    virtual QString name() const = 0;
    // Where requests go (empty for an in-process channel).
    const QString& targetUrl() const { return m_targetUrl; }
    void setTargetUrl(const QString& url) { m_targetUrl = url; }

    // Sends the message's finalised request, waits, and puts the reply into the message; a reply
    // that carries a server exception raises it (see BinMessage::readReply).
    virtual void dispatch(BinMessage& message);

protected:
    // The transport: request bytes out, reply bytes back. Failures are exceptions.
    virtual QByteArray transmit(const QByteArray& request) = 0;

private:
    QString m_targetUrl;
};

} // namespace remoting
