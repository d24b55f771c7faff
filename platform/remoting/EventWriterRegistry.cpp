#include "platform/remoting/EventWriterRegistry.h"

#include "platform/remoting/ProxyRegistry.h"

namespace remoting {

EventWriterRegistry::EventWriterRegistry()
    : m_own(std::make_unique<core::Registry<WriterClass>>(core::registryOptions<WriterClass>)), m_writers(*m_own)
{
}

EventWriterRegistry::EventWriterRegistry(core::Registry<WriterClass>& entries) : m_writers(entries)
{
}

EventWriterRegistry& EventWriterRegistry::instance()
{
    static EventWriterRegistry registry(core::Registry<WriterClass>::global());
    return registry;
}

void EventWriterRegistry::registerWriter(const QString& interfaceId, const QString& className, Factory factory)
{
    const QString id = ProxyRegistry::normalizedId(interfaceId);
    m_writers.insert(id, {id, className, factory});
}

void EventWriterRegistry::unregisterWriter(const QString& interfaceId)
{
    m_writers.remove(ProxyRegistry::normalizedId(interfaceId));
}

std::optional<EventWriterRegistry::WriterClass> EventWriterRegistry::find(const QString& interfaceId) const
{
    return m_writers.find(ProxyRegistry::normalizedId(interfaceId));
}

} // namespace remoting
