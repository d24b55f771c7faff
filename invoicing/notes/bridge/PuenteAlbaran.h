#pragma once

#include "platform/remoting/DataParameterArray.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace dataset {
class MemTable;
}

// The passage between a service's bridge line (tbServPuente) and the delivery note made of it
// (tbAlbaranes with its notices row, tbAlbAvisos), and the check of the note by the server.
namespace facturacion {

// The note's fields a bridge line carries, key first (71), and the notices row's (32).
const QStringList& CamposAlbaranPuente();
const QStringList& CamposAvisosPuente();

// CargaAlbaranDesdeServPuente after the note's tables were opened empty: a note row and a notices
// row appended with the line's values, nulls kept, and posted. A null into a field the note
// requires takes its default (F_BASE_IMP 0), or the row could not be posted.
void CopiaServPuenteAAlbaran(const dataset::MemTable& servPuente, dataset::MemTable& albaranes, dataset::MemTable& albAvisos);
// CargaAlbaranDesdeServPuente: the note's tables fetched empty (TraeAlbaran of an empty key),
// then the copy above.
void CargaAlbaranDesdeServPuente(dataset::MemTable& servPuente, dataset::MemTable& albaranes, dataset::MemTable& albAvisos);
// An accepted note into the line being edited or inserted, which is posted: every field but the
// key (69), and the notices row's but its key (30), nulls kept. A note without notices row (a
// local note) gives empty lists and unset flags.
void CopiaAlbaranAServPuente(const dataset::MemTable& albaranes, const dataset::MemTable& albAvisos, dataset::MemTable& servPuente);

// Whether the current bridge line is the note's (its number and sub-number).
bool EsLineaDelAlbaran(const dataset::MemTable& servPuente, const dataset::MemTable& albaranes);

// The 16 inputs of "PA_GRABA_ALBARAN_ERROR" as its parameter file declares them, from the note row
// and the branch (the form value CodAgencia): a null text field gives an empty text, a null date or
// time stays null.
remoting::DataParameterArray EntradasGrabaAlbaran(const dataset::MemTable& albaranes, const QString& codAgencia);
// Runs the check on the invoicing module's remote command; its iCodErrorOut (0: accepted).
int CompruebaAlbaranServidor(const dataset::MemTable& albaranes);

// GrabaAlbaran, the note and its notices row posted first where they are being edited: the check
// (comprueba); code 0 copies the note into the bridge line and gives true; another code shows its
// text in an "Error" box, puts the note back in editing (its notices row too, unless the
// sub-number box reads "000") and leaves the line untouched.
bool GrabaAlbaran(dataset::MemTable& albaranes, dataset::MemTable& albAvisos, dataset::MemTable& servPuente,
                  const QString& subalbaranCaja,
                  const std::function<int(const dataset::MemTable&)>& comprueba = CompruebaAlbaranServidor);

// AbreAlbaranDesdeServicio, the bridge line current in servPuente (appended for a new line, in edit
// for an existing one): a form on screen is cancelled and closed first; the form registered as
// TfAlbaranes opens modally with the mode, the main window's "Servicios" entry as its menu name and
// caption, reset, and an existing line copied into the note. Unless it closes with OK the line's
// changes are cancelled. True for OK; false while no form is registered.
bool AbreAlbaranDesdeServicio(bool nueva, dataset::MemTable& servPuente);

} // namespace facturacion
