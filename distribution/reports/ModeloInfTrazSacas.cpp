/*
 * Runs the sacks query and keeps its date and time texts, so that printing shows the values of the
 * last query rather than later edits on the pages.
 */
#include "distribution/reports/ModeloInfTrazSacas.h"

#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

ModeloInfTrazSacas::ModeloInfTrazSacas(dataset::MemTable& tabla, QObject* padre) : QObject(padre), m_tabla(tabla) {}

bool ModeloInfTrazSacas::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta, const QString& de,
                                const QString& a)
{
    m_desde = desde;
    m_hasta = hasta;
    m_de = de;
    m_a = a;
    m_tabla.close();
    m_tabla.setParam(u"AddSQL"_s, consulta.text());
    m_tabla.open();
    return AvisaMaxRegistros(m_tabla);
}
