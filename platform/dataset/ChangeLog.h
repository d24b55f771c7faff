#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <vector>

namespace dataset {

using RowId = qint32;

// The codes are part of the table stream format and of the server's per-row reports.
enum class ChangeType : quint8 { Insert = 0, Update = 1, Delete = 2 };
enum class ChangeStatus : quint8 { Pending = 0, Resolved = 1, Failed = 2 };

// One logged change of a row. Values are snapshots of every stored column of the table, in field
// order: oldValues for updates and deletes (the row as it was before its first logged change),
// newValues for inserts and updates (the row as last posted).
struct Change {
    qint64 id = 0;
    ChangeType type = ChangeType::Insert;
    ChangeStatus status = ChangeStatus::Pending;
    QString message;
    RowId row = -1;
    QList<core::Variant> oldValues;
    QList<core::Variant> newValues;
};

// The pending changes of a table's rows, one entry per row, in the order of their first change.
// Later changes of the same row merge into its entry: an inserted row stays an insert, an
// updated row keeps its original values, an inserted row that is deleted leaves no entry.
class ChangeLog {
public:
    bool isEmpty() const { return m_changes.empty(); }
    int count() const { return int(m_changes.size()); }
    const std::vector<Change>& changes() const { return m_changes; }

    const Change* findByRow(RowId row) const;
    const Change* findById(qint64 id) const;

    void logInsert(RowId row, const QList<core::Variant>& newValues);
    void logUpdate(RowId row, const QList<core::Variant>& oldValues, const QList<core::Variant>& newValues);
    void logDelete(RowId row, const QList<core::Variant>& oldValues);

    void setResult(qint64 id, ChangeStatus status, const QString& message);
    void remove(qint64 id);
    void clear();
    // Replaces the content, as read from a stream; ids continue after the highest one.
    void assign(std::vector<Change> changes);

private:
    Change* mutableByRow(RowId row);
    void append(ChangeType type, RowId row, const QList<core::Variant>& oldValues, const QList<core::Variant>& newValues);
    qint64 nextId() { return ++m_lastId; }

    std::vector<Change> m_changes; // ascending ids
    qint64 m_lastId = 0;
};

} // namespace dataset
