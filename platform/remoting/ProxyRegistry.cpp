#include "platform/remoting/ProxyRegistry.h"

#include "platform/remoting/Interface.h"
#include "platform/remoting/RemotingError.h"

#include <QtCore/QUuid>

#include <mutex>

namespace remoting {

ProxyRegistry& ProxyRegistry::instance()
{
    static ProxyRegistry registry;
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
    std::unique_lock lock(m_mutex);
    for (const ProxyClass& p : std::as_const(m_proxies)) {
        if (p.interfaceId == id)
            return;
    }
    m_proxies.append({id, className, factory});
}

void ProxyRegistry::unregisterProxy(const QString& interfaceId)
{
    const QString id = normalizedId(interfaceId);
    std::unique_lock lock(m_mutex);
    m_proxies.removeIf([&id](const ProxyClass& p) { return p.interfaceId == id; });
}

std::optional<ProxyRegistry::ProxyClass> ProxyRegistry::find(const QString& interfaceId) const
{
    const QString id = normalizedId(interfaceId);
    std::shared_lock lock(m_mutex);
    for (const ProxyClass& p : m_proxies) {
        if (p.interfaceId == id)
            return p;
    }
    return std::nullopt;
}

ProxyRegistry::ProxyClass ProxyRegistry::get(const QString& interfaceId) const
{
    if (auto p = find(interfaceId))
        return *p;
    throw RemotingError(QStringLiteral("Unknown proxy interface \"%1\"").arg(interfaceId));
}

} // namespace remoting
