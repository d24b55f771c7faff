/*
 * Sends a memory table's logged changes, stores the answers in the table and turns a refusal into
 * an exception.
 */
#include "platform/dataset/TableAdapter.h"

#include "platform/dataset/DatasetError.h"

namespace dataset {

void TableAdapter::applyUpdates(MemTable& table)
{
    if (!table.hasChanges())
        return;
    const QList<ChangeResult> results = sendUpdates(table.delta());
    // All answers go in before a refusal can throw, so the exception does not lose the others.
    table.applyChangeResults(results);
    for (const ChangeResult& result : results) {
        if (result.status != ChangeStatus::Failed)
            continue;
        const Change* logged = table.changeLog().findById(result.changeId);
        if (!logged)
            continue;
        const Change change = *logged; // a copy: the handler may touch the log
        if (m_recordError)
            m_recordError(*this, change, result.message, table);
        throw DatasetError(QStringLiteral("The server refused a change of %1: %2")
                               .arg(table.objectName().isEmpty() ? table.logicalName() : table.objectName(), result.message));
    }
}

TableAdapter* TableAdapter::of(const MemTable& table)
{
    // Null when the table has no fetcher, or one that is not a TableAdapter.
    return dynamic_cast<TableAdapter*>(table.fetcher());
}

} // namespace dataset
