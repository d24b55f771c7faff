#pragma once

#include "server/Session.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace server {

// The open sessions by client id. A session not used for the timeout is gone: each call sweeps the
// expired ones out, at most once a second, and gives their memory back. Thread-safe.
class Sessions {
public:
    explicit Sessions(std::chrono::seconds timeout);

    std::chrono::seconds timeout() const { return m_timeout; }
    // Opens the client's session, or replaces the one of the same login (kind and login id); false,
    // leaving it as it was, when the id's live session is another login's.
    bool open(Session session);
    // The client's session, its time of last use renewed; none when unknown or expired.
    std::optional<Session> touch(const QString& clientId);
    // Ends the client's session; false when it had none.
    bool close(const QString& clientId);
    // Keeps a selection of the client's session under its token, dropping the oldest past
    // keptSelections; false when the session is unknown.
    bool keepSelection(const QString& clientId, const QString& token, QSet<QString> keys);
    static constexpr int keptSelections = 4;
    // Keeps a file made for the client's session under its token, dropping the oldest past
    // keptFiles; false when the session is unknown.
    bool keepFile(const QString& clientId, const QString& token, std::shared_ptr<const SessionFile> file);
    // The session no longer holds the file of that token.
    void dropFile(const QString& clientId, const QString& token);
    static constexpr int keptFiles = 4;
    void closeAll();
    int count() const;

private:
    // Under the lock.
    void sweep(std::chrono::steady_clock::time_point now);

    const std::chrono::seconds m_timeout;
    std::chrono::steady_clock::time_point m_lastSweep;
    mutable std::mutex m_mutex;
    QHash<QString, Session> m_sessions; // client id in upper case
};

} // namespace server
