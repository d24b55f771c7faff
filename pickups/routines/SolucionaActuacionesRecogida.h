#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TfFormBase;

// Marking the actions of pickup incidents solved, shared by the pickup form and the pickup
// incidents report: one element per selected row, the session's user the one who solves.
struct IncidenciaASolucionarRecogida {
    QString codRecogida;
    int idInci = 0;
    QString codTipoInci;
    core::DateTime fecHoraAltaInci;
};

// The error list of the refused incidents, opened by its class name.
inline constexpr const char* kErroresSolucionRecogida = "TfRecMarcaActuInciError";

// "Debe seleccionar al menos un registro" and false without rows. Else the call, then "Actuaciones
// marcadas como solucionadas correctamente", or "Algunas actuaciones no han podido ser marcadas
// como solucionadas, se muestran a continuación" and the error list over the window; true, so that
// the caller reads its rows again. An exception of the call goes to the caller, before any message.
bool MarcaActuacionesSolucionadasRecogida(const QList<IncidenciaASolucionarRecogida>& filas, const TfFormBase& ventana);
