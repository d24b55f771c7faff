#include "server/Faults.h"

namespace server {

int Faults::refusedLoginCode() const
{
    std::lock_guard lock(m_mutex);
    return m_refusedLoginCode;
}

void Faults::setRefusedLoginCode(int code)
{
    std::lock_guard lock(m_mutex);
    m_refusedLoginCode = code;
}

QString Faults::version() const
{
    std::lock_guard lock(m_mutex);
    return m_version;
}

void Faults::setVersion(const QString& version)
{
    std::lock_guard lock(m_mutex);
    m_version = version;
}

void Faults::setDropBeforeReply(int count)
{
    std::lock_guard lock(m_mutex);
    m_dropBefore = count;
}

void Faults::setDropAfterFirstByte(int count)
{
    std::lock_guard lock(m_mutex);
    m_dropAfter = count;
}

bool Faults::take(int& count)
{
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

bool Faults::takeDropBeforeReply()
{
    std::lock_guard lock(m_mutex);
    return take(m_dropBefore);
}

bool Faults::takeDropAfterFirstByte()
{
    std::lock_guard lock(m_mutex);
    return take(m_dropAfter);
}

bool Faults::unreachable() const
{
    std::lock_guard lock(m_mutex);
    return m_unreachable;
}

void Faults::setUnreachable(bool on)
{
    std::lock_guard lock(m_mutex);
    m_unreachable = on;
}

bool Faults::databaseDown() const
{
    std::lock_guard lock(m_mutex);
    return m_databaseDown;
}

void Faults::setDatabaseDown(bool on)
{
    std::lock_guard lock(m_mutex);
    m_databaseDown = on;
}

bool Faults::down() const
{
    std::lock_guard lock(m_mutex);
    return m_down;
}

void Faults::setDown(bool on)
{
    std::lock_guard lock(m_mutex);
    m_down = on;
}

void Faults::reset()
{
    std::lock_guard lock(m_mutex);
    m_refusedLoginCode = 0;
    m_version.clear();
    m_dropBefore = 0;
    m_dropAfter = 0;
    m_unreachable = false;
    m_databaseDown = false;
    m_down = false;
}

} // namespace server
