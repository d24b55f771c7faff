/*
 * Turns the reception filter into a query fragment, and predicts from the same filter what a
 * reception does to a listed row. Both functions work only on their arguments. The second must be
 * given the filter last applied, because the listed rows were fetched with that one.
 */
#include "distribution/closing/FiltroInfRecepEnvRep.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// All gives an empty text, which stands for no condition on that column.
QString condicionImporteRecep(ThreeWay opcion, const QString& columna)
{
    switch (opcion) {
    case ThreeWay::Yes: return columna + u" <> 0"_s;
    case ThreeWay::No: return columna + u" = 0"_s;
    case ThreeWay::All: break;
    }
    return QString();
}

} // namespace

QueryFragment ConsultaInfRecepEnvRep(const FiltroInfRecepEnvRep& f, const QString& agencia, const QString& visibilidad)
{
    QueryFragment c;
    // The dates are dereferenced only after RangoCompleto has accepted the range.
    if (f.RangoCompleto(c)) {
        if (f.tipoFecha == FechaInfRecepEnvRep::Asignacion)
            c.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *f.desde, *f.hasta, DateRange::DayTimes);
        else
            c.addDateRange(u"E.D_FEC_ENTR"_s, *f.desde, *f.hasta, DateRange::Dates);
    }

    if (!f.algunaVerdadera) {
        // The four amounts share one group, while acuse and retorno each form a group of their
        // own.
        c.addAnyOf({condicionImporteRecep(f.reembolso, u"E.F_REEMBOLSO"_s), condicionImporteRecep(f.porteDebido, u"E.F_PORTE_DEB"_s),
                    condicionImporteRecep(f.anticipo, u"E.F_ANTICIPO"_s), condicionImporteRecep(f.cobroCliente, u"E.F_COB_CLI"_s)});
        c.addAnyOf({condicionImporteRecep(f.acuse, u"E.B_ACUSE"_s)});
        c.addAnyOf({condicionImporteRecep(f.retorno, u"E.B_RETORNO"_s)});
    }
    c.addThreeWay(f.recibido, u"(not R.D_FEC_RECEP is null)"_s, u"(R.D_FEC_RECEP is null)"_s);
    if (f.todosRepartidores)
        c.add(u"isnull(E.V_COD_REP, '') <> ''"_s);
    else
        c.addCodes(u"E.V_COD_REP"_s, f.repartidores, false, u"Debe indicar al menos un repartidor"_s);
    c.addCodes(u"S.V_COD_TIPO_EST"_s, f.estados, f.todosEstados, u"Debe indicar al menos un estado"_s);
    c.add(querytext::equals(u"E.V_COD_AGE_DES"_s, agencia));
    c.setVisibility(visibilidad);
    return c;
}

CambioFilaRecepcion CambioFilaTrasRecepcion(const FiltroInfRecepEnvRep& aplicado, bool pasarEntregado, bool marcar,
                                            const std::optional<QString>& estEntregado)
{
    CambioFilaRecepcion cambio;
    // The state is settled before the date: if the filter lists states and the delivered one is
    // not among them, the row goes and the date no longer matters.
    if (pasarEntregado && estEntregado) {
        if (aplicado.todosEstados || aplicado.estados.contains(*estEntregado)) {
            cambio.Estado = *estEntregado;
        } else {
            cambio.Borra = true;
            return cambio;
        }
    }
    // With a filter on shipments not yet received, marking removes the row and unmarking keeps it;
    // with Yes it is the reverse.
    switch (aplicado.recibido) {
    case ThreeWay::All:
        cambio.FechaRecep = marcar ? CambioFilaRecepcion::Fecha::Pone : CambioFilaRecepcion::Fecha::Quita;
        break;
    case ThreeWay::Yes:
        cambio.Borra = !marcar;
        break;
    case ThreeWay::No:
        cambio.Borra = marcar;
        break;
    }
    return cambio;
}
