#include "data/FilteredRemoteAdapter.h"

#include "data/DataMethodProxy.h"
#include "data/RemoteService.h"
#include "platform/dataset/DatasetError.h"

#include <utility>

FilteredRemoteAdapter::FilteredRemoteAdapter(RemoteService& service, QString method)
    : RemoteDataAdapter(service), m_method(std::move(method))
{
}

QByteArray FilteredRemoteAdapter::fetchStream(dataset::MemTable&)
{
    DataMethodProxy proxy(service().message(), service().channel(), service().serviceName());
    const std::optional<QByteArray> rows =
        proxy.filteredRows(m_method, m_request.Tabla, m_request.NomParams, m_request.ValorParams, m_request.AddSQL);
    if (!rows)
        throw dataset::DatasetError(QStringLiteral("The server sent no rows of %1").arg(m_request.Tabla));
    return *rows;
}
