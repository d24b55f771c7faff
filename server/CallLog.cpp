#include "server/CallLog.h"

namespace server {

void CallLog::add(Entry entry)
{
    std::lock_guard lock(m_mutex);
    m_entries.append(std::move(entry));
}

void CallLog::addDetail(const QString& clientId, const QString& detail)
{
    std::lock_guard lock(m_mutex);
    for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e) {
        if (e->clientId == clientId) {
            e->detail = detail;
            return;
        }
    }
}

QList<CallLog::Entry> CallLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

void CallLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

QByteArray CallLog::text() const
{
    std::lock_guard lock(m_mutex);
    QByteArray out;
    for (const Entry& e : m_entries)
        out += (e.library + u'\t' + e.service + u'\t' + e.method + u'\t' + e.clientId + u'\t' + e.detail + u'\n').toUtf8();
    return out;
}

} // namespace server
