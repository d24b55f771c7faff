#pragma once

#include <QtCore/QLatin1StringView>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QUuid;

namespace remoting {

class BinMessage;
class EventRepository;

// The base of an event sink's writer: builds an event message on its message and hands it to
// the event repository, with the writer's delivery settings.
class ROEventWriter {
public:
    ROEventWriter(std::shared_ptr<BinMessage> message, EventRepository& repository);
    ROEventWriter(const ROEventWriter&) = delete;
    ROEventWriter& operator=(const ROEventWriter&) = delete;
    virtual ~ROEventWriter();

    bool excludeSender() const { return m_excludeSender; }
    void setExcludeSender(bool exclude) { m_excludeSender = exclude; }
    bool excludeSessionList() const { return m_excludeSessionList; }
    void setExcludeSessionList(bool exclude) { m_excludeSessionList = exclude; }
    const QStringList& sessionList() const { return m_sessionList; }
    void setSessionList(const QStringList& sessions) { m_sessionList = sessions; }

protected:
    // An event message (library, sink name, event name, the parameters written by
    // writeParameters) goes to the repository; a failure stores nothing.
    void publish(const QUuid& senderSessionId, QLatin1StringView library, QLatin1StringView sink, QLatin1StringView event,
                 const std::function<void(BinMessage&)>& writeParameters);

private:
    std::shared_ptr<BinMessage> m_message;
    EventRepository& m_repository;
    bool m_excludeSender = false;
    bool m_excludeSessionList = false;
    QStringList m_sessionList;
};

} // namespace remoting
