#include "pickups/reports/ModeloConsRecogidas.h"

#include "data/QueryFragment.h"

namespace consrecogidas {

QString ModeloConsRecogidas::Texto(const QueryFragment& condiciones)
{
    m_consulta = TextoConsRecogidas(m_filtro, condiciones);
    return m_consulta;
}

} // namespace consrecogidas
