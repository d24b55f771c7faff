/*
 * Records row changes for later processing, folding repeated edits of a row into the change
 * already logged. m_changes must stay in ascending id order, because findById and remove search it
 * by bisection: append adds at the end and assign sorts.
 */
#include "platform/dataset/ChangeLog.h"

#include <algorithm>

namespace dataset {

const Change* ChangeLog::findByRow(RowId row) const
{
    // The pointer returned refers into m_changes, so a later append or removal can invalidate it.
    for (const Change& change : m_changes)
        if (change.row == row)
            return &change;
    return nullptr;
}

Change* ChangeLog::mutableByRow(RowId row)
{
    return const_cast<Change*>(findByRow(row));
}

const Change* ChangeLog::findById(qint64 id) const
{
    const auto it = std::lower_bound(m_changes.begin(), m_changes.end(), id,
                                     [](const Change& c, qint64 value) { return c.id < value; });
    return it != m_changes.end() && it->id == id ? &*it : nullptr;
}

void ChangeLog::append(ChangeType type, RowId row, const QList<core::Variant>& oldValues, const QList<core::Variant>& newValues)
{
    Change change;
    change.id = nextId();
    change.type = type;
    change.row = row;
    change.oldValues = oldValues;
    change.newValues = newValues;
    m_changes.push_back(std::move(change));
}

void ChangeLog::logInsert(RowId row, const QList<core::Variant>& newValues)
{
    append(ChangeType::Insert, row, {}, newValues);
}

void ChangeLog::logUpdate(RowId row, const QList<core::Variant>& oldValues, const QList<core::Variant>& newValues)
{
    if (Change* existing = mutableByRow(row)) {
        // Type and oldValues stay: edits 10 to 12, then 12 to 15, leave one change from 10 to 15,
        // and an inserted row remains an Insert.
        existing->newValues = newValues;
        existing->status = ChangeStatus::Pending;
        existing->message.clear();
        return;
    }
    append(ChangeType::Update, row, oldValues, newValues);
}

void ChangeLog::logDelete(RowId row, const QList<core::Variant>& oldValues)
{
    if (Change* existing = mutableByRow(row)) {
        // A row inserted and then deleted within the log leaves no trace.
        if (existing->type == ChangeType::Insert) {
            remove(existing->id);
            return;
        }
        // An earlier update becomes the deletion and keeps its own oldValues, those before the
        // first edit; the ones passed in are not used.
        existing->type = ChangeType::Delete;
        existing->newValues.clear();
        existing->status = ChangeStatus::Pending;
        existing->message.clear();
        return;
    }
    append(ChangeType::Delete, row, oldValues, {});
}

void ChangeLog::setResult(qint64 id, ChangeStatus status, const QString& message)
{
    // An id no longer in the log is ignored.
    if (Change* change = const_cast<Change*>(findById(id))) {
        change->status = status;
        change->message = message;
    }
}

void ChangeLog::remove(qint64 id)
{
    const auto it = std::lower_bound(m_changes.begin(), m_changes.end(), id,
                                     [](const Change& c, qint64 value) { return c.id < value; });
    if (it != m_changes.end() && it->id == id)
        m_changes.erase(it);
}

void ChangeLog::clear()
{
    // m_lastId is left alone, whereas assigning an empty list sets it to 0.
    m_changes.clear();
}

void ChangeLog::assign(std::vector<Change> changes)
{
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.id < b.id; });
    m_changes = std::move(changes);
    // After the sort, back() has the highest id. With m_lastId at 7, loading ids 2 and 5 keeps 7,
    // while loading 12 raises it to 12.
    m_lastId = m_changes.empty() ? 0 : std::max<qint64>(m_lastId, m_changes.back().id);
}

} // namespace dataset
