#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "platform/remoting/DataParameterArray.h"
#include "settlements/charges/TStructCargos.h"

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The charge's save ("PA_GRABA_CARGO") and its cancellation ("PA_ANULA_CARGO"): the inputs from the
// charge row and the login, the outputs back into the row.
namespace cargos {

inline constexpr auto ProcGrabaCargo = u"PA_GRABA_CARGO";
inline constexpr auto ProcAnulaCargo = u"PA_ANULA_CARGO";

// Who saves: a staff login gives its user for the claim, resolution and creator; a customer or
// department login its customer (and department) and branch as creator.
struct Autor {
    quint8 tipoLogin = 0;
    QString usuario;
    QString cliente;
    QString departamento;
    QString agencia;
};
Autor AutorSesion();

// The 23 inputs of the save, in order, from the row; a new charge sends an empty code.
remoting::DataParameterArray EntradasGrabaCargo(const dataset::MemTable& cargos, TModoAperturaCargos modo, const Autor& autor);
// The two inputs of the cancellation.
remoting::DataParameterArray EntradasAnulaCargo(const dataset::MemTable& cargos, const Autor& autor);

// The save's error code: 0 saved; any other code is a failure (a negative one too).
int CodigoError(const remoting::DataParameterArray& salida);
// The outputs of a save into the row (in edit or insert state), each only when given: the
// creation time, the claim user and time, the resolution user and time of a cancelled charge
// (cleared otherwise), the code, the kind and both prices.
void AplicaSalidas(dataset::MemTable& cargos, const remoting::DataParameterArray& salida, const QString& codUsuario);

// The row as a modal window hands it to its opener, with the type's description shown.
TStructCargos EstructuraDe(const dataset::MemTable& cargos, const QString& desTipoCargo);

} // namespace cargos
