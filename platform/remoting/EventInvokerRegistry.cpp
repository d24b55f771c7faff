#include "platform/remoting/EventInvokerRegistry.h"

#include <mutex>

namespace remoting {

EventInvokerRegistry& EventInvokerRegistry::instance()
{
    static EventInvokerRegistry registry;
    return registry;
}

void EventInvokerRegistry::registerInvoker(const QString& sinkName, const QString& className, Factory factory)
{
    std::unique_lock lock(m_mutex);
    m_invokers.append({sinkName, className, factory});
}

void EventInvokerRegistry::unregisterInvoker(const QString& sinkName)
{
    std::unique_lock lock(m_mutex);
    for (qsizetype i = 0; i < m_invokers.size(); ++i) {
        if (m_invokers[i].sinkName == sinkName) {
            m_invokers.removeAt(i);
            return;
        }
    }
}

std::optional<EventInvokerRegistry::InvokerClass> EventInvokerRegistry::find(const QString& sinkName) const
{
    std::shared_lock lock(m_mutex);
    for (const InvokerClass& i : m_invokers) {
        if (i.sinkName == sinkName)
            return i;
    }
    return std::nullopt;
}

} // namespace remoting
