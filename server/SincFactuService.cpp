/*
 * Holds no logic of its own: each method passes the server context and its arguments on to
 * TableMethods or to the class named like the method. Nothing is caught here, so an exception
 * raised below goes on to the caller.
 */
#include "server/SincFactuService.h"

#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"
#include "server/TableMethods.h"
#include "server/invoicing/ConsInfServicios.h"
#include "server/invoicing/GrabaServicio.h"
#include "server/invoicing/ProxContador.h"

namespace server {

std::optional<QByteArray> SincFactuService::TraeRegAddSQL(const QString& Tabla, const std::optional<remoting::StringArray>& NomParams,
                                                          const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL)
{
    // ServiceName goes along so that the shared table code knows which service the call came
    // through.
    return TableMethods::traeRegAddSQL(m_context, Tabla, NomParams, ValorParams, AddSQL, ServiceName);
}

std::optional<QByteArray> SincFactuService::GetDataTablas(const std::optional<TablaStructArray>& arrTablas)
{
    return TableMethods::getDataTablas(m_context, arrTablas, ServiceName);
}

contract::GrabaServicioRespuesta SincFactuService::GrabaServicio(const contract::GrabaServicioPeticion& peticion)
{
    // The qualified name means the class in the namespace, not this method of the same name.
    return server::GrabaServicio::run(m_context, peticion);
}

contract::ProxContadorRespuesta SincFactuService::ProxContador(const contract::ProxContadorPeticion& peticion)
{
    return server::ProxContador::run(m_context, peticion);
}

void SincFactuService::ConsInfServicios(core::DateTime dtFechaDesde, core::DateTime dtFechaHasta, core::DateTime dtHoraManIni,
                                        core::DateTime dtHoraManFin, core::DateTime dtHoraTarIni, core::DateTime dtHoraTarFin,
                                        int intFiltroVisualizar, int intFiltroVisualizarLocales, std::optional<QByteArray>& bInfServicios,
                                        std::optional<QByteArray>& bInfServUrb)
{
    // The braces fill the parameters by position; the six dates and times share one type, so two
    // of them swapped would still compile.
    server::ConsInfServicios::run(m_context,
                                  {dtFechaDesde, dtFechaHasta, dtHoraManIni, dtHoraManFin, dtHoraTarIni, dtHoraTarFin, intFiltroVisualizar,
                                   intFiltroVisualizarLocales},
                                  bInfServicios, bInfServUrb);
}

} // namespace server
