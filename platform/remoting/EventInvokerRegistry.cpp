#include "platform/remoting/EventInvokerRegistry.h"

namespace remoting {

EventInvokerRegistry::EventInvokerRegistry()
    : m_own(std::make_unique<core::Registry<InvokerClass>>(core::registryOptions<InvokerClass>)), m_invokers(*m_own)
{
}

EventInvokerRegistry::EventInvokerRegistry(core::Registry<InvokerClass>& entries) : m_invokers(entries)
{
}

EventInvokerRegistry& EventInvokerRegistry::instance()
{
    static EventInvokerRegistry registry(core::Registry<InvokerClass>::global());
    return registry;
}

void EventInvokerRegistry::registerInvoker(const QString& sinkName, const QString& className, Factory factory)
{
    m_invokers.insert(sinkName, {sinkName, className, factory});
}

void EventInvokerRegistry::unregisterInvoker(const QString& sinkName)
{
    m_invokers.remove(sinkName);
}

std::optional<EventInvokerRegistry::InvokerClass> EventInvokerRegistry::find(const QString& sinkName) const
{
    return m_invokers.find(sinkName);
}

} // namespace remoting
