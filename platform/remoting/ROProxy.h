#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace remoting {

class BinMessage;
class TransportChannel;

// The base of every service proxy: the message and channel that the caller made and shares with
// it, and the service name that requests carry (the override, else the class's own name). A proxy
// keeps nothing between calls and is used by one thread.
class ROProxy {
public:
    // ownServiceName is a literal (it is kept as a view).
    ROProxy(std::shared_ptr<BinMessage> message, std::shared_ptr<TransportChannel> channel, QLatin1StringView ownServiceName,
            QString serviceNameOverride = QString());
    ROProxy(const ROProxy&) = delete;
    ROProxy& operator=(const ROProxy&) = delete;
    virtual ~ROProxy();

    QString serviceName() const;
    const std::shared_ptr<BinMessage>& message() const { return m_message; }
    const std::shared_ptr<TransportChannel>& channel() const { return m_channel; }

protected:
    // One request, from the message's initialisation to its release. The owner clears the outs
    // first, then writes the parameters, dispatch()es, reads "Result" and the outs and finish()es.
    // Leaving the scope, on success or failure, drops the per-call attributes and releases the
    // message's body. No retry and no catch.
    class Call {
    public:
        Call(ROProxy& proxy, QLatin1StringView library, QLatin1StringView method);
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        ~Call();

        BinMessage& message() { return m_message; }
        // Finalises the request and sends it; waits for the reply.
        void dispatch();
        // After the last read: nothing may remain in the reply.
        void finish();

        // For a method with no outs: dispatch(), read "Result" (when there is one) and finish().
        void complete();
        QString completeUtf8String();
        int completeInteger();
        std::optional<QByteArray> completeBinary();

    private:
        BinMessage& m_message;
        TransportChannel& m_channel;
    };

private:
    std::shared_ptr<BinMessage> m_message;
    std::shared_ptr<TransportChannel> m_channel;
    QLatin1StringView m_ownServiceName;
    QString m_serviceNameOverride;
};

} // namespace remoting
