/*
 * Builds the query text from the stored filter in Consulta and runs it on the table in Aplica,
 * which expects a valid result.
 */
#include "reports/statistics/agencies/ModeloEnviosPorAgencia.h"

#include "data/FiltrosVisibilidad.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

ModeloEnviosPorAgencia::ModeloEnviosPorAgencia(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

ConsultaEnviosPorAgencia ModeloEnviosPorAgencia::Consulta()
{
    // Set anew for each query, so the panel need not fill it in.
    m_filtro.visibilidad = FiltroVisibilidadEnvios(QString());
    return ConsultaInfEnviosPorAgencia(m_filtro);
}

void ModeloEnviosPorAgencia::Aplica(const ConsultaEnviosPorAgencia& consulta, const Textos& textos)
{
    m_textos = textos;
    // Closed first so that open runs the query with the new AddSQL.
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.addSql);
    m_tabla.open();
}

} // namespace informes
