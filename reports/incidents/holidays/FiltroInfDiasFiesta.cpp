/*
 * Turns a complete date range into a condition on D_FECHA; the order is set with or without it.
 */
#include "reports/incidents/holidays/FiltroInfDiasFiesta.h"

using namespace Qt::Literals::StringLiterals;

QueryFragment ConsultaInfDiasFiesta(const FiltroInfDiasFiesta& f)
{
    QueryFragment c;
    if (f.RangoCompleto(c))
        c.addDateRange(u"D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    c.setOrder(u" order by D_FECHA"_s);
    return c;
}
