#pragma once

#include "framework/forms/AbridorRecogidas.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QWidget;

namespace dataset {
class MemTable;
}

namespace remoting {
class DataParameterArray;
}

// The save of a standing pickup through "PA_GRABA_RECFIJA" and its deletion through the table's
// change log, for the standing pickups form of either mode.
namespace recfijas {

// The 71 inputs of PA_GRABA_RECFIJA for the current row of tabla (tbRecFijas or tbTralvoFijos), in
// order: the agencies of the sides whose B_MOD_AGE_ORI / B_MOD_AGE_DES is set (else ""), the
// times as "01/01/1900 hh:mm" or null, the session's user, in moaTralvoFijo bRecProgWeb true and
// the four notices "", and last the entry's save key (vClave: the same for every save of one
// entry, so that the server stores once an entry whose reply was lost and that is saved again).
QList<core::Variant> EntradasGrabaRecFija(const dataset::MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave = {});
// The same inputs, named, as they travel.
remoting::DataParameterArray ParametrosGrabaRecFija(const dataset::MemTable& tabla, TModoAperturaRecFijas modo,
                                                    const QString& clave = {});

struct ResultadoRecFija {
    bool grabada = false;
    int codError = 0;
    QString mensaje;
};

// Posts the row when it is being edited and sends it; on success writes "vCodOut" and
// "dFecHoraAltaOut" (a new row) and "fPorteDebOut" back into the row without logging, the row
// posted and its change log cleared; on a refusal leaves the row in edit with the typed values and
// returns the code and its text (MuestraErrorRecFija's). A request that may have reached the
// server without its answer coming back returns code 0 and the text that says so; any other
// failure of the call (the server's refusal of an input, a connection refused) reaches the caller;
// either way the row is back in edit, and a new row is never sent twice. The bound controls are
// frozen throughout: each reads the row once at most, when the save is over.
ResultadoRecFija GrabaRecFija(dataset::MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave = {});
// The box of a refusal or of a lost answer, titled "Error"; nothing for a saved row.
void MuestraErrorRecFija(QWidget* padre, const ResultadoRecFija& r);
// Deletes the current row and applies the change log (the data module's remote update); a row
// already gone on the server (EgoDeleteNoExiste) shows its message titled "Error", reloads the
// table and answers false. Other failures reach the caller, the row restored.
bool BorraRecFija(QWidget* padre, dataset::MemTable& tabla);

} // namespace recfijas
