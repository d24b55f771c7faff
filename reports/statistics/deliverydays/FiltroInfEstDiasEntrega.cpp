/*
 * Builds the master and detail query texts of the delivery-days report, grouped by shipment or by
 * one of three branch columns. Both share the same conditions and order; a failed check returns
 * messages and no text.
 */
#include "reports/statistics/deliverydays/FiltroInfEstDiasEntrega.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The date condition, " where " first.
QueryFragment condicionFechas(const FiltroInfEstDiasEntrega& f)
{
    QueryFragment c;
    if (f.RangoCompleto(c))
        AnadeFechasDiasEntrega(c, f);
    return c;
}

} // namespace

QString ColumnaAgrupacionDiasEntrega(AgrupacionDiasEntrega agrupacion)
{
    switch (agrupacion) {
    case AgrupacionDiasEntrega::AgenciaCargo: return u"V_COD_AGE_CARGO"_s;
    case AgrupacionDiasEntrega::AgenciaOrigen: return u"V_COD_AGE_ORI"_s;
    case AgrupacionDiasEntrega::AgenciaDestino: return u"V_COD_AGE_DES"_s;
    case AgrupacionDiasEntrega::Envio: break;
    }
    return u"V_COD_ENV"_s;
}

QString TituloFechaDiasEntrega(FechaDiasEntrega fecha)
{
    return fecha == FechaDiasEntrega::Entrega ? u"Fecha entrega"_s : u"Fecha tránsito"_s;
}

ConsultaDiasEntrega ConsultaInfEstDiasEntrega(const FiltroInfEstDiasEntrega& f)
{
    ConsultaDiasEntrega consulta;
    QString seleccion, agrupacion, orden;
    if (f.agrupacion == AgrupacionDiasEntrega::Envio) {
        // Each group is a single shipment, so its total is the constant 1 and needs no count.
        seleccion = u" (E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN) as V_COD_AGE, "_s + querytext::quoted(u"1"_s)
                    + u" as I_TOTAL_ENVIOS"_s;
        agrupacion = u" group by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s;
        orden = u" order by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s;
    } else {
        const QString columna = ColumnaAgrupacionDiasEntrega(f.agrupacion);
        // Needed early for the subquery; an incomplete range returns here with the date messages
        // alone, before the other checks.
        const QueryFragment fechas = condicionFechas(f);
        if (!fechas.isValid()) {
            consulta.mensajes = fechas.messages();
            return consulta;
        }
        // Counts the branch's shipments within the dates only, ignoring service, customer and
        // kind. The date columns have no alias and so belong to E1, the inner table.
        seleccion = u" E."_s + columna + u" as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + fechas.text() + u" and E."_s
                    + columna + u" = E1."_s + columna + u") as I_TOTAL_ENVIOS"_s;
        agrupacion = u" group by E."_s + columna;
        orden = u" order by E."_s + columna;
    }
    seleccion += u" from ENVIOS E"_s;

    // Built afresh, because the remaining conditions are now added to it.
    QueryFragment c = condicionFechas(f);
    if (!AnadeEnviosDiasEntrega(c, f, true)) {
        consulta.mensajes = c.messages();
        return consulta;
    }
    consulta.maestro = seleccion + c.text() + agrupacion + orden;
    // Starts at the conditions, so the text it is joined to must select from ENVIOS under the
    // alias E.
    consulta.detalle = c.text() + orden;
    return consulta;
}

} // namespace informes
