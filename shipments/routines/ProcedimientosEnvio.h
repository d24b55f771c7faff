#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// The shipment procedures that many windows share: recording a state, a reading of a parcel (a
// plain one or a supervisor's) and the customer's e-mail of an incident, through
// EjecutaComandoServidor on the maintenance data module's remote command; and the two tests of
// what the user may do with a shipment. The saving party of each call is the session's login.
// UI thread only; server failures reach the caller.

// A state's outcome: both -1 until the server answers.
struct TResultadoEstado {
    int CodError = -1;
    int CodInfo = -1;
};

// A reading's counts: the shipment's parcels, those read so far and, for a supervisor's reading,
// the outcome of the control.
struct TLecturaBulto {
    int Total = 0;
    int Leidos = 0;
    int CodErrorControl = 0;
};

// "PA_GRABA_ESTADO_ENVIO"; a refusal is shown with MuestraErrorEstado when mostrarError.
TResultadoEstado GrabaEstadoEnvio(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& codEst,
                                  bool pantResInci, bool procManual, bool mostrarError);
// Whether the user may add a state to the shipment of the table's current row: a branch user to
// those of his destination branch, a regional administrator to those with a branch of his centre
// (by tbConsAgencias), an administrator to all, nobody else.
bool PuedeInsertarEstado(dataset::MemTable& tabla);
// The filter of the state types a user may record by hand on shipments (tbConsTipoEstados): the
// active ones of shipments or of both, those marked automatic for an administrator alone.
QString FiltroEstadosManuales();

// "PA_GRABA_TRAZA_ENVIO" for the parcel label codigo at the reading point: the error code, 0 on
// success with the counts in lectura. A refusal is shown with MuestraErrorLectura when
// mostrarError. A text that is no parcel label never reaches the server: it gives
// ReadingError::NotAParcelLabel, whose reading-point text is its own.
int RegistraTraza(const QString& codigo, const QString& codPto, bool verificaEnvio, bool validaEnvio, bool devuelveLeidos,
                  bool verificaLeido, TLecturaBulto& lectura, bool mostrarError);
// "PA_GRABA_TRAZ_CONTROL_SUP": the supervisor's reading, controlling the destination branch and
// the delivery day when asked; no message.
int RegistraTrazaControlSup(const QString& codigo, const QString& codPto, bool conAgeDes, const QString& codAgeDes, bool conFecEntr,
                            const std::optional<core::DateTime>& fecEntr, TLecturaBulto& lectura);
// RegistraTraza of a reading window: the OK or error sound when sonido, and on a failure the
// error window of operation "Traza" when mostrarVentana.
int RegistraLecturaBulto(const QString& codigo, const QString& codPto, const QString& nomMenu, const QString& captionMenu, bool validaEnvio,
                         bool mostrarVentana, TLecturaBulto& lectura, bool sonido, bool verificaEnvio, bool verificaLeido);
// The same around RegistraTrazaControlSup.
int RegistraLecturaControlSup(const QString& codigo, const QString& codPto, const QString& nomMenu, const QString& captionMenu,
                              bool conAgeDes, const QString& codAgeDes, bool conFecEntr, const std::optional<core::DateTime>& fecEntr,
                              bool mostrarVentana, TLecturaBulto& lectura, bool sonido);

// "PA_GRABA_MENSAJE_GI_EMAIL_CLI": the code (-1 until the server answers); a refusal is shown in
// an "Error" box.
int GeneraEmailCliIncidencia(const QString& ageCargo, const QString& ageOri, const QString& albaran, int idEnvInc);

// After a save, whether the user may still see the shipment: a branch user one of his branch
// (charge, origin or destination), a regional administrator one with a branch of his centre, an
// administrator every one, a customer one charged to his branch for him, a department one of his
// too. A destination branch that is a single blank lets every user type but the customer's and
// the department's see it. tipoEnvio is not read.
bool PuedeVerEnvio(const QString& ageCargo, const QString& ageOri, const QString& ageDes, const QString& cliente,
                   const QString& departamento, const QString& tipoEnvio);
