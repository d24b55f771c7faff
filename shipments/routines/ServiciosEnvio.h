#pragma once

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/TModoApertura.h"
#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <optional>

class RemoteCommand;

// The routines that lead from a shipment to what follows it: the service generated from it (a
// return, an acknowledgement, a returned or a re-channelled shipment), the manual kilometres
// charge after a save, and the settlement of one shipment by the server. UI thread only.

// A kind of associated service (1 return, 2 acknowledgement, 3 returned, 4 re-channelled): the
// question that offers it, the mode in which the shown form prepares it and the mode that opens
// the form for it.
struct TServicioAsociado {
    QString Pregunta;
    TModoApertura Modo;
    TModoApertura ModoOut;
};
std::optional<TServicioAsociado> ServicioAsociado(int Tipo);
// The kind's question in a "Confirmación" box; false without asking for another kind.
bool AceptaServicioAsociado(int Tipo);

// Asks whether to generate the associated service of the kind (1 return, 2 acknowledgement, 3
// returned, 4 re-channelled) and on Yes opens the shipment form modally at the key in the kind's
// "Out" mode; once it closed, answers the shipment it saved (Guardado false when none). No, or
// another kind (not asked), gives none.
std::optional<TEnvioGuardado> GeneraServicioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, int Tipo);

// The save's kilometres message ("fKmsMan: " and the kilometres) when the user wants to enter the
// kilometres charge by hand; empty on No or for a text without the mark (not asked).
QString PreguntaCargoKms(const QString& Mensaje);

// Runs the settlement procedure ("PA_LIQ_CLI" or "PA_LIQ_PROVE_COMPLETA") of the 22-character
// shipment code on the command; the customer filter goes only to the first, the four supplier
// flags only to the second. Its outputs are not read; server failures reach the caller.
void EjecutaLiquidacion(const QString& IdSesion, const QString& CodCR, const QString& Envio, const core::DateTime& FecIni,
                        const core::DateTime& FecFin, bool Recalcular, bool PrecioCerrado, RemoteCommand& Comando,
                        const QString& Procedimiento, const QString& Agencias, const QString& FiltroClientes, bool LiqProve,
                        bool LiqProveTransito, bool LiqProveIncidencias, bool ActualizaCliEsp);
