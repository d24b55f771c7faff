/*
 * Chains the search's conditions onto one fragment, in which an incomplete date range leaves its
 * message instead of a date condition.
 */
#include "invoicing/reports/FiltroConsServicios.h"

using namespace Qt::Literals::StringLiterals;

QueryFragment ConsultaConsServicios(const FiltroConsServicios& f)
{
    QueryFragment c;
    c.add(querytext::equals(u"S.V_COD_AGE"_s, f.agencia));
    c.add(querytext::equals(u"S.V_COD_CLI"_s, f.cliente));
    if (f.departamento)
        c.add(querytext::equals(u"S.V_COD_CLI_DEP"_s, *f.departamento));
    // Only a true result makes desde and hasta fit to dereference; the fragment is passed so that
    // it can take the message.
    if (f.RangoCompleto(c))
        c.addDateRange(u"S.D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    c.addFlag(f.completo, u"S.B_COMPLETO"_s);
    // No courier ticked under an unticked "Todos" lists every courier's services.
    if (!f.todosRepartidores && !f.repartidores.isEmpty())
        c.add(querytext::equalsAny(u"S.V_COD_REP"_s, f.repartidores));
    return c;
}
