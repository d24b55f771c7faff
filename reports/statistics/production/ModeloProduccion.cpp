/*
 * Runs the production query, then a charges query bounded by the branches that came back, and
 * links the two tables by branch code.
 */
#include "reports/statistics/production/ModeloProduccion.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

ModeloProduccion::ModeloProduccion(dataset::MemTable& produccion, dataset::MemTable& cargos, QObject* padre)
    : QObject(padre), m_produccion(produccion), m_cargos(cargos)
{
}

void ModeloProduccion::Aplica(const ConsultaProduccion& consulta, const Textos& textos)
{
    m_textos = textos;
    m_cargos.clearMasterLink();
    m_produccion.close();
    m_produccion.setParam(u"I_DEC_MON"_s, SesionActiva.DecimalesMoneda);
    m_produccion.setParam(u"AddSQL"_s, consulta.addSql);
    m_produccion.open();
    QString primera, ultima;
    // Relies on the production text being ordered by branch: the last row gives the highest code
    // and the first the lowest. Without rows both stay empty and the charges are still queried, so
    // that table is open either way.
    if (!m_produccion.isEmpty()) {
        m_produccion.last();
        ultima = m_produccion.value(u"V_COD_AGE_CARGO"_s).toString();
        m_produccion.first();
        primera = m_produccion.value(u"V_COD_AGE_CARGO"_s).toString();
    }
    m_cargos.close();
    m_cargos.setParam(u"I_DEC_MON"_s, SesionActiva.DecimalesMoneda);
    m_cargos.setParam(u"AddSQL"_s, ConsultaCargosProduccion(primera, ultima));
    m_cargos.open();
    m_cargos.setMasterLink(&m_produccion, u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_SOP"_s);
    m_produccion.first();
}

} // namespace informes
