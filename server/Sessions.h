#pragma once

#include "server/Session.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace server {

// The open sessions by client id. A session not used for the timeout is gone. Thread-safe.
class Sessions {
public:
    explicit Sessions(std::chrono::seconds timeout);

    std::chrono::seconds timeout() const { return m_timeout; }
    // Opens or replaces the client's session.
    void open(Session session);
    // The client's session, its time of last use renewed; none when unknown or expired.
    std::optional<Session> touch(const QString& clientId);
    // Ends the client's session; false when it had none.
    bool close(const QString& clientId);
    void closeAll();
    int count() const;

private:
    const std::chrono::seconds m_timeout;
    mutable std::mutex m_mutex;
    QHash<QString, Session> m_sessions; // client id in upper case
};

} // namespace server
