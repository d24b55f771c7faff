/*
 * Turns the agencies report's filter into one SQL condition, or into a message when the branch
 * list has nothing ticked.
 */
#include "settlements/reports/agencies/FiltroInfAgencias.h"

#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

ConsultaAgencias ConsultaInfAgencias(const FiltroInfAgencias& filtro)
{
    ConsultaAgencias consulta{u" "_s, {}};
    QString poblaciones;
    if (!filtro.todasPob)
        poblaciones = u"where A.V_POB >= "_s + querytext::quoted(filtro.pobDesde) + u" and A.V_POB <= "_s
                      + querytext::quoted(filtro.pobHasta);
    if (!poblaciones.isEmpty())
        consulta.texto = poblaciones;
    if (filtro.agencias.todos)
        return consulta;
    if (filtro.agencias.codigos.isEmpty()) {
        consulta.mensajes.append({rsgError, u"Debe indicar al menos una agencia"_s, {}});
        return consulta;
    }
    // The town range, if any, is joined to the branches by "and"; otherwise the text opens with
    // "where" itself. Towns A to C give "where A.V_POB >= 'A' and A.V_POB <= 'C' and ...".
    consulta.texto = (poblaciones.isEmpty() ? u"where"_s : poblaciones + u" and"_s) + u' '
                     + querytext::equalsAny(u"A.V_COD"_s, filtro.agencias.codigos);
    return consulta;
}

} // namespace liquidaciones
