/*
 * Builds the report's fragment from the filter and the session, and refetches the table with it
 * while keeping the texts the print will show.
 */
#include "reports/traceability/couriers/ModeloInfFaltasTrazRep.h"

#include "data/FiltrosVisibilidad.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfFaltasTrazRep::ModeloInfFaltasTrazRep(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

QueryFragment ModeloInfFaltasTrazRep::Consulta() const
{
    return ConsultaInfFaltasTrazRep(m_filtro, SesionActiva.TipoUsuario, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s));
}

bool ModeloInfFaltasTrazRep::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta)
{
    m_desde = desde;
    m_hasta = hasta;
    m_fecha = u"Fecha entrega"_s;
    // Closed before AddSQL changes, so that open runs the query with the new fragment.
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.text());
    m_tabla.open();
    return AvisaMaxRegistros(m_tabla);
}
