/*
 * Holds the messages report's filter and result table between the pages that write the one and the
 * views that show the other.
 */
#include "settlements/reports/messages/ModeloInfMensajes.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TableOperations.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

// The table is kept by reference and not owned, so it must outlive the model.
ModeloInfMensajes::ModeloInfMensajes(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

QueryFragment ModeloInfMensajes::Consulta() const
{
    return ConsultaInfMensajes(m_filtro, FiltroVisibilidadMensajes(QString()));
}

void ModeloInfMensajes::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta)
{
    m_fecha = u"Fecha mensaje"_s;
    m_desde = desde;
    m_hasta = hasta;
    // Closed first so that open() fetches with the new text; this happens on every call, even with
    // an unchanged filter.
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.text());
    m_tabla.open();
}

QString ModeloInfMensajes::CodEnvio() const
{
    // The open state is tested before the row, so a closed table gives an empty code.
    return m_tabla.isActive() && TablaConFila(m_tabla) ? m_tabla.value(u"V_COD_ENVIO"_s).toString() : QString();
}

QString ModeloInfMensajes::CodRecogida() const
{
    return m_tabla.isActive() && TablaConFila(m_tabla) ? m_tabla.value(u"V_COD_REC"_s).toString() : QString();
}

} // namespace liquidaciones
