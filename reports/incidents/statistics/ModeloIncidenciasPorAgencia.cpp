#include "reports/incidents/statistics/ModeloIncidenciasPorAgencia.h"

#include "data/FiltrosVisibilidad.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

ModeloIncidenciasPorAgencia::ModeloIncidenciasPorAgencia(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

ConsultaIncidenciasPorAgencia ModeloIncidenciasPorAgencia::Consulta()
{
    m_filtro.visibilidad = FiltroVisibilidadEnvios(u"E"_s);
    return ConsultaInfIncidenciasPorAgencia(m_filtro);
}

void ModeloIncidenciasPorAgencia::Aplica(const ConsultaIncidenciasPorAgencia& consulta, const Textos& textos)
{
    m_textos = textos;
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.addSql);
    m_tabla.open();
}

} // namespace informes
