#include "platform/remoting/EventWriterRegistry.h"

#include "platform/remoting/ProxyRegistry.h"

#include <mutex>

namespace remoting {

EventWriterRegistry& EventWriterRegistry::instance()
{
    static EventWriterRegistry registry;
    return registry;
}

void EventWriterRegistry::registerWriter(const QString& interfaceId, const QString& className, Factory factory)
{
    std::unique_lock lock(m_mutex);
    m_writers.append({ProxyRegistry::normalizedId(interfaceId), className, factory});
}

void EventWriterRegistry::unregisterWriter(const QString& interfaceId)
{
    const QString id = ProxyRegistry::normalizedId(interfaceId);
    std::unique_lock lock(m_mutex);
    for (qsizetype i = 0; i < m_writers.size(); ++i) {
        if (m_writers[i].interfaceId == id) {
            m_writers.removeAt(i);
            return;
        }
    }
}

std::optional<EventWriterRegistry::WriterClass> EventWriterRegistry::find(const QString& interfaceId) const
{
    const QString id = ProxyRegistry::normalizedId(interfaceId);
    std::shared_lock lock(m_mutex);
    for (const WriterClass& w : m_writers) {
        if (w.interfaceId == id)
            return w;
    }
    return std::nullopt;
}

} // namespace remoting
