#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace remoting {

class BinMessage;
class Interface;
class TransportChannel;

// Proxy classes by the identifier of their service interface, "{...}" with upper-case digits (an
// identifier in another letter case is found too), kept in a core::Registry. The first
// registration of an identifier wins. Registered at start-up; lookups may run on any thread.
class ProxyRegistry {
public:
    using Factory = std::shared_ptr<Interface> (*)(std::shared_ptr<BinMessage> message, std::shared_ptr<TransportChannel> channel);
    struct ProxyClass {
        QString interfaceId;
        QString className;
        Factory factory = nullptr;
    };

    // Over proxies of its own.
    ProxyRegistry();
    explicit ProxyRegistry(core::Registry<ProxyClass>& proxies);
    ProxyRegistry(const ProxyRegistry&) = delete;
    ProxyRegistry& operator=(const ProxyRegistry&) = delete;

    // Over the process's proxies.
    static ProxyRegistry& instance();

    void registerProxy(const QString& interfaceId, const QString& className, Factory factory);
    // Removing an identifier that is not registered does nothing.
    void unregisterProxy(const QString& interfaceId);

    // The empty answer: nullopt for an identifier never registered.
    std::optional<ProxyClass> find(const QString& interfaceId) const;
    // RemotingError "Unknown proxy interface "<id>"" for an identifier never registered.
    ProxyClass get(const QString& interfaceId) const;

    // A new proxy of the interface I on the message and channel; null when I is not registered.
    template <class I>
    std::shared_ptr<I> create(std::shared_ptr<BinMessage> message, std::shared_ptr<TransportChannel> channel) const
    {
        const auto entry = find(QString(I::InterfaceId));
        if (!entry)
            return nullptr;
        return std::dynamic_pointer_cast<I>(entry->factory(std::move(message), std::move(channel)));
    }

    // The identifier's text form: braces and upper-case digits; text that is no identifier stays.
    static QString normalizedId(const QString& interfaceId);

private:
    std::unique_ptr<core::Registry<ProxyClass>> m_own;
    core::Registry<ProxyClass>& m_proxies;
};

} // namespace remoting

template <>
inline constexpr core::RegistryOptions core::registryOptions<remoting::ProxyRegistry::ProxyClass>{Qt::CaseSensitive, core::Duplicates::Ignore};
