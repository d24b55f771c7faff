#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <mutex>

namespace server {

// The calls the server received, in order, for tests. Thread-safe.
class CallLog {
public:
    struct Entry {
        QString library;
        QString service;
        QString method;
        QString clientId;
        QString detail; // what a method notes of its request
    };

    void add(Entry entry);
    // Notes what the request being served asked for on the client's latest entry.
    void addDetail(const QString& clientId, const QString& detail);
    QList<Entry> entries() const;
    void clear();
    // One line per call: library, service, method, client id and detail separated by tabs, "\n"
    // after each.
    QByteArray text() const;

private:
    mutable std::mutex m_mutex;
    QList<Entry> m_entries;
};

} // namespace server
