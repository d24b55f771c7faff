#include "platform/remoting/ProxyRegistry.h"

#include "platform/remoting/Interface.h"
#include "platform/remoting/RemotingError.h"

#include <QtCore/QUuid>

namespace remoting {

ProxyRegistry::ProxyRegistry()
    : m_own(std::make_unique<core::Registry<ProxyClass>>(core::registryOptions<ProxyClass>)), m_proxies(*m_own)
{
}

ProxyRegistry::ProxyRegistry(core::Registry<ProxyClass>& proxies) : m_proxies(proxies)
{
}

ProxyRegistry& ProxyRegistry::instance()
{
    static ProxyRegistry registry(core::Registry<ProxyClass>::global());
    return registry;
}

QString ProxyRegistry::normalizedId(const QString& interfaceId)
{
    const QUuid id = QUuid::fromString(interfaceId);
    return id.isNull() ? interfaceId : id.toString(QUuid::WithBraces).toUpper();
}

void ProxyRegistry::registerProxy(const QString& interfaceId, const QString& className, Factory factory)
{
    const QString id = normalizedId(interfaceId);
    m_proxies.insert(id, {id, className, factory});
}

void ProxyRegistry::unregisterProxy(const QString& interfaceId)
{
    m_proxies.remove(normalizedId(interfaceId));
}

std::optional<ProxyRegistry::ProxyClass> ProxyRegistry::find(const QString& interfaceId) const
{
    return m_proxies.find(normalizedId(interfaceId));
}

ProxyRegistry::ProxyClass ProxyRegistry::get(const QString& interfaceId) const
{
    if (auto p = find(interfaceId))
        return *p;
    throw RemotingError(QStringLiteral("Unknown proxy interface \"%1\"").arg(interfaceId));
}

} // namespace remoting
