#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace liquidaciones {

// The collection kinds of the maintenance's combo, in the order of TiposAux: "Reembolso" R,
// "Porte Debido" P, "Anticipo" A, "Cobro Cuenta Cliente" C.
inline constexpr int NumTiposAux = 4;
// The letter of an item; any item past the list is the last kind's.
QChar LetraTipoAux(int tipo);
// The item of a letter: R 0, P 1, A 2, any other 3.
int TipoDeLetraAux(QChar letra);
QString CaptionTipoAux(int tipo);
// The shipment's amount of the kind (F_REEMBOLSO, F_PORTE_DEB, F_ANTICIPO, F_COB_CLI).
QString CampoImporteAux(int tipo);

// The three dates of a collection row, in the order each needs the one before.
enum class FechaAux { Ingreso, Validacion, Pago };
QString CampoFechaAux(FechaAux fecha);
QString CampoUsuarioAux(FechaAux fecha);

struct CampoAux {
    QString campo;
    core::Variant valor;
    bool operator==(const CampoAux&) const = default;
};

// What leaving a date of a row being edited writes. Filled with its user empty: the user, the one
// remembered when the edit began or else the session's. Emptied: the data that date carries and,
// for the deposit, the validation too (the bank identifiers back to 0).
QList<CampoAux> SalidaFechaAux(FechaAux fecha, bool llena, bool usuarioVacio, const QString& recordado, const QString& codUsuario);

// Whether the session may change or delete the collection row: always, but an agency user (type
// "1") on a regional or national shipment ("R", "N") only while neither validated nor paid.
bool PuedeModificarAux(const QString& tipoUsuario, bool envioCargado, const QString& tipoEnvio, bool validado, bool pagado);

// The controls of the data groups an edit enables.
struct GruposAux {
    bool ingreso = false;      // bank, observations and user of the deposit
    bool fechaIngreso = false; // "Fecha &ingreso" itself
    bool validacion = false;
    bool pago = false;
    bool operator==(const GruposAux&) const = default;
};
// HabilitaDatos: with todos every group; without it the deposit alone, while it has no date. An
// agency user never types the deposit date (the server's).
GruposAux HabilitaDatosAux(bool todos, bool sinFechaIngreso, bool usuarioAgencia);

// A save the row's dates refuse: its title, message and the date focused.
struct ErrorGrabacionAux {
    QString titulo;
    QString texto;
    FechaAux foco;
    bool operator==(const ErrorGrabacionAux&) const = default;
};
// A validation needs a deposit; a deposit and a payment need their bank.
std::optional<ErrorGrabacionAux> CompruebaGrabacionAux(bool ingreso, bool validacion, bool pago, bool bancoIngreso, bool bancoPago);

// The fields "Borrar Pago" sets, in order, before the save.
QList<CampoAux> BorradoPagoAux();

} // namespace liquidaciones
