/*
 * Turns the filter of the missing readings report into the conditions its server query takes.
 * ConsultaInfFaltasTrazRep adds each part to one QueryFragment, where a missing choice leaves a
 * message instead of a condition, so a single pass gathers the failures of several tabs.
 */
#include "reports/traceability/couriers/FiltroInfFaltasTrazRep.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEstadoFaltasRep = u"Debe indicar al menos un estado"_s;

// The states the shipment has passed through, among those given.
QString pasoEstadosFaltasRep(const QStringList& estados)
{
    // The inner parentheses hold the or-joined states under the key comparisons; an empty list
    // would leave them empty, so the caller tests for that first.
    return u"exists(select EST.B_ULT from ENV_ESTADOS EST        where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
           "          and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI          and E.V_ALBARAN = EST.V_ALBARAN and ("_s
           + querytext::equalsEach(u"EST.V_COD_TIPO_EST"_s, estados).join(u" or "_s) + u"))"_s;
}

} // namespace

QueryFragment ConsultaInfFaltasTrazRep(const FiltroInfFaltasTrazRep& f, const QString& tipoUsuario, const QString& agencia,
                                       const QString& visibilidad)
{
    QueryFragment c(QueryFragment::Start::And);
    if (f.RangoCompleto(c))
        c.addDateRange(u"E.D_FEC_ENTR"_s, *f.desde, *f.hasta, DateRange::Dates);

    AnadeSeleccion(c, u"S.V_COD_TIPO_EST"_s, f.estadoUlt, kEstadoFaltasRep);
    if (f.paso != PasoEstadoFaltasRep::Ninguno) {
        // With two states ticked, NoHaya drops a shipment that passed through either one, as the
        // not covers the whole exists.
        if (f.estadosPaso.isEmpty())
            c.fail(kEstadoFaltasRep);
        else
            c.add((f.paso == PasoEstadoFaltasRep::NoHaya ? u"not "_s : QString()) + pasoEstadosFaltasRep(f.estadosPaso));
    }

    AnadeSeleccion(c, u"E.V_COD_AGE_CARGO"_s, f.ageCar, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    // The user type is tested first, so an empty destination list raises no message for a branch
    // user.
    if (tipoUsuario == u"1")
        c.add(querytext::equals(u"E.V_COD_AGE_DES"_s, agencia));
    else
        AnadeSeleccion(c, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    c.setVisibility(visibilidad);
    return c;
}
