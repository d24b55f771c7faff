#pragma once

#include "platform/core/Amount.h"
#include "platform/remoting/DataParameterArray.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class MarcadoRejilla;

namespace dataset {
class MemTable;
}

// The deposit ("Ingresar") and the validation ("Validar") of the collections report: the rows they
// take (the marked rows the grid shows), the confirmation, the inputs of the server's procedures
// and the rows taken out of the list afterwards.
namespace liquidaciones {

inline constexpr auto ProcIngresaEnvAux = u"PA_INGRESA_ENV_AUX";
inline constexpr auto ProcValidaEnvAux = u"PA_VALIDA_ENV_AUX";
// The observations' length.
inline constexpr int MaxObsAux = 100;

struct FilaAux {
    QString ageCargo, ageOri, albaran;
    core::Amount importe;
    // The 22 characters of the key, as the procedures read them.
    QString Clave() const { return ageCargo + ageOri + albaran; }
};

struct SeleccionAux {
    QList<FilaAux> filas;
    // The exact sum of the rows' amounts.
    core::Amount total;
};

// The marked rows the grid shows, in table order, with their exact total.
SeleccionAux SeleccionVisibleAux(const MarcadoRejilla& marcado);

// "<Root> <Item Valor = 'key'/> … </Root>", each key escaped.
QString ClavesXMLAux(const SeleccionAux& seleccion);

// The amount as the money columns show it (decimal comma).
QString TextoImporteAux(core::Amount importe);

enum class OperacionAux { Ingreso, Validacion };

// "¿Confirma que desea realizar el ingreso (la validación) …? El Importe total es: " with the
// total, then the count of the rows.
QString ConfirmacionAux(OperacionAux operacion, const SeleccionAux& seleccion);
// The error shown when the server refuses or cannot be reached.
QString ErrorOperacionAux(OperacionAux operacion);

// What the window hands over: the kind's letter, the operation date (a branch user's deposit
// takes the server's whatever it says), the observations and, for a deposit, the bank.
struct DatosOperacionAux {
    QChar tipo = u'R';
    std::optional<QDate> fecha;
    QString observaciones;
    int idBanco = 0;
};

remoting::DataParameterArray EntradasOperacionAux(OperacionAux operacion, const SeleccionAux& seleccion, const DatosOperacionAux& datos);

// The rows handled, out of the list without change log; the cursor back at its former position,
// or at the last row when fewer remain.
void QuitaFilasAux(dataset::MemTable& tabla, const SeleccionAux& seleccion);

} // namespace liquidaciones
