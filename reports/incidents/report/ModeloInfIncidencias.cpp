/*
 * Stores the print texts; only a null caption, not an empty one, keeps the earlier.
 */
#include "reports/incidents/report/ModeloInfIncidencias.h"

namespace informes {

void ModeloInfIncidencias::setTextosImpresion(const QString& fecha, const QString& desde, const QString& hasta)
{
    if (!fecha.isNull())
        m_fecha = fecha;
    m_desde = desde;
    m_hasta = hasta;
}

} // namespace informes
