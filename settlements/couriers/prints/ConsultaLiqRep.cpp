#include "settlements/couriers/prints/ConsultaLiqRep.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

QueryFragment ConsultaLiqRep(const FiltroLiqRep& filtro)
{
    QueryFragment f(QueryFragment::Start::Where);
    if (!filtro.desde || !filtro.hasta)
        f.fail(u"Debe indicar un rango de fechas"_s, u"Error"_s);
    else
        f.add(u'(' + querytext::dateBetween(u"FR.D_FEC_REP"_s, *filtro.desde, *filtro.hasta) + u')');
    f.add(querytext::equals(u"FR.V_COD_AGE"_s, filtro.agencia));
    f.addCodes(u"FR.V_COD_REP"_s, filtro.repartidores.codigos, filtro.repartidores.todos, u"Debe indicar al menos un repartidor"_s);
    return f;
}

} // namespace liquidaciones
