#pragma once

#include "server/DataAbstractServer.h"
#include "server/TableMethods.h"
#include "service/Int64Array.h"
#include "service/TablaStructArray.h"

namespace server {

// A table service that also answers the refresh of the client's cached tables by row version
// (MantenimientosService, ConsultasService, ReportsService).
template <class Skeleton>
class TableRefreshServer : public DataAbstractServer<Skeleton> {
public:
    using DataAbstractServer<Skeleton>::DataAbstractServer;

    std::optional<QByteArray> ActualizaTabla(std::optional<TablaStructArray>& arrTabla, std::optional<Int64Array>& arrVersion) override
    {
        return TableMethods::actualizaTabla(this->m_context, arrTabla, arrVersion);
    }
};

} // namespace server
