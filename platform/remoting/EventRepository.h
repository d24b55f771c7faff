#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QUuid;

namespace remoting {

// Where a server's event writers put the events they publish, for delivery to the sessions.
class EventRepository {
public:
    virtual ~EventRepository() = default;

    // sessionList: the writer's session list joined with ",".
    virtual void storeEvent(const QUuid& senderSessionId, const QByteArray& eventMessage, bool excludeSender,
                            bool excludeSessionList, const QString& sessionList) = 0;
};

} // namespace remoting
