#include "platform/remoting/ROProxy.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/TransportChannel.h"

#include <utility>

namespace remoting {

ROProxy::ROProxy(std::shared_ptr<BinMessage> message, std::shared_ptr<TransportChannel> channel, QLatin1StringView ownServiceName,
                 QString serviceNameOverride)
    : m_message(std::move(message))
    , m_channel(std::move(channel))
    , m_ownServiceName(ownServiceName)
    , m_serviceNameOverride(std::move(serviceNameOverride))
{
    Q_ASSERT(m_message && m_channel);
}

ROProxy::~ROProxy() = default;

QString ROProxy::serviceName() const
{
    return m_serviceNameOverride.isEmpty() ? QString(m_ownServiceName) : m_serviceNameOverride;
}

ROProxy::Call::Call(ROProxy& proxy, QLatin1StringView library, QLatin1StringView method)
    : m_message(*proxy.m_message), m_channel(*proxy.m_channel)
{
    if (proxy.m_serviceNameOverride.isEmpty())
        m_message.initializeRequest(library, proxy.m_ownServiceName, method, &m_channel);
    else
        m_message.initializeRequest(library, proxy.m_serviceNameOverride, method, &m_channel);
}

ROProxy::Call::~Call()
{
    m_message.unsetAttributes();
    m_message.releaseBody();
}

void ROProxy::Call::dispatch()
{
    m_message.finalizeMessage();
    m_channel.dispatch(m_message);
}

void ROProxy::Call::finish()
{
    m_message.finishReading();
}

void ROProxy::Call::complete()
{
    dispatch();
    finish();
}

QString ROProxy::Call::completeUtf8String()
{
    dispatch();
    QString result;
    m_message.readUtf8String(QLatin1StringView("Result"), result);
    finish();
    return result;
}

int ROProxy::Call::completeInteger()
{
    dispatch();
    int result = 0;
    m_message.readInteger(QLatin1StringView("Result"), result);
    finish();
    return result;
}

std::optional<QByteArray> ROProxy::Call::completeBinary()
{
    dispatch();
    std::optional<QByteArray> result;
    m_message.readBinary(QLatin1StringView("Result"), result);
    finish();
    return result;
}

} // namespace remoting
