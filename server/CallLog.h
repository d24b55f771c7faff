#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <deque>
#include <mutex>

namespace server {

// The calls the server received past the session gate, in order, for tests: kept only when
// enabled (the control endpoints), as a ring of the latest entries within a bound of entries and
// of bytes, the oldest dropped first. Thread-safe.
class CallLog {
public:
    struct Entry {
        QString library;
        QString service;
        QString method;
        QString clientId;
        QString detail; // what a method notes of its request
    };

    static constexpr int defaultEntries = 10000;
    static constexpr qsizetype defaultBytes = 16 * 1024 * 1024;

    // Off until enabled: nothing is kept.
    void enable(int maxEntries = defaultEntries, qsizetype maxBytes = defaultBytes);
    bool enabled() const;

    void add(Entry entry);
    // Notes what the request being served asked for on the client's latest entry.
    void addDetail(const QString& clientId, const QString& detail);
    QList<Entry> entries() const;
    void clear();
    // One line per call: library, service, method, client id and detail separated by tabs, "\n"
    // after each.
    QByteArray text() const;

private:
    static qsizetype sizeOf(const Entry& entry);
    // Under the lock.
    void trim();

    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
    int m_maxEntries = 0;
    qsizetype m_maxBytes = 0;
    qsizetype m_bytes = 0;
};

} // namespace server
