/*
 * Moves table rows and change logs between a MemTable and the server as binary table streams.
 * fetch asks fetchStream for the bytes and hands them to load, so a derived adapter can replace
 * the source of the rows and keep the rest. sendUpdates makes the opposite trip with a delta and
 * returns the server's results.
 */
#include "data/RemoteDataAdapter.h"

#include "data/RemoteService.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TDataAbstractService_Proxy.h"
#include "platform/remoting/TableRequestInfoArray.h"

#include <QtCore/QScopeGuard>

RemoteDataAdapter::RemoteDataAdapter(RemoteService& service) : m_service(service)
{
}

RemoteDataAdapter::~RemoteDataAdapter() = default;

QString RemoteDataAdapter::serviceName() const
{
    return m_service.serviceName();
}

void RemoteDataAdapter::fetch(dataset::MemTable& table)
{
    // A counter rather than a flag, so that a fetch started inside another one does not end
    // isFetching early; the guard lowers it on failure as well.
    ++m_fetching;
    const auto done = qScopeGuard([this] { --m_fetching; });
    load(table, fetchStream(table));
}

QByteArray RemoteDataAdapter::fetchStream(dataset::MemTable& table)
{
    remoting::StringArray names;
    names.AddValue(table.logicalName());
    remoting::TableRequestInfoArray requests;
    remoting::TableRequestInfo& info = requests.AddNew();
    info.IncludeSchema = true;
    info.MaxRecords = -1;
    for (const dataset::MemTable::Param& p : table.params()) {
        remoting::DataParameter& parameter = info.Parameters->AddNew();
        parameter.Name = p.name;
        parameter.Value = p.value;
    }
    const std::optional<QByteArray> stream = m_service.dataService()->GetData(names, requests);
    // An absent stream is an error, unlike a stream that is present but holds no rows.
    if (!stream)
        throw dataset::DatasetError(QStringLiteral("The server sent no rows of %1").arg(table.logicalName()));
    return *stream;
}

void RemoteDataAdapter::load(dataset::MemTable& table, const QByteArray& stream)
{
    dataset::TableStream(stream).load(table, table.logicalName());
}

QList<dataset::ChangeResult> RemoteDataAdapter::sendUpdates(const dataset::Delta& delta)
{
    const std::optional<QByteArray> results = m_service.dataService()->UpdateData(dataset::TableStream::writeDelta(delta));
    if (!results)
        throw dataset::DatasetError(QStringLiteral("The server sent no results for the changes of %1").arg(delta.tableName));
    return dataset::TableStream::readResults(*results);
}
