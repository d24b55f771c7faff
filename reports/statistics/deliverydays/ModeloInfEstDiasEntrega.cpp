/*
 * Turns the filter the pages write into the two query texts, fetches both tables with them and
 * then ties the shipments to their branch rows. The pages write the filter first, then comes
 * Consulta, and its result must be valid before it is handed to Aplica, which checks nothing
 * itself.
 */
#include "reports/statistics/deliverydays/ModeloInfEstDiasEntrega.h"

#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

ModeloInfEstDiasEntrega::ModeloInfEstDiasEntrega(dataset::MemTable& maestro, dataset::MemTable& detalle, QObject* padre)
    : QObject(padre), m_maestro(maestro), m_detalle(detalle)
{
}

ConsultaDiasEntrega ModeloInfEstDiasEntrega::Consulta()
{
    m_filtro.visibilidad = FiltroVisibilidadEnvios(u"E"_s);
    return ConsultaInfEstDiasEntrega(m_filtro);
}

void ModeloInfEstDiasEntrega::Aplica(const ConsultaDiasEntrega& consulta, AgrupacionDiasEntrega agrupacion,
                                     const NivelEnviosEstadistica::Textos& textos)
{
    // The link of the last run names that run's grouping column, so it goes before other rows
    // arrive; it is set again below, for a grouping by branch only.
    m_detalle.setMasterLink(nullptr, QString(), QString());
    m_maestro.setParam(u"I_DEC_FLOAT"_s, SesionActiva.DecimalesReal);
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&m_maestro, nullptr, consulta.maestro},
                                           TMaestroDetalle{&m_detalle, nullptr, consulta.detalle}},
                                          ServiceKind::ConsultasService);
    m_agrupacion = agrupacion;
    m_textos = textos;
    if (agrupacion != AgrupacionDiasEntrega::Envio)
        m_detalle.setMasterLink(&m_maestro, u"V_COD_AGE"_s, ColumnaAgrupacionDiasEntrega(agrupacion));
    m_maestro.first();
}

} // namespace informes
