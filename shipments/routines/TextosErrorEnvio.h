#pragma once

#include <QtCore/QString>

// The messages of the shipment procedures' error codes: one routine per operation, each the text
// of its named table of service/errortexts.tsv (translated through the message catalogue), or an
// empty text or "Error desconocido" for a code the table does not list, as the table says. A
// routine of two codes takes the step that failed (the option) first.

// The reading error that the client itself gives to a text that is no parcel label, before any
// call; TextoErrorPuntoLectura names it.
namespace ReadingError {
inline constexpr int NotAParcelLabel = -1;
} // namespace ReadingError

// Shipment admission (the shipment save and the shipment imports), proof of delivery, delivery date.
QString TextoErrorImportacion(int codigo);
QString TextoErrorPOD(int codigo);
QString TextoErrorEdicionEnvio(int codigo);
// Courier assignment and the other operations that report their step; courier readings; change of
// courier; mass change of states.
QString TextoErrorOperacion(int opcion, int codigo);
QString TextoErrorTrazaRep(int opcion, int codigo);
QString TextoErrorCambiaRep(int opcion, int codigo);
QString TextoErrorCambiaEstado(int opcion, int codigo);

// Incidents, actions, states, receptions, readings and priorities.
QString TextoErrorImportacionIncidencia(int codigo);
QString TextoErrorComunicaIncidencia(int codigo);
QString TextoErrorActuacion(int codigo);
QString TextoErrorLecturaActuacion(int codigo);
QString TextoErrorResolucionIncidencia(int codigo);
QString TextoErrorCambioEstado(int codigo);
QString TextoErrorRecepcion(int codigo);
QString TextoErrorDatosSorter(int codigo);
QString TextoErrorPuntoLectura(int codigo);
QString TextoErrorTrazaSaca(int codigo);
QString TextoErrorPendienteNuevoReparto(int codigo);
QString TextoErrorPrioridadEnvio(int codigo);
QString TextoErrorPrioridadRecogida(int codigo);

// Documents, charges, receipts, returns and e-mails.
QString TextoErrorEmailCliIncidencia(int codigo);
QString TextoErrorServPreimpreso(int codigo);
QString TextoErrorPagoAuxiliares(int codigo);
QString TextoErrorParteCobertura(int codigo);
QString TextoErrorGarantia(int codigo);
QString TextoErrorCargo(int codigo);
QString TextoErrorBorrarComprobante(int codigo);
QString TextoErrorEdicionBultos(int codigo);
// Code 3 (the return shipment was refused) gives TextoErrorImportacion of codigoAdmision.
QString TextoErrorGenDevEnv(int codigo, int codigoAdmision);
QString TextoErrorEmail(int codigo);
