/*
 * Fetches rows by passing the stored request to the proxy's filteredRows; the request is read at
 * fetch time, so changes count from the next fetch.
 */
#include "data/FilteredRemoteAdapter.h"

#include "data/DataMethodProxy.h"

#include <utility>

FilteredRemoteAdapter::FilteredRemoteAdapter(RemoteService& service, QString method) : DataMethodAdapter(service, std::move(method))
{
}

QByteArray FilteredRemoteAdapter::fetchStream(dataset::MemTable&)
{
    const Request& r = m_request;
    return rowsOf(r.Tabla, [&](DataMethodProxy& proxy) {
        return proxy.filteredRows(method(), r.Tabla, r.NomParams, r.ValorParams, r.AddSQL);
    });
}
