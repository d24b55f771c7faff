/*
 * Builds the query text for the grid of shipments by days to delivery. The row dimension picks a
 * table and a column; the filter's conditions, the grouping and the order are then joined into one
 * text, or the messages are returned instead.
 */
#include "reports/statistics/deliverydays/FiltroEstCuadrDiasEntr.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// Grouping and order share this one expression, so that the two texts stay identical.
const QString kDiasCuadrDiasEntr = u"dbo.FN_DIAS_ENTREGA(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN)"_s;

} // namespace

TablaFilasDiasEntr TablaFilasCuadrDiasEntr(FilasDiasEntr filas)
{
    switch (filas) {
    case FilasDiasEntr::AgenciasCargo: return {u"EST_CUADR_DIAS_ENTR_AGE_CAR"_s, u"V_COD_AGE_CARGO"_s};
    case FilasDiasEntr::AgenciasOrigen: return {u"EST_CUADR_DIAS_ENTR_AGE_ORI"_s, u"V_COD_AGE_ORI"_s};
    case FilasDiasEntr::AgenciasDestino: return {u"EST_CUADR_DIAS_ENTR_AGE_DES"_s, u"V_COD_AGE_DES"_s};
    case FilasDiasEntr::ClientesAgeUsuario: return {u"EST_CUADR_DIAS_ENTR_CLI"_s, u"V_COD_CLI"_s};
    case FilasDiasEntr::FechaEntrega: break;
    }
    // Reached by FechaEntrega; leaving out a default lets the compiler warn when a new dimension
    // has no case.
    return {u"EST_CUADR_DIAS_ENTR_FEC"_s, u"D_FEC_ENTR"_s};
}

ConsultaCuadrDiasEntr ConsultaEstCuadrDiasEntr(const FiltroEstCuadrDiasEntr& f)
{
    ConsultaCuadrDiasEntr consulta;
    consulta.filas = TablaFilasCuadrDiasEntr(f.filas);
    QueryFragment c;
    if (!f.bultos && !f.envios && !f.porcentaje) {
        c.fail(u"Debe indicar al menos un dato a mostrar(bultos, envíos o porcentaje)."_s);
        consulta.mensajes = c.messages();
        return consulta;
    }
    if (f.RangoCompleto(c)) {
        // Started empty, without " where ", because its text goes in parentheses into c as a
        // single condition.
        QueryFragment rango(QueryFragment::Start::None);
        AnadeFechasDiasEntrega(rango, f);
        c.add(u'(' + rango.text() + u')');
    }
    // The user's own customers are those of its own charge branch, whatever the charge list says.
    if (!AnadeEnviosDiasEntrega(c, f, f.filas != FilasDiasEntr::ClientesAgeUsuario)) {
        consulta.mensajes = c.messages();
        return consulta;
    }
    const QString columna = u"E."_s + consulta.filas.columna;
    QString agrupacion;
    // Can begin with " and " because a query that passed the checks already holds the date range.
    if (f.filas == FilasDiasEntr::ClientesAgeUsuario)
        agrupacion = u" and E.V_COD_AGE_CARGO = "_s + querytext::quoted(f.agenciaUsuario);
    // For AgenciasOrigen the rows group by E.V_COD_AGE_ORI and the days, and sort by the days
    // first, then by branch.
    agrupacion += u" group by "_s + columna + u", "_s + kDiasCuadrDiasEntr + u" order by "_s + kDiasCuadrDiasEntr + u", "_s + columna;
    consulta.addSql = c.text() + agrupacion;
    return consulta;
}

} // namespace informes
