/*
 * Holds the name, message and channel of one server service and builds a proxy from them on
 * request.
 */
#include "data/RemoteService.h"

#include "platform/remoting/TDataAbstractService_Proxy.h"

#include <utility>

RemoteService::RemoteService(QString serviceName, std::shared_ptr<remoting::BinMessage> message,
                             std::shared_ptr<remoting::TransportChannel> channel)
    : m_serviceName(std::move(serviceName)), m_message(std::move(message)), m_channel(std::move(channel))
{
}

void RemoteService::setChannel(std::shared_ptr<remoting::TransportChannel> channel)
{
    m_channel = std::move(channel);
}

std::unique_ptr<remoting::TDataAbstractService_Proxy> RemoteService::dataService() const
{
    // A new proxy is made on each call from the channel held now; setChannel therefore affects
    // only proxies made after it.
    return std::make_unique<remoting::TDataAbstractService_Proxy>(m_message, m_channel, QLatin1StringView("DataAbstractService"),
                                                                  m_serviceName);
}
