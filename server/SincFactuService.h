#pragma once

#include "server/DataAbstractServer.h"
#include "service/SincFactuServiceSkeleton.h"

namespace server {

// SincFactuService of the stand-in: the Data Abstract operations, the extra-filter and
// multi-table fetches on the tables its clients name (TableCatalog::servedTable: its counters and
// per-branch lookups are its own tables); each method of the invoicing back office is answered by
// its class in server/invoicing/, to which the service forwards in one line.
class SincFactuService final : public DataAbstractServer<SincFactuServiceSkeleton> {
public:
    using DataAbstractServer::DataAbstractServer;

    std::optional<QByteArray> TraeRegAddSQL(const QString& Tabla, const std::optional<remoting::StringArray>& NomParams,
                                            const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL) override;
    std::optional<QByteArray> GetDataTablas(const std::optional<TablaStructArray>& arrTablas) override;
    // GrabaServicio (server/invoicing/GrabaServicio.h).
    contract::GrabaServicioRespuesta GrabaServicio(const contract::GrabaServicioPeticion& peticion) override;
    // ProxContador (server/invoicing/ProxContador.h).
    contract::ProxContadorRespuesta ProxContador(const contract::ProxContadorPeticion& peticion) override;
    // ConsInfServicios (server/invoicing/ConsInfServicios.h).
    void ConsInfServicios(core::DateTime dtFechaDesde, core::DateTime dtFechaHasta, core::DateTime dtHoraManIni, core::DateTime dtHoraManFin,
                          core::DateTime dtHoraTarIni, core::DateTime dtHoraTarFin, int intFiltroVisualizar, int intFiltroVisualizarLocales,
                          std::optional<QByteArray>& bInfServicios, std::optional<QByteArray>& bInfServUrb) override;
};

} // namespace server
