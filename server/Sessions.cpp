/*
 * Keeps the sessions in one hash behind one mutex, keyed by the client id in upper case, so ids
 * that differ only in case reach the same session. open and touch first let sweep erase expired
 * entries, then check the entry's age themselves, because a sweep may be skipped. touch hands out
 * a copy, so a change to the kept session goes through the methods that take the client id.
 * Selections and files hang on their session and leave the hash with it.
 */
#include "server/Sessions.h"

#include <QtCore/QFile>

#include <malloc.h>

namespace server {

// Shared pointers hold the object, so a token dropped from a session removes the file from disk
// only once no other holder is left.
SessionFile::~SessionFile()
{
    QFile::remove(m_path);
}

Sessions::Sessions(std::chrono::seconds timeout) : m_timeout(timeout), m_lastSweep(std::chrono::steady_clock::now())
{
}

void Sessions::sweep(std::chrono::steady_clock::time_point now)
{
    // Expired entries can remain in the hash until a later call gets past this line.
    if (now - m_lastSweep < std::chrono::seconds(1))
        return;
    m_lastSweep = now;
    const qsizetype before = m_sessions.size();
    m_sessions.removeIf([&](const auto& entry) { return now - entry.value().lastUse > m_timeout; });
    if (m_sessions.size() == before)
        return;
    if (m_sessions.isEmpty())
        m_sessions = {};
    else
        m_sessions.squeeze();
    // The freed sessions' memory goes back to the system, not only to the heap.
    malloc_trim(0);
}

bool Sessions::open(Session session)
{
    session.lastUse = std::chrono::steady_clock::now();
    const QString key = session.clientId.toUpper();
    std::lock_guard lock(m_mutex);
    sweep(session.lastUse);
    const auto it = m_sessions.constFind(key);
    // Only a session still within the timeout refuses another login; an expired one is replaced.
    if (it != m_sessions.cend() && session.lastUse - it->lastUse <= m_timeout
        && (it->kind != session.kind || it->loginId != session.loginId))
        return false;
    m_sessions.insert(key, std::move(session));
    return true;
}

std::optional<Session> Sessions::touch(const QString& clientId)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    sweep(now);
    const auto it = m_sessions.find(clientId.toUpper());
    if (it == m_sessions.end())
        return std::nullopt;
    // An entry that sweep left behind must not be revived by the renewal below.
    if (now - it->lastUse > m_timeout) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    it->lastUse = now;
    return *it;
}

bool Sessions::close(const QString& clientId)
{
    std::lock_guard lock(m_mutex);
    return m_sessions.remove(clientId.toUpper()) > 0;
}

bool Sessions::keepSelection(const QString& clientId, const QString& token, QSet<QString> keys)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(clientId.toUpper());
    if (it == m_sessions.end())
        return false;
    // Room is made before the append: with four kept, the first goes and the new one becomes the
    // last.
    while (it->selections.size() >= keptSelections)
        it->selections.removeFirst();
    it->selections.append({token, std::move(keys)});
    return true;
}

bool Sessions::keepFile(const QString& clientId, const QString& token, std::shared_ptr<const SessionFile> file)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(clientId.toUpper());
    if (it == m_sessions.end())
        return false;
    while (it->files.size() >= keptFiles)
        it->files.removeFirst();
    it->files.append({token, std::move(file)});
    return true;
}

void Sessions::dropFile(const QString& clientId, const QString& token)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(clientId.toUpper());
    if (it != m_sessions.end())
        it->files.removeIf([&token](const auto& f) { return f.first == token; });
}

void Sessions::closeAll()
{
    std::lock_guard lock(m_mutex);
    m_sessions.clear();
}

int Sessions::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_sessions.size());
}

} // namespace server
