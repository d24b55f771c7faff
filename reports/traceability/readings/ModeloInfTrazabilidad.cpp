/*
 * Runs the report's statement on the result table and keeps the texts that describe that run, so
 * that printing matches the rows shown even after the filter has changed.
 */
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"

#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfTrazabilidad::ModeloInfTrazabilidad(dataset::MemTable& tabla, bool administrador, QObject* padre)
    : QObject(padre), m_tabla(tabla), m_administrador(administrador)
{
}

bool ModeloInfTrazabilidad::Aplica(const QString& texto, const QString& desde, const QString& hasta, const QString& de, const QString& a)
{
    // The date kind comes from m_filtro and not from the text, so the filter must still be the one
    // the text was built from.
    const bool lectura = trazabilidad::EsFechaLectura(m_filtro.tipoFecha);
    m_desde = desde;
    m_hasta = hasta;
    m_de = lectura ? de : QString();
    m_a = lectura ? a : QString();
    m_titulo = trazabilidad::TituloFecha(m_filtro.tipoFecha);
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, texto);
    m_tabla.open();
    return AvisaMaxRegistros(m_tabla);
}
