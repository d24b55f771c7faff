/*
 * Builds the condition text and the ordering of the general shipments report.
 * ConsultaInfEnviosGeneral combines the user's filter with the session's branch, states and
 * visibility, and leaves the kind of shipment to CondicionTipoEnvios. ColumnasCamposEnvio also
 * serves the by-states report, so a change there reaches both. The conditions expect the aliases E
 * and EE in the receiving query.
 */
#include "reports/shipments/FiltroInfEnviosGeneral.h"

using namespace Qt::Literals::StringLiterals;
using namespace querytext;

namespace informes {

namespace {

// The condition of the kind of shipment; empty for "Todos".
QString CondicionTipoEnvios(const FiltroInfEnviosGeneral& f, const SesionInfEnviosGeneral& sesion)
{
    switch (f.tipoEnvios) {
    case TipoEnviosInfGeneral::ConIncidencias:
        // A shipment with one solved and one unsolved incident is found under both settings, since
        // one matching row is enough.
        return u"exists(select EI.B_RESUELTA from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
               " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = "_s
               + (f.resueltas ? u"1"_s : u"0"_s) + u')';
    case TipoEnviosInfGeneral::Interciudades:
        return equals(u"dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES)"_s, u"I"_s);
    case TipoEnviosInfGeneral::EnReparto:
        return equals(u"EE.V_COD_TIPO_EST"_s, sesion.estAsigRep);
    case TipoEnviosInfGeneral::EnTransito:
        return equals(u"EE.V_COD_TIPO_EST"_s, sesion.estAltaEnv);
    case TipoEnviosInfGeneral::ConCargosAdic:
        // The charge's whole shipment code against the shipment's, so that its index finds them.
        return u"exists(select C.B_RECLAM from CARGOS C join TIPO_CAR TC on TC.V_COD = C.V_COD_TIPO_CAR"
               " where C.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN and TC.V_TIPO = "_s
               + quoted(u"A"_s) + u')';
    case TipoEnviosInfGeneral::Todos:
        break;
    }
    return {};
}

} // namespace

QStringList ColumnasCamposEnvio()
{
    // The position in this list ties a grid field to its column: the second field filters
    // E.V_CAMPO_2. Reordering it would filter the wrong field.
    return {u"E.V_CAMPO_1"_s, u"E.V_CAMPO_2"_s, u"E.V_CAMPO_3"_s, u"E.V_CAMPO_4"_s};
}

QueryFragment ConsultaInfEnviosGeneral(const FiltroInfEnviosGeneral& f, const SesionInfEnviosGeneral& sesion)
{
    QueryFragment q;
    if (f.RangoCompleto(q))
        q.addDateRange(u"E.D_FEC_ENTR"_s, *f.desde, *f.hasta, DateRange::DayTimes);
    switch (f.envios) {
    case EnviosInfGeneral::Propios:
        q.add(equals(u"E.V_COD_AGE_CARGO"_s, sesion.codAgencia));
        break;
    case EnviosInfGeneral::Recibidos:
        q.add(equals(u"E.V_COD_AGE_DES"_s, sesion.codAgencia));
        break;
    case EnviosInfGeneral::ConEsteOrigen:
        q.add(equals(u"E.V_COD_AGE_ORI"_s, sesion.codAgencia));
        break;
    }
    q.add(CondicionTipoEnvios(f, sesion));
    q.addFlag(f.tecleDes, u"E.B_TECLE_DES"_s);
    if (!f.tipoServ.isEmpty())
        q.add(equals(u"E.V_COD_TIPO_SERV"_s, f.tipoServ));
    // Added on top of the relation chosen above. With Propios and session branch 28, an ageCargo
    // of 41 asks the same column for two values and finds nothing.
    if (!f.ageCargo.isEmpty())
        q.add(equals(u"E.V_COD_AGE_CARGO"_s, f.ageCargo));
    q.addChain(EnlacesCondiciones(f.campos, ColumnasCamposEnvio()));
    q.addFlag(f.campo5, u"E.B_CAMPO_5"_s);
    q.setVisibility(sesion.visibilidad);
    // The three key columns after the date give shipments with an equal delivery date a fixed
    // order.
    q.setOrder(u" order by E.D_FEC_ENTR, E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s);
    return q;
}

} // namespace informes
