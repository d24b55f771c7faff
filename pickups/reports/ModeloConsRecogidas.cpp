/*
 * Builds the search text from the stored settings and keeps a copy, so Consulta repeats that text
 * until the next call, whatever the pages write meanwhile.
 */
#include "pickups/reports/ModeloConsRecogidas.h"

#include "data/QueryFragment.h"

namespace recogidas {

QString ModeloConsRecogidas::Texto(const QueryFragment& condiciones)
{
    m_consulta = TextoConsRecogidas(m_filtro, condiciones);
    return m_consulta;
}

} // namespace recogidas
