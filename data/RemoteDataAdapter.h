#pragma once

#include "platform/dataset/TableAdapter.h"

#include <QtCore/QByteArray>

class RemoteService;

// The standard remote adapter of a data module's tables: a table opens with the rows of the
// service's "GetData" (one table stream, the table's logical name and parameters sent), and its
// change log goes to "UpdateData" (a delta in, one result per change out). One adapter may serve
// several tables of its service.
class RemoteDataAdapter : public dataset::TableAdapter {
public:
    explicit RemoteDataAdapter(RemoteService& service);
    virtual ~RemoteDataAdapter();
    RemoteDataAdapter(const RemoteDataAdapter&) = delete;
    RemoteDataAdapter& operator=(const RemoteDataAdapter&) = delete;

    QString serviceName() const override;
    RemoteService& service() const { return m_service; }

    void fetch(dataset::MemTable& table) override;
    // A fetch of this adapter is under way (a table's handlers may run inside it).
    bool isFetching() const { return m_fetching > 0; }

protected:
    QList<dataset::ChangeResult> sendUpdates(const dataset::Delta& delta) override;
    // The table stream that holds the table's rows.
    virtual QByteArray fetchStream(dataset::MemTable& table);
    // Loads the table of the table's logical name from the stream.
    static void load(dataset::MemTable& table, const QByteArray& stream);

private:
    RemoteService& m_service;
    int m_fetching = 0;
};
