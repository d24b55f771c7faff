/*
 * Sends the selected incidents to be marked as solved and lists those refused.
 * EnviaSolucionActuaciones receives whether there are rows and two lambdas, one that makes the
 * call and returns the number refused, and one that opens the error list.
 */
#include "shipments/routines/SolucionaActuaciones.h"

#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/EnvioSolucionActuaciones.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

bool MarcaActuacionesSolucionadasEnvio(const QList<IncidenciaASolucionarEnvio>& filas, const TfFormBase& ventana)
{
    // Shared by both lambdas: the call fills it and the error list reads it. They capture by
    // reference, so they must not outlive this function.
    std::optional<EnvIncidenciasMarcaActuStructArray> rechazadas;
    return EnviaSolucionActuaciones(
        !filas.isEmpty(),
        [&] {
            std::optional<EnvIncidenciasMarcaActuStructArray> entrada = EnvIncidenciasMarcaActuStructArray();
            for (const IncidenciaASolucionarEnvio& f : filas) {
                // Kept as a reference so that the assignments write into the array's own element.
                EnvIncidenciasMarcaActuStruct& s = entrada->AddNew();
                s.strCodAgeCargo = f.codAgeCargo;
                s.strCodAgeOri = f.codAgeOri;
                s.strAlbaran = f.albaran;
                s.intIdInci = f.idInci;
                s.strCodTipoInci = f.codTipoInci;
                s.dtFecHoraAltaInci = f.fecHoraAltaInci;
                s.strCodUsuSol = SesionActiva.CodUsuario;
            }
            fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
            fClientDataModule->ServicioMantenimientos()->MarcaActuacionesSolucionadasEnvio(entrada, rechazadas);
            // No array back counts as nothing refused.
            return rechazadas ? int(rechazadas->Count()) : 0;
        },
        [&] {
            // Dereferencing rechazadas relies on this running only after a count above 0.
            AbreModalRegistrada(QString::fromLatin1(kErroresSolucionEnvio), ventana,
                                [&](const VentanaAbierta& v) { v.asigna(props::ArrInciOutRej, *rechazadas); });
        });
}
