#pragma once

#include "server/DataAbstractServer.h"
#include "server/TableMethods.h"
#include "service/Int64Array.h"
#include "service/ReportsServiceSkeleton.h"
#include "service/TablaStructArray.h"

namespace server {

// ReportsService of the stand-in: the table operations, the multi-table fetch and the refresh of
// the cached report tables.
class ReportsService final : public DataAbstractServer<ReportsServiceSkeleton> {
public:
    using DataAbstractServer::DataAbstractServer;

    std::optional<QByteArray> ActualizaTabla(std::optional<TablaStructArray>& arrTabla, std::optional<Int64Array>& arrVersion) override
    {
        return TableMethods::actualizaTabla(m_context, arrTabla, arrVersion);
    }
    std::optional<QByteArray> GetDataTablas(const std::optional<TablaStructArray>& arrTablas) override
    {
        return TableMethods::getDataTablas(m_context, arrTablas);
    }
};

} // namespace server
