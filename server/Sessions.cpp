#include "server/Sessions.h"

namespace server {

Sessions::Sessions(std::chrono::seconds timeout) : m_timeout(timeout)
{
}

void Sessions::open(Session session)
{
    session.lastUse = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    m_sessions.insert(session.clientId.toUpper(), std::move(session));
}

std::optional<Session> Sessions::touch(const QString& clientId)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    const auto it = m_sessions.find(clientId.toUpper());
    if (it == m_sessions.end())
        return std::nullopt;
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
