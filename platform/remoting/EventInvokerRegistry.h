#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <shared_mutex>

namespace remoting {

class ROEventInvoker;

// Event invoker classes by the name of their sink. Entries are added without any check; a lookup
// finds the first. Registered at start-up; lookups may run on any thread.
class EventInvokerRegistry {
public:
    using Factory = std::unique_ptr<ROEventInvoker> (*)();
    struct InvokerClass {
        QString sinkName;
        QString className;
        Factory factory = nullptr;
    };

    EventInvokerRegistry() = default;
    EventInvokerRegistry(const EventInvokerRegistry&) = delete;
    EventInvokerRegistry& operator=(const EventInvokerRegistry&) = delete;

    static EventInvokerRegistry& instance();

    void registerInvoker(const QString& sinkName, const QString& className, Factory factory);
    // Removes the first entry of the name; nothing when there is none.
    void unregisterInvoker(const QString& sinkName);
    std::optional<InvokerClass> find(const QString& sinkName) const;

private:
    mutable std::shared_mutex m_mutex;
    QList<InvokerClass> m_invokers;
};

} // namespace remoting
