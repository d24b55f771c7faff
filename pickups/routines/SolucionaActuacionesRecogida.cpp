#include "pickups/routines/SolucionaActuacionesRecogida.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "service/IMantenimientosService.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

} // namespace

bool MarcaActuacionesSolucionadasRecogida(const QList<IncidenciaASolucionarRecogida>& filas, const TfFormBase& ventana)
{
    if (filas.isEmpty()) {
        informa(u"Debe seleccionar al menos un registro"_s);
        return false;
    }
    std::optional<RecIncidenciasMarcaActuStructArray> entrada = RecIncidenciasMarcaActuStructArray();
    for (const IncidenciaASolucionarRecogida& f : filas) {
        RecIncidenciasMarcaActuStruct& s = entrada->AddNew();
        s.strCodRecogida = f.codRecogida;
        s.intIdInci = f.idInci;
        s.strCodTipoInci = f.codTipoInci;
        s.dtFecHoraAltaInci = f.fecHoraAltaInci;
        s.strCodUsuSol = SesionActiva.CodUsuario;
    }
    std::optional<RecIncidenciasMarcaActuStructArray> rechazadas;
    try {
        // Sent again after a lost answer, the call would find the incidents it solved already
        // solved and list them as refused: it leaves at most once.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->MarcaActuacionesSolucionadasRecogida(entrada, rechazadas);
    } catch (const std::exception& e) {
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle las actuaciones: no se sabe si se han marcado.\n"
                       "Aplique el filtro de nuevo antes de volver a marcarlas."_s,
                       MB_ICONWARNING, MB_OK);
        return false;
    }
    if (rechazadas && rechazadas->Count() > 0) {
        informa(u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s);
        AbreModalRegistrada(QString::fromLatin1(kErroresSolucionRecogida), ventana,
                            [&](const VentanaAbierta& v) { v.asigna(props::ArrRecInciOutRej, *rechazadas); });
    } else {
        informa(u"Actuaciones marcadas como solucionadas correctamente"_s);
    }
    return true;
}
