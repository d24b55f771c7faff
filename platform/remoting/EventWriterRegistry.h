#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace remoting {

class BinMessage;
class EventRepository;
class ROEventWriter;

// Event writer classes by the identifier of their sink interface, kept in a core::Registry.
// Entries are added without any check; a lookup finds the first. Registered at start-up; lookups
// may run on any thread.
class EventWriterRegistry {
public:
    using Factory = std::unique_ptr<ROEventWriter> (*)(std::shared_ptr<BinMessage> message, EventRepository& repository);
    struct WriterClass {
        QString interfaceId;
        QString className;
        Factory factory = nullptr;
    };

    // Over entries of its own.
    EventWriterRegistry();
    explicit EventWriterRegistry(core::Registry<WriterClass>& entries);
    EventWriterRegistry(const EventWriterRegistry&) = delete;
    EventWriterRegistry& operator=(const EventWriterRegistry&) = delete;

    // Over the process's entries.
    static EventWriterRegistry& instance();

    void registerWriter(const QString& interfaceId, const QString& className, Factory factory);
    // Removes the first entry of the identifier; nothing when there is none.
    void unregisterWriter(const QString& interfaceId);
    std::optional<WriterClass> find(const QString& interfaceId) const;

private:
    std::unique_ptr<core::Registry<WriterClass>> m_own;
    core::Registry<WriterClass>& m_writers;
};

} // namespace remoting

template <>
inline constexpr core::RegistryOptions core::registryOptions<remoting::EventWriterRegistry::WriterClass>{Qt::CaseSensitive, core::Duplicates::Queue};
