/*
 * Translates the distribution report's filter values into one QueryFragment.
 * ConsultaInfEnviosDistribucion adds the date range, the destination branch and the code lists,
 * then the flags and amounts of the shipment, then subqueries on its detail tables, and last the
 * visibility. The small helpers write the repeated forms of condition, and the subqueries refer to
 * the outer shipment through its alias E. Failed checks are stored in the fragment and do not stop
 * the building, and the session's values come in as parameters.
 */
#include "distribution/reports/FiltroInfEnviosDistribucion.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEstadoInfEnviosDis = u"Debe indicar al menos un estado"_s;

// "1" for "Sí", "0" for "No".
QString snInfEnviosDis(ThreeWay opcion)
{
    // Callers must rule out All first, since it would come out as "0" just like No.
    return opcion == ThreeWay::Yes ? u"1"_s : u"0"_s;
}

// "(column = 1)" or "(column = 0)"; nothing for "Todos".
void marcaInfEnviosDis(QueryFragment& c, ThreeWay opcion, const QString& columna)
{
    if (opcion != ThreeWay::All)
        c.add(u'(' + columna + u" = "_s + snInfEnviosDis(opcion) + u')');
}

// "(column > 0)" or "(column = 0)"; nothing for "Todos".
void importeInfEnviosDis(QueryFragment& c, ThreeWay opcion, const QString& columna)
{
    if (opcion != ThreeWay::All)
        c.add(u'(' + amountCondition(opcion, columna) + u')');
}

// The rows of a shipment's detail table under its alias.
QString delEnvioInfEnviosDis(const QString& columna, const QString& tabla, const QString& alias)
{
    // Ties the detail rows to the outer shipment by its three key columns. The text ends inside
    // the where clause, so a caller can append " and ..." to narrow it, as the state search does.
    return u"select "_s + alias + u'.' + columna + u" from "_s + tabla + u' ' + alias + u" where E.V_COD_AGE_CARGO = "_s + alias
           + u".V_COD_AGE_CARGO and E.V_COD_AGE_ORI = "_s + alias + u".V_COD_AGE_ORI and E.V_ALBARAN = "_s + alias + u".V_ALBARAN"_s;
}

} // namespace

QueryFragment ConsultaInfEnviosDistribucion(const FiltroInfEnviosDistribucion& f, const QString& agencia,
                                            const QString& visibilidad)
{
    QueryFragment c;
    const QString fecha = f.tipoFecha == FechaInfEnviosDis::Servicio ? u"E.D_FEC_ENTR_PREVISTA"_s : u"EE.D_FEC_HORA_ALTA"_s;
    // The bounds are optionals, so they are dereferenced after RangoCompleto has confirmed both.
    if (f.RangoCompleto(c))
        c.addDateRange(fecha, *f.desde, *f.hasta, DateRange::DayTimes);
    // Added whatever the filter says, so the report is confined to shipments bound for the given
    // branch.
    c.add(querytext::equals(u"E.V_COD_AGE_DES"_s, agencia));
    c.addCodes(u"E.V_COD_TIPO_SERV"_s, f.tiposServ, f.todosTiposServ, u"Debe indicar al menos un tipo de servicio"_s);

    marcaInfEnviosDis(c, f.acuse, u"E.B_ACUSE"_s);
    marcaInfEnviosDis(c, f.sabado, u"E.B_SABADO"_s);
    marcaInfEnviosDis(c, f.teclDestino, u"E.B_TECLE_DES"_s);
    marcaInfEnviosDis(c, f.gestOrigen, u"E.B_GEST_ORI"_s);
    marcaInfEnviosDis(c, f.gestDestino, u"E.B_GEST_DES"_s);
    marcaInfEnviosDis(c, f.retorno, u"E.B_RETORNO"_s);
    // These four amounts go in as alternatives of one condition, unlike the value and the sorter
    // weight below, which are conditions of their own.
    c.addAnyOf({amountCondition(f.reembolso, u"E.F_REEMBOLSO"_s), amountCondition(f.anticipo, u"E.F_ANTICIPO"_s),
                amountCondition(f.cobCliente, u"E.F_COB_CLI"_s), amountCondition(f.porteDebido, u"E.F_PORTE_DEB"_s)});
    importeInfEnviosDis(c, f.valor, u"E.F_VALOR"_s);
    c.addThreeWay(f.comprobante, u"(ED.D_FEC_HORA_DIG is not null)"_s, u"(ED.D_FEC_HORA_DIG is null)"_s);
    importeInfEnviosDis(c, f.pesoSorter, u"E.F_PESO_VOLPES"_s);
    switch (f.franja) {
    case FranjaInfEnviosDis::Todos: break;
    // No time band is stored as a single space, so this compares with ' ' and does not match a
    // null.
    case FranjaInfEnviosDis::SinFranja: c.add(u"(E.V_FRANJA_HORARIA = ' ')"_s); break;
    case FranjaInfEnviosDis::Manana: c.add(u"(E.V_FRANJA_HORARIA = 'M')"_s); break;
    case FranjaInfEnviosDis::Tarde: c.add(u"(E.V_FRANJA_HORARIA = 'T')"_s); break;
    }
    // The two texts are exact opposites: a shipment with just a start time counts as Yes, and No
    // needs both times to be null.
    c.addThreeWay(f.horaConcertada, u"((E.SD_HORA_ENV_INI is not null) or (E.SD_HORA_ENV_FIN is not null))"_s,
                  u"((E.SD_HORA_ENV_INI is null) and (E.SD_HORA_ENV_FIN is null))"_s);

    c.addCodes(u"EE.V_COD_TIPO_EST"_s, f.estados, f.todosEstados, kEstadoInfEnviosDis);
    // The ticked states matter only if one of the two options is chosen, and then an empty list is
    // an error. With Haya and state "4", the subquery looks for "4" among all the state rows of
    // the shipment, not just its last one.
    if (f.paso != PasoEstadoInfEnviosDis::Ninguno) {
        if (f.estadosPaso.isEmpty())
            c.fail(kEstadoInfEnviosDis);
        else
            c.addExists(f.paso == PasoEstadoInfEnviosDis::Haya ? ThreeWay::Yes : ThreeWay::No,
                        delEnvioInfEnviosDis(u"B_ULT"_s, u"ENV_ESTADOS"_s, u"EST"_s) + u" and "_s
                            + querytext::equalsAny(u"EST.V_COD_TIPO_EST"_s, f.estadosPaso));
    }

    // V_COD_ENVIO joins the three keys at fixed widths, with positions counted from 1:
    // "000001000002ALB0000001" splits into 000001, 000002 and ALB0000001.
    c.addExists(f.cargos, u"select C.B_RECLAM from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
                          " and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI"
                          " and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN"_s);
    // A disabled "Resuelta" may still hold an earlier choice, so it is passed as All; otherwise a
    // control the user cannot change would go on filtering.
    c.addExistsInState(f.incidencias, f.resueltaHabilitada ? f.resuelta : ThreeWay::All,
                       delEnvioInfEnviosDis(u"B_RESUELTA"_s, u"ENV_INCIDENCIAS"_s, u"I"_s), u"I.B_RESUELTA"_s);
    c.addExistsInState(f.seguimiento, f.graveHabilitada ? f.grave : ThreeWay::All,
                       delEnvioInfEnviosDis(u"B_GRAVE"_s, u"ENV_SEGUIMIENTO"_s, u"S"_s), u"S.B_GRAVE"_s);
    c.addExists(f.pod, delEnvioInfEnviosDis(u"V_COD_USU_ALTA"_s, u"ENV_POD"_s, u"P"_s));
    // This subquery and the next both use the alias T without clashing, because each has its own
    // scope.
    c.addExists(f.trazabilidad, delEnvioInfEnviosDis(u"V_BUL"_s, u"ENV_TRAZ"_s, u"T"_s));
    c.addExists(f.trazabilidadRep, delEnvioInfEnviosDis(u"V_BUL"_s, u"ENV_TRAZ_REP"_s, u"T"_s));
    c.addExists(f.documentacion, u"select top 1 EDOC.V_COD_USU_ALTA from ENV_DOC EDOC where E.V_COD_AGE_CARGO = EDOC.V_COD_AGE_CARGO"
                                 " and E.V_COD_AGE_ORI = EDOC.V_COD_AGE_ORI and E.V_ALBARAN = EDOC.V_ALBARAN"_s);
    c.addExists(f.imputacion, delEnvioInfEnviosDis(u"I_ID"_s, u"ENV_IMPUTACIONES"_s, u"EIM"_s));
    c.addFlag(f.modifDest, u"E.B_MODIF_DEST"_s);
    c.setVisibility(visibilidad);
    return c;
}
