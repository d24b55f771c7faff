/*
 * Records calls in a queue under one mutex, new entries at the back, while trim() drops old ones
 * from the front until both bounds hold. m_bytes is the running sum of sizeOf() over the queue, so
 * whatever adds, changes or removes an entry must adjust it too.
 */
#include "server/CallLog.h"

namespace server {

void CallLog::enable(int maxEntries, qsizetype maxBytes)
{
    std::lock_guard lock(m_mutex);
    m_maxEntries = maxEntries;
    m_maxBytes = maxBytes;
    // Lower bounds take effect at once; enable(0) empties the log and turns it off.
    trim();
}

bool CallLog::enabled() const
{
    std::lock_guard lock(m_mutex);
    return m_maxEntries > 0;
}

qsizetype CallLog::sizeOf(const Entry& entry)
{
    return (entry.library.size() + entry.service.size() + entry.method.size() + entry.clientId.size() + entry.detail.size())
         * qsizetype(sizeof(QChar));
}

void CallLog::trim()
{
    // An entry larger than m_maxBytes by itself is dropped as well, even the newest.
    while (!m_entries.empty() && (qsizetype(m_entries.size()) > m_maxEntries || m_bytes > m_maxBytes)) {
        m_bytes -= sizeOf(m_entries.front());
        m_entries.pop_front();
    }
}

void CallLog::add(Entry entry)
{
    std::lock_guard lock(m_mutex);
    if (m_maxEntries <= 0)
        return;
    // Measured before the move below, which may leave the entry's strings empty.
    m_bytes += sizeOf(entry);
    m_entries.push_back(std::move(entry));
    trim();
}

void CallLog::addDetail(const QString& clientId, const QString& detail)
{
    std::lock_guard lock(m_mutex);
    for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e) {
        if (e->clientId == clientId) {
            // Only the difference counts: a detail of 10 characters replaced by one of 25 adds 30
            // bytes.
            m_bytes += (detail.size() - e->detail.size()) * qsizetype(sizeof(QChar));
            e->detail = detail;
            // This may drop the very entry e points to, so the loop is left right after it.
            trim();
            return;
        }
    }
}

QList<CallLog::Entry> CallLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return QList<Entry>(m_entries.cbegin(), m_entries.cend());
}

void CallLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_bytes = 0;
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
