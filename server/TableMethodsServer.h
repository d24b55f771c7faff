#pragma once

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/DataAbstractServer.h"
#include "server/TableMethods.h"
#include "service/Int64Array.h"
#include "service/TablaStructArray.h"

namespace server {

// A table service that also answers the paged, extra-filter, multi-table and refresh fetches
// (MantenimientosService, ConsultasService).
template <class Skeleton>
class TableMethodsServer : public DataAbstractServer<Skeleton> {
public:
    using DataAbstractServer<Skeleton>::DataAbstractServer;

    std::optional<QByteArray> TraeRegPaginacion(const QString& Tabla, int NReg, int NPag,
                                                const std::optional<remoting::StringArray>& NomParams,
                                                const std::optional<remoting::VariantArray>& ValorParams,
                                                const QString& AddSQL) override
    {
        return TableMethods::traeRegPaginacion(this->m_context, Tabla, NReg, NPag, NomParams, ValorParams, AddSQL);
    }
    std::optional<QByteArray> ActualizaTabla(std::optional<TablaStructArray>& arrTabla, std::optional<Int64Array>& arrVersion) override
    {
        return TableMethods::actualizaTabla(this->m_context, arrTabla, arrVersion);
    }
    std::optional<QByteArray> TraeRegAddSQL(const QString& Tabla, const std::optional<remoting::StringArray>& NomParams,
                                            const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL) override
    {
        return TableMethods::traeRegAddSQL(this->m_context, Tabla, NomParams, ValorParams, AddSQL);
    }
    std::optional<QByteArray> GetDataTablas(const std::optional<TablaStructArray>& arrTablas) override
    {
        return TableMethods::getDataTablas(this->m_context, arrTablas);
    }
    std::optional<QByteArray> GetDataTablasEnviosDetCargoAlbaran(const std::optional<TablaStructArray>& arrTablas) override
    {
        return TableMethods::getDataTablas(this->m_context, arrTablas);
    }
};

} // namespace server
