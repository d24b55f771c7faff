#include "framework/forms/FiltroRangoFechas.h"

#include "base/gorbStrs.h"
#include "data/QueryFragment.h"

using namespace Qt::Literals::StringLiterals;

bool FiltroRangoFechas::RangoCompleto(QueryFragment& consulta) const
{
    if (desde && hasta)
        return true;
    consulta.fail(u"Debe indicar un rango de fechas"_s, rsgInformacion, desde ? focoHasta : focoDesde);
    return false;
}
