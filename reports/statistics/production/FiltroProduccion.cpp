/*
 * Builds two query endings as text: the production's conditions with its grouping and order, and
 * the grouped charges between two branch codes.
 */
#include "reports/statistics/production/FiltroProduccion.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

ConsultaProduccion ConsultaInfProduccion(const FiltroProduccion& f)
{
    QueryFragment c;
    if (f.RangoCompleto(c))
        c.addDateRange(u"L.D_FEC_ENV"_s, *f.desde, *f.hasta, DateRange::DayTimes);
    AnadeSeleccion(c, u"L.V_COD_AGE_CARGO"_s, f.agencias, u"Debe indicar al menos una agencia"_s);
    ConsultaProduccion consulta;
    if (!c.isValid()) {
        consulta.mensajes = c.messages();
        return consulta;
    }
    consulta.addSql =
        c.text() + u" group by L.V_COD_AGE_CARGO, ER.F_REEMBOLSO, EP.F_PORTE_DEB, C.F_TOTAL_CARGOS order by L.V_COD_AGE_CARGO"_s;
    return consulta;
}

// Both bounds are inclusive and compared as text, so a selection of just '003' and '010' also
// brings the charges of a '005' between them.
QString ConsultaCargosProduccion(const QString& primera, const QString& ultima)
{
    return u" where C.V_COD_AGE_SOP >= "_s + querytext::quoted(primera) + u" and C.V_COD_AGE_SOP <= "_s + querytext::quoted(ultima)
           + u" group by C.V_COD_AGE_SOP, C.V_COD_TIPO_CAR order by C.V_COD_AGE_SOP"_s;
}

} // namespace informes
