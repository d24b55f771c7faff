/*
 * Runs the apply action on whichever request list the window shows, handing AplicaSolicitudes the
 * message boxes, the general variables and the service, then refreshes the window according to the
 * result.
 */
#include "reports/requests/apply/ComandoAplicarSolicitudesAC.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/ServiciosCanalPrincipal.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "reports/requests/TfInfSolicitudesAC.h"
#include "reports/requests/apply/AplicacionSolicitudesAC.h"
#include "service/IMantenimientosService.h"

namespace solicitudes {

void ConectaAplicarSolicitudesAC(TfInfSolicitudesAC& informe)
{
    // The handler keeps informe by reference, so the window must outlive this connection.
    informe.ConectaAplicar([&informe] {
        PaginaListaSolicitudesAC& lista = informe.ListaMostrada();
        if (!lista.ConFilas())
            return;
        dataset::MemTable& variables = fcdmConsultas->tbConsVarGen;
        // AplicaSolicitudes takes the resolution from this table, so it has to be open before the
        // call.
        if (!variables.isActive())
            variables.open();
        const DialogosAplicacion dialogos{
            [](const QString& pregunta) { return MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES; },
            [](const QString& texto) { MuestraMensaje(rsgInformacion, texto, MB_ICONINFORMATION, MB_OK); }};
        const ResultadoAplicacion r =
            AplicaSolicitudes(lista.Tipo(), lista.Tabla(), variables, ServicioMantenimientosPrincipal(), dialogos);
        // Other outcomes, a full success included, keep the rows as AplicaSolicitudes left them.
        if (r.fin == FinAplicacion::Fallida)
            informe.bbtnAplicarFiltroClick();
        informe.HabilitaBotones();
    });
}

} // namespace solicitudes
