#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <shared_mutex>

namespace remoting {

class BinMessage;
class EventRepository;
class ROEventWriter;

// Event writer classes by the identifier of their sink interface. Entries are added without any
// check; a lookup finds the first. Registered at start-up; lookups may run on any thread.
class EventWriterRegistry {
public:
    using Factory = std::unique_ptr<ROEventWriter> (*)(std::shared_ptr<BinMessage> message, EventRepository& repository);
    struct WriterClass {
        QString interfaceId;
        QString className;
        Factory factory = nullptr;
    };

    EventWriterRegistry() = default;
    EventWriterRegistry(const EventWriterRegistry&) = delete;
    EventWriterRegistry& operator=(const EventWriterRegistry&) = delete;

    static EventWriterRegistry& instance();

    void registerWriter(const QString& interfaceId, const QString& className, Factory factory);
    // Removes the first entry of the identifier; nothing when there is none.
    void unregisterWriter(const QString& interfaceId);
    std::optional<WriterClass> find(const QString& interfaceId) const;

private:
    mutable std::shared_mutex m_mutex;
    QList<WriterClass> m_writers;
};

} // namespace remoting
