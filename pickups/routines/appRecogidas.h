#pragma once

#include "data/TfClientDataModule.h"
#include "framework/forms/AbridorRecogidas.h"
#include "pickups/routines/TablasRecogida.h"
#include "shipments/routines/ExisteEnvio.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// The pickup routines that need no window: the parameters and the one-request loads of a pickup
// into the maintenance tables, what the session may do with a pickup, a state added on the
// server, the print rows. They take the data modules they read; the session is SesionActiva. UI
// thread only; server failures reach the caller.

// Sets the table's parameter to valor and, conIdentidad, the five identity parameters from the
// session; every empty value is sent as a single blank. Nothing changes (the table stays open)
// when the parameter, and with identity the user type, branch and regional centre, hold those
// values already; else the table is closed first.
void AsignaParamUsuario(const QString& valor, dataset::MemTable& tabla, bool conIdentidad, const QString& nombreParam);

// The customer's incident types, each quoted and joined by ", ", for a customer or department
// login without the advanced profile's "VerTodasRecInci"; empty for no restriction.
QString TiposIncClienteRec(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos);

// The fifteen entries of a pickup's load in their order, with every table's parameters set for
// the code (the destinations left out in moaRecTralvo).
QList<TMaestroDetalle> EntradasCargaRecogida(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos,
                                             const QString& codigo, TModoAperturaRecogidas modo);
// Loads the pickup with its detail tables in one request, its controls suspended meanwhile; the
// incidents on their last row; the destinations on idDestino (0: none). True when the pickup
// table holds the pickup (it is empty for a code the session may not see).
bool CargaTablasRecogida(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, const QString& codigo,
                         TModoAperturaRecogidas modo, int idDestino);
// The pickup with its notices, references, destinations (not in moaRecTralvo) and plan rows, in
// one request. True when the pickup table holds the pickup.
bool CargaDatosRecogida(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, const QString& codigo,
                        TModoAperturaRecogidas modo);

// Whether the session may modify the pickup at the current row of recogidas, whose states are in
// estados: a customer or department, a branch user of its charge branch, a regional user of the
// centre of one of its branches, an administrator; all but the administrator only while its last
// state is the general variable "EstAltaRec". When not, mensaje is shown under "Información".
bool PuedeModificarRecogida(TfcdmConsultas& consultas, const QString& mensaje, dataset::MemTable& recogidas,
                            dataset::MemTable& estados);
// Whether the session may act on the pickup by branch (its proof and incidents): as
// PuedeModificarRecogida with a branch user of its origin branch and no state test. When not, a
// mensaje that is not empty is shown under "Información".
bool TienePermisoRecogida(TfcdmConsultas& consultas, const QString& mensaje, dataset::MemTable& recogidas);

// Adds the state to the pickup ("PA_GRABA_ESTADO_RECOGIDA"), saved by the session's user: the
// error code, 0 on success, -1 until the server answers. A refusal is shown when mostrarError.
int GrabaEstadoRecogida(const QString& codigo, const QString& codEst, bool mostrarError, bool modDatosTralvo, int numEnvios,
                        double peso, int bultos);

// " where 1 = 2" and an " or R.V_COD = " of each code, quoted.
QString FiltroImpresionRecogidas(const QStringList& codigos);
// Fills the query module's print table with the listed pickups of "INF_RECOGIDAS_EXTRA", field
// by field of the same name, in one request; an empty list does nothing.
void CargaImpresionRecogidas(TfcdmConsultas& consultas, const QStringList& codigos);
// The same for the pickups the fragment (the "AddSQL" of "INF_RECOGIDAS_EXTRA") selects, in the
// order the server returns them; the print table is emptied first.
void CargaImpresionRecogidasConsulta(TfcdmConsultas& consultas, const QString& consulta);
