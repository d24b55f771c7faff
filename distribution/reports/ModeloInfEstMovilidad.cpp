/*
 * Loads the mobility summary and its detail from one condition, each with its own ending, and ties
 * them together by destination branch.
 */
#include "distribution/reports/ModeloInfEstMovilidad.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfClientDataModule.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfEstMovilidad::ModeloInfEstMovilidad(dataset::MemTable& resumen, dataset::MemTable& detalle, QObject* padre)
    : QObject(padre), m_resumen(resumen), m_detalle(detalle)
{
}

QueryFragment ModeloInfEstMovilidad::Consulta()
{
    m_filtro.visibilidad = FiltroVisibilidadEnvios(u"E"_s);
    return ConsultaInfEstMovilidad(m_filtro);
}

void ModeloInfEstMovilidad::Aplica(const QueryFragment& consulta)
{
    // The link is cut while both tables load, since the detail arrives for all the branches at
    // once. It is restored afterwards, and first() then leaves both on the first branch.
    m_detalle.setMasterLink(nullptr, QString(), QString());
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&m_resumen, nullptr, AddSQLEstMovilidad(consulta)},
                                           TMaestroDetalle{&m_detalle, nullptr, AddSQLEstMovilidadDet(consulta)}},
                                          ServiceKind::ConsultasService);
    m_detalle.setMasterLink(&m_resumen, u"V_COD_AGE_DES"_s, u"V_COD_AGE_DES"_s);
    m_resumen.first();
}
