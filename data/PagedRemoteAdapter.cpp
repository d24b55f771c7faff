/*
 * Asks the service for rows with the request as it stands at fetch time; the table argument is
 * ignored, so Tabla alone names what is read.
 */
#include "data/PagedRemoteAdapter.h"

#include "data/DataMethodProxy.h"

#include <utility>

PagedRemoteAdapter::PagedRemoteAdapter(RemoteService& service, QString method) : DataMethodAdapter(service, std::move(method))
{
}

QByteArray PagedRemoteAdapter::fetchStream(dataset::MemTable&)
{
    const Request& r = m_request;
    return rowsOf(r.Tabla, [&](DataMethodProxy& proxy) {
        return proxy.pagedRows(method(), r.Tabla, r.NReg, r.NPag, r.NomParams, r.ValorParams, r.AddSQL);
    });
}
