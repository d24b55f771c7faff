#pragma once

#include <QtCore/QString>

#include <memory>

namespace remoting {
class BinMessage;
class TDataAbstractService_Proxy;
class TransportChannel;
} // namespace remoting

// A service of the server as a data module reaches it: its name and the channel and message its
// requests travel on (the client data module's main channel and shared message). The channel is
// bound again when the main channel changes.
class RemoteService {
public:
    RemoteService(QString serviceName, std::shared_ptr<remoting::BinMessage> message,
                  std::shared_ptr<remoting::TransportChannel> channel);

    const QString& serviceName() const { return m_serviceName; }
    const std::shared_ptr<remoting::BinMessage>& message() const { return m_message; }
    const std::shared_ptr<remoting::TransportChannel>& channel() const { return m_channel; }
    void setChannel(std::shared_ptr<remoting::TransportChannel> channel);

    // A proxy of the service's table operations, sent under the service's name.
    std::unique_ptr<remoting::TDataAbstractService_Proxy> dataService() const;

private:
    QString m_serviceName;
    std::shared_ptr<remoting::BinMessage> m_message;
    std::shared_ptr<remoting::TransportChannel> m_channel;
};
