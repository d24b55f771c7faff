/*
 * Queries the distribution rows and keeps the texts that describe that query for printing.
 */
#include "distribution/reports/ModeloInfEnviosDistribucion.h"

#include "data/FiltrosVisibilidad.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfEnviosDistribucion::ModeloInfEnviosDistribucion(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

QueryFragment ModeloInfEnviosDistribucion::Consulta() const
{
    return ConsultaInfEnviosDistribucion(m_filtro, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s));
}

bool ModeloInfEnviosDistribucion::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta)
{
    m_desde = desde;
    m_hasta = hasta;
    // The caption comes from the filter as it stands now, not from the fragment, so the filter
    // must not change between Consulta and Aplica.
    m_fecha = m_filtro.tipoFecha == FechaInfEnviosDis::Servicio ? u"Fecha servicio"_s : u"Fec. últ. estado"_s;
    // Closed first so that open() runs with the new AddSQL.
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.text());
    m_tabla.open();
    return AvisaMaxRegistros(m_tabla);
}
