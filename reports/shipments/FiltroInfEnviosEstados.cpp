/*
 * Turns the filter of the shipments-by-state report into one QueryFragment.
 * ConsultaInfEnviosEstados passes the same fragment through the steps in turn, and the customer
 * and passed-state steps add a condition, add nothing when switched off, or record a failure
 * message. The conditions use the aliases E and UE, so the query that receives the fragment has to
 * define both.
 */
#include "reports/shipments/FiltroInfEnviosEstados.h"

#include "reports/shipments/FiltroInfEnviosGeneral.h"

using namespace Qt::Literals::StringLiterals;
using namespace querytext;

namespace informes {

namespace {

const QString kFaltaEstado = u"Debe indicar al menos un estado"_s;

void AnadeClientes(QueryFragment& q, const FiltroInfEnviosEstados& f)
{
    if (f.todosClientes)
        return;
    // Only the upper bound is required, and one made of blanks counts as missing. Both bounds are
    // inclusive.
    if (f.cliHasta.trimmed().isEmpty()) {
        q.fail(u"Debe rellenar al menos el campo hasta del filtro de clientes"_s);
        return;
    }
    q.add(u'(' + u"E.V_COD_CLI >= "_s + quoted(f.cliDesde) + u" and E.V_COD_CLI <= "_s + quoted(f.cliHasta) + u')');
}

void AnadePasados(QueryFragment& q, const FiltroInfEnviosEstados& f)
{
    if (f.pasado == PasadoInfEnviosEstados::Ninguno)
        return;
    if (f.estadosPasados.isEmpty()) {
        q.fail(kFaltaEstado);
        return;
    }
    // The subquery is tied to the shipment by its three key columns. With states 03 and 05 ticked,
    // Haya accepts a shipment that has either one in its history, and NoHaya rejects it.
    q.addExists(f.pasado == PasadoInfEnviosEstados::Haya ? ThreeWay::Yes : ThreeWay::No,
                u"select EST.B_ULT from ENV_ESTADOS EST where EST.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                " and EST.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EST.V_ALBARAN = E.V_ALBARAN and "_s
                    + equalsAny(u"EST.V_COD_TIPO_EST"_s, f.estadosPasados));
}

} // namespace

QString ColumnaFechaInfEnviosEstados(FechaInfEnviosEstados fecha)
{
    return fecha == FechaInfEnviosEstados::Transito ? u"E.D_FECHA"_s : u"E.D_FEC_ENTR"_s;
}

// Must choose by the same test as ColumnaFechaInfEnviosEstados, or the print would name a date
// other than the one filtered.
QString TituloFechaInfEnviosEstados(FechaInfEnviosEstados fecha)
{
    return fecha == FechaInfEnviosEstados::Transito ? u"Fecha tránsito"_s : u"Fecha entrega"_s;
}

QueryFragment ConsultaInfEnviosEstados(const FiltroInfEnviosEstados& f, const QString& visibilidad)
{
    QueryFragment q;
    // The dates are dereferenced only once RangoCompleto has confirmed them.
    if (f.RangoCompleto(q))
        q.addDateRange(ColumnaFechaInfEnviosEstados(f.fecha), *f.desde, *f.hasta, DateRange::DayTimes);
    AnadeSeleccion(q, u"E.V_COD_AGE_CARGO"_s, f.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(q, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(q, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    AnadeClientes(q, f);
    AnadeSeleccion(q, u"UE.V_COD_TIPO_EST"_s, f.estadoUlt, kFaltaEstado);
    AnadePasados(q, f);
    q.addExists(f.comprobante, u"select P.V_COD_USU_ALTA from ENV_POD P where P.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                               " and P.V_COD_AGE_ORI = E.V_COD_AGE_ORI and P.V_ALBARAN = E.V_ALBARAN"_s);
    q.addChain(EnlacesCondiciones(f.campos, ColumnasCamposEnvio()));
    q.addFlag(f.campo5, u"E.B_CAMPO_5"_s);
    q.setVisibility(visibilidad);
    return q;
}

} // namespace informes
