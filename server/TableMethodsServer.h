/*
 * Passes four remote calls on to the TableMethods functions, adding the service's context, and
 * holds no state of its own. The constructors and the refresh by row version come from
 * TableRefreshServer; Skeleton supplies the ServiceName that two of the calls hand on.
 */
#pragma once

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/TableRefreshServer.h"

namespace server {

// A table service that also answers the paged, extra-filter and multi-table fetches
// (MantenimientosService, ConsultasService).
template <class Skeleton>
class TableMethodsServer : public TableRefreshServer<Skeleton> {
public:
    using TableRefreshServer<Skeleton>::TableRefreshServer;

    std::optional<QByteArray> TraeRegPaginacion(const QString& Tabla, int NReg, int NPag,
                                                const std::optional<remoting::StringArray>& NomParams,
                                                const std::optional<remoting::VariantArray>& ValorParams,
                                                const QString& AddSQL) override
    {
        // The base class depends on Skeleton, so m_context needs this-> to be found in it; the
        // bare name would not compile.
        return TableMethods::traeRegPaginacion(this->m_context, Tabla, NReg, NPag, NomParams, ValorParams, AddSQL);
    }
    std::optional<QByteArray> TraeRegAddSQL(const QString& Tabla, const std::optional<remoting::StringArray>& NomParams,
                                            const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL) override
    {
        // ServiceName ends up in serveTable, which gets it together with the request before the
        // fetch.
        return TableMethods::traeRegAddSQL(this->m_context, Tabla, NomParams, ValorParams, AddSQL, Skeleton::ServiceName);
    }
    std::optional<QByteArray> GetDataTablas(const std::optional<TablaStructArray>& arrTablas) override
    {
        return TableMethods::getDataTablas(this->m_context, arrTablas, Skeleton::ServiceName);
    }
    std::optional<QByteArray> GetDataTablasEnviosDetCargoAlbaran(const std::optional<TablaStructArray>& arrTablas) override
    {
        return TableMethods::getDataTablasPorEnvio(this->m_context, arrTablas);
    }
};

} // namespace server
