#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TfFormBase;

// Marking the actions of shipment incidents solved, shared by the shipment form and the incidents
// report: one element per selected row (several rows of one incident give several), the session's
// user the one who solves.
struct IncidenciaASolucionarEnvio {
    QString codAgeCargo, codAgeOri, albaran;
    int idInci = 0;
    QString codTipoInci;
    core::DateTime fecHoraAltaInci;
};

// The error list of the refused incidents, opened by its class name.
inline constexpr const char* kErroresSolucionEnvio = "TfEnvMarcaActuInciError";

// "Debe seleccionar al menos un registro" and false without rows. Else the call, then "Actuaciones
// marcadas como solucionadas correctamente", or "Algunas actuaciones no han podido ser marcadas
// como solucionadas, se muestran a continuación" and the error list over the window; true, so that
// the caller reads its rows again. The call leaves at most once: a lost answer shows that nothing is
// known of the marks and gives false; any other exception of the call goes to the caller, before any
// message.
bool MarcaActuacionesSolucionadasEnvio(const QList<IncidenciaASolucionarEnvio>& filas, const TfFormBase& ventana);
