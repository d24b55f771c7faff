/*
 * Sends the selected incidents to the maintenance service to have their actions marked as solved,
 * and opens the error list for those it refuses. EnviaSolucionActuaciones runs the sequence; this
 * code gives it the test for rows, the call and the opening of the list.
 */
#include "pickups/routines/SolucionaActuacionesRecogida.h"

#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/EnvioSolucionActuaciones.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "service/IMantenimientosService.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"

using namespace Qt::Literals::StringLiterals;

bool MarcaActuacionesSolucionadasRecogida(const QList<IncidenciaASolucionarRecogida>& filas, const TfFormBase& ventana)
{
    // Declared outside both lambdas because the call fills it and the error list reads it.
    std::optional<RecIncidenciasMarcaActuStructArray> rechazadas;
    return EnviaSolucionActuaciones(
        !filas.isEmpty(),
        [&] {
            std::optional<RecIncidenciasMarcaActuStructArray> entrada = RecIncidenciasMarcaActuStructArray();
            for (const IncidenciaASolucionarRecogida& f : filas) {
                RecIncidenciasMarcaActuStruct& s = entrada->AddNew();
                s.strCodRecogida = f.codRecogida;
                s.intIdInci = f.idInci;
                s.strCodTipoInci = f.codTipoInci;
                s.dtFecHoraAltaInci = f.fecHoraAltaInci;
                // The solver is the session's user, the same on each element, and not part of the
                // caller's rows.
                s.strCodUsuSol = SesionActiva.CodUsuario;
            }
            fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
            fClientDataModule->ServicioMantenimientos()->MarcaActuacionesSolucionadasRecogida(entrada, rechazadas);
            // No array back counts as no refusals.
            return rechazadas ? int(rechazadas->Count()) : 0;
        },
        [&] {
            // Dereferences rechazadas, so it may run only after the call has reported a count
            // above 0.
            AbreModalRegistrada(QString::fromLatin1(kErroresSolucionRecogida), ventana,
                                [&](const VentanaAbierta& v) { v.asigna(props::ArrRecInciOutRej, *rechazadas); });
        });
}
