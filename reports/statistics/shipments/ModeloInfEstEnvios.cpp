/*
 * Holds the shipment statistics filter and loads its master and detail tables, which it only
 * references. Consulta() builds the texts, and Aplica() fetches them and links the detail to the
 * master by the grouped branch.
 */
#include "reports/statistics/shipments/ModeloInfEstEnvios.h"

#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

ModeloInfEstEnvios::ModeloInfEstEnvios(dataset::MemTable& maestro, dataset::MemTable& detalle, QObject* padre)
    : QObject(padre), m_maestro(maestro), m_detalle(detalle)
{
}

ConsultaEstEnvios ModeloInfEstEnvios::Consulta()
{
    // The alias must be the E that the query texts use for the shipment.
    m_filtro.visibilidad = FiltroVisibilidadEnvios(u"E"_s);
    return ConsultaInfEstEnvios(m_filtro);
}

void ModeloInfEstEnvios::Aplica(const ConsultaEstEnvios& consulta, AgrupacionEstEnvios agrupacion, const NivelEnviosEstadistica::Textos& textos)
{
    // The old link goes first, since its detail column may not suit the new grouping.
    m_detalle.setMasterLink(nullptr, QString(), QString());
    m_maestro.setParam(u"I_DEC_FLOAT"_s, SesionActiva.DecimalesReal);
    try {
        fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&m_maestro, nullptr, consulta.maestro},
                                               TMaestroDetalle{&m_detalle, nullptr, consulta.detalle}},
                                              ServiceKind::ConsultasService);
    } catch (...) {
        // A failed fetch leaves the last rows under the last grouping.
        if (m_agrupacion)
            m_detalle.setMasterLink(&m_maestro, u"V_COD_AGE"_s, ColumnaAgrupacionEstEnvios(*m_agrupacion));
        throw;
    }
    // Stored only after a successful fetch, because the catch above relies on the previous
    // grouping to restore the link.
    m_agrupacion = agrupacion;
    m_textos = textos;
    m_detalle.setMasterLink(&m_maestro, u"V_COD_AGE"_s, ColumnaAgrupacionEstEnvios(agrupacion));
    m_maestro.first();
}

} // namespace informes
