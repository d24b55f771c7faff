#pragma once

#include "server/TableMethods.h"
#include "server/TableRefreshServer.h"
#include "service/ReportsServiceSkeleton.h"
#include "service/TablaStructArray.h"

namespace server {

// ReportsService of the stand-in: the table operations, the multi-table fetch and the refresh of
// the cached report tables.
class ReportsService final : public TableRefreshServer<ReportsServiceSkeleton> {
public:
    using TableRefreshServer::TableRefreshServer;

    std::optional<QByteArray> GetDataTablas(const std::optional<TablaStructArray>& arrTablas) override
    {
        return TableMethods::getDataTablas(m_context, arrTablas);
    }
};

} // namespace server
