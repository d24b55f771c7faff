/*
 * Turns the filter shared by the delivery-days windows into query conditions. The caller adds the
 * date range first, then the remaining steps, and reads any messages from the query fragment it
 * passed in.
 */
#include "reports/statistics/deliverydays/FiltroDiasEntrega.h"

#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

// Both limits are dereferenced unchecked, so callers test RangoCompleto first. The columns carry
// no alias, which lets the same text serve a subquery over another alias of ENVIOS.
void AnadeFechasDiasEntrega(QueryFragment& c, const FiltroDiasEntrega& f)
{
    if (f.fecha == FechaDiasEntrega::Transito)
        c.addDateRange(u"D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    else
        c.addDateRange(u"D_FEC_ENTR"_s, *f.desde, *f.hasta, DateRange::DayTimes);
}

bool AnadeEnviosDiasEntrega(QueryFragment& c, const FiltroDiasEntrega& f, bool agenciasCargo)
{
    AnadeSeleccion(c, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    if (agenciasCargo)
        AnadeSeleccion(c, u"E.V_COD_AGE_CARGO"_s, f.ageCar, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    if (!f.todosClientes) {
        // Both ends are included and trimmed: " 100 " to "200" keeps customers from 100 to 200.
        if (f.cliHasta.trimmed().isEmpty())
            c.fail(u"Debe rellenar al menos el campo hasta del filtro de clientes"_s);
        else
            c.add(u"(E.V_COD_CLI >= "_s + querytext::quoted(f.cliDesde.trimmed()) + u" and E.V_COD_CLI <= "_s
                  + querytext::quoted(f.cliHasta.trimmed()) + u')');
    }
    // Also stops on a failure the caller left in the fragment, such as an incomplete date range.
    if (!c.isValid())
        return false;
    if (!f.local && !f.regional && !f.nacional) {
        c.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);
        return false;
    }
    c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, u"E"_s));
    c.setVisibility(f.visibilidad);
    return true;
}

} // namespace informes
