#include "data/PagedRemoteAdapter.h"

#include "data/DataMethodProxy.h"
#include "data/RemoteService.h"
#include "platform/dataset/DatasetError.h"

#include <utility>

PagedRemoteAdapter::PagedRemoteAdapter(RemoteService& service, QString method) : RemoteDataAdapter(service), m_method(std::move(method))
{
}

QByteArray PagedRemoteAdapter::fetchStream(dataset::MemTable&)
{
    DataMethodProxy proxy(service().message(), service().channel(), service().serviceName());
    const std::optional<QByteArray> page =
        proxy.pagedRows(m_method, m_request.Tabla, m_request.NReg, m_request.NPag, m_request.NomParams, m_request.ValorParams,
                        m_request.AddSQL);
    if (!page)
        throw dataset::DatasetError(QStringLiteral("The server sent no rows of %1").arg(m_request.Tabla));
    return *page;
}
