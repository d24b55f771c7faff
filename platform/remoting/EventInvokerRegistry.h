#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace remoting {

class ROEventInvoker;

// Event invoker classes by the name of their sink, kept in a core::Registry. Entries are added
// without any check; a lookup finds the first. Registered at start-up; lookups may run on any
// thread.
class EventInvokerRegistry {
public:
    using Factory = std::unique_ptr<ROEventInvoker> (*)();
    struct InvokerClass {
        QString sinkName;
        QString className;
        Factory factory = nullptr;
    };

    // Over entries of its own.
    EventInvokerRegistry();
    explicit EventInvokerRegistry(core::Registry<InvokerClass>& entries);
    EventInvokerRegistry(const EventInvokerRegistry&) = delete;
    EventInvokerRegistry& operator=(const EventInvokerRegistry&) = delete;

    // Over the process's entries.
    static EventInvokerRegistry& instance();

    void registerInvoker(const QString& sinkName, const QString& className, Factory factory);
    // Removes the first entry of the name; nothing when there is none.
    void unregisterInvoker(const QString& sinkName);
    std::optional<InvokerClass> find(const QString& sinkName) const;

private:
    std::unique_ptr<core::Registry<InvokerClass>> m_own;
    core::Registry<InvokerClass>& m_invokers;
};

} // namespace remoting

template <>
inline constexpr core::RegistryOptions core::registryOptions<remoting::EventInvokerRegistry::InvokerClass>{Qt::CaseSensitive, core::Duplicates::Queue};
