/*
 * Turns the settings of the pickups report into one query fragment, which every tab's static step
 * extends in turn.
 */
#include "pickups/reports/ConsultaInfRecogidas.h"

#include "pickups/reports/FechasInfRecogidas.h"
#include "pickups/reports/PaginaAuxiliares.h"
#include "pickups/reports/PaginaCamposPersonalizados.h"
#include "pickups/reports/PaginaCargo.h"
#include "pickups/reports/PaginaDepartamentos.h"
#include "pickups/reports/PaginaEstado.h"
#include "pickups/reports/PaginaEstadoEnvio.h"
#include "pickups/reports/PaginaMensajesInfRec.h"
#include "pickups/reports/PaginaOtrasTablas.h"
#include "pickups/reports/PaginaRepartidor.h"
#include "pickups/reports/PaginaRutas.h"

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

// Session data arrives as a parameter and is not read from SesionActiva, so the result depends on
// the arguments given. A failed check leaves its message as its step runs, so moving a step also
// changes the order of the messages.
QueryFragment ConsultaInfRecogidas(const FiltroInfRecogidas& f, const SesionInfRecogidas& sesion)
{
    QueryFragment q;
    FechasInfRecogidas::AnadeFechas(q, f);
    PaginaAuxiliares::AnadeImportes(q, f);
    PaginaEstado::AnadeLeidas(q, f);
    PaginaEstado::AnadeUltimo(q, f);
    PaginaEstadoEnvio::AnadeEstadoEnvio(q, f);
    PaginaEstado::AnadePasados(q, f);
    // The last argument is the message for a selection that requires at least one item and has
    // none.
    AnadeSeleccion(q, u"R.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    PaginaOtrasTablas::AnadeCargos(q, f);
    PaginaOtrasTablas::AnadeIncidencias(q, f);
    PaginaOtrasTablas::AnadePOD(q, f);
    PaginaRepartidor::AnadeRepartidor(q, f, sesion);
    AnadeSeleccion(q, u"R.V_COD_AGE_CARGO"_s, f.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
    PaginaCargo::AnadeClientes(q, f.clientes);
    AnadeSeleccion(q, u"R.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(q, u"R.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    PaginaDepartamentos::AnadeDepartamentos(q, f.departamentos);
    AnadeSeleccion(q, u"R.V_COD_AGE_SOL"_s, f.ageSol, u"Debe indicar al menos una agencia de solicitud"_s);
    // A Tralvo search keeps only web-scheduled pickups, the same flag for which
    // ComandosInfRecogidas disables the button to the shipment.
    if (sesion.busquedaTralvo)
        q.add(u"R.B_REC_PROG_WEB = 1"_s);
    PaginaCamposPersonalizados::AnadeCampos(q, f);
    PaginaCamposPersonalizados::AnadeCampo5(q, f);
    PaginaMensajesInfRec::AnadeMensajes(q, f);
    PaginaRutas::AnadeRutas(q, f);
    q.setVisibility(sesion.visibilidad);
    return q;
}

} // namespace recogidas
