/*
 * Builds the conditions of the customer pickups report by passing one fragment through the static
 * step of each page.
 */
#include "pickups/reports/ConsultaInfRecCli.h"

#include "data/FiltrosVisibilidad.h"
#include "base/appGlobales.h"
#include "pickups/reports/PaginaCamposValRec.h"
#include "pickups/reports/PaginaClientesValRec.h"
#include "pickups/reports/PaginaFechasValRec.h"
#include "pickups/reports/PaginaIncidenciasValRec.h"
#include "pickups/reports/PaginaValRec.h"

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

QueryFragment ConsultaInfRecCli(const FiltroInfRecCli& f)
{
    QueryFragment consulta;
    PaginaFechasValRec::AnadeFechas(consulta, f);
    PaginaClientesValRec::AnadeClientes(consulta, f);
    PaginaDepartamentoValRec::AnadeDepartamento(consulta, f);
    PaginaListaValRec::AnadeUltimoEstado(consulta, f);
    PaginaIncidenciasValRec::AnadeIncidencias(consulta, f);
    // The three lists share one step and differ only in their definition, so a further list needs
    // just its entry here.
    for (const DefinicionListaValRec* lista : {&kListaOrigenValRec, &kListaDestinoValRec, &kListaTiposServValRec})
        PaginaListaValRec::AnadeLista(consulta, f, *lista);
    PaginaCamposValRec::AnadeCondiciones(consulta, f);
    PaginaCamposValRec::AnadeCampo5(consulta, f);
    // This condition and the next do not come from the filter: they apply whatever the user chose
    // on the pages.
    consulta.add(u"(R.B_VALIDADA = 0)"_s);
    consulta.add(querytext::equals(u"R.V_COD_AGE_CARGO"_s, SesionActiva.CodAgencia));
    consulta.setVisibility(FiltroVisibilidadRecogidas(u"R"_s));
    return consulta;
}
