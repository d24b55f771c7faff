#pragma once

#include <QtCore/QString>

// How the error codes of the shipment procedures reach the user: the caller reads the code (0 is
// success, nothing shown); a text routine turns it into the text of its table; the text is shown
// in an "Error" box with the information icon (the routines below) or in the error window
// TfEnvError, whose operation picks the text routine. Nothing here retries a procedure.

// The operations of the error window.
enum class TOperacionEnvError {
    Ninguna, // the label stays empty
    Estado,
    Traza,
    AsignaRep,
    CambiaFecEntr,
    TrazaRep,
    CambiaRep,
    CambiaEstado,
    EtiquetasRef,
    GenDevEnv,
    TrazaSaca,
    ComunicaIncidencia,
};

// The operation's name ("Traza", …); empty for Ninguna.
QString NombreOperacionEnvError(TOperacionEnvError operacion);
// The text the error window shows for the operation and the codes.
QString TextoErrorVentana(TOperacionEnvError operacion, int error, int opcionError);

// The "Error" boxes. A code given as text is read as an integer (0 when it is none).
void MuestraErrorEstado(const QString& codigo);
void MuestraErrorPOD(const QString& codigo);
// Only codes 1 to 12; any other shows nothing.
void MuestraErrorLectura(const QString& codigo);
// Only codes 1 to 6; any other shows nothing.
void MuestraErrorRecepcion(int codigo);
void MuestraErrorCargo(int codigo);
void MuestraErrorEmailCli(const QString& codigo);
