#pragma once

#include "platform/dataset/ChangeLog.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace dataset {

// The server side of memory tables: fills a table when it opens (as its fetcher) and applies its
// change log. The remote adapters implement it over a service; one adapter may serve several
// tables, and a table finds its adapter through its fetcher.
class TableAdapter : public TableFetcher {
public:
    // The record-error event: runs for each change the server refused; throwing stops the applying.
    using RecordErrorHandler =
        std::function<void(TableAdapter& adapter, const Change& change, const QString& message, MemTable& table)>;

    // The name of the service the adapter talks to ("MantenimientosService", ...).
    virtual QString serviceName() const = 0;

    // Sends the table's logged changes and writes the server's answers into it (resolved changes
    // leave the log, refused ones stay with the server's message); then the record-error handler
    // runs for each refused change in the server's order. A refused change that no handler turned
    // into an exception is a DatasetError with the server's message: a refusal never passes as a
    // success. Nothing is sent when the log is empty.
    void applyUpdates(MemTable& table);

    const RecordErrorHandler& recordErrorHandler() const { return m_recordError; }
    void setRecordErrorHandler(RecordErrorHandler handler) { m_recordError = std::move(handler); }

    // The table's adapter, or none (a local table).
    static TableAdapter* of(const MemTable& table);

protected:
    ~TableAdapter() = default;

    // One answer per change the server looked at, in its order; changes it did not answer stay
    // pending.
    virtual QList<ChangeResult> sendUpdates(const Delta& delta) = 0;

private:
    RecordErrorHandler m_recordError;
};

} // namespace dataset
