/*
 * Keeps the filter being edited apart from the one behind the rows on view. Consulta builds the
 * fragment from the first, and Aplica then copies it to the second and reopens the table.
 */
#include "distribution/closing/ModeloInfRecepEnvRep.h"

#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfRecepEnvRep::ModeloInfRecepEnvRep(dataset::MemTable& tabla, dataset::MemTable& variables, QObject* padre)
    : QObject(padre), m_tabla(tabla), m_variables(variables)
{
}

std::optional<QString> ModeloInfRecepEnvRep::EstEntregado() const
{
    if (!m_variables.isActive())
        return std::nullopt;
    const core::Variant valor = datamodule::generalVariable(m_variables, u"EstEntregado"_s);
    if (valor.isUnassigned())
        return std::nullopt;
    return valor.toString();
}

QueryFragment ModeloInfRecepEnvRep::Consulta() const
{
    return ConsultaInfRecepEnvRep(m_filtro, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s));
}

void ModeloInfRecepEnvRep::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta)
{
    // The fragment must come from m_filtro as it stands now, or the row rules would judge by a
    // different filter.
    m_aplicado = m_filtro;
    m_desde = desde;
    m_hasta = hasta;
    // Closed first, so that opening runs the query with the new parameter.
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.text());
    m_tabla.open();
}
