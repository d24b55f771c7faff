#pragma once

#include <QtCore/QString>

namespace dataset {
class Field;
class MemTable;
class TableAdapter;
struct Change;
} // namespace dataset

// The record-level handlers the data modules attach to their tables and adapters.

// The record-error event of the remote adapters: a refused insert raises EgoClaveDuplicada ("Clave
// duplicada", or for tbEnvIncidencias with "ERCT-9" in the server's text the pending-arrival text),
// a refused update EgoUpdateModificado, a refused delete EgoDeleteNoExiste. Changes that were not
// refused are left alone.
void MapeaErrorActualizacion(dataset::TableAdapter& adapter, const dataset::Change& change, const QString& message,
                             dataset::MemTable& table);

// Before post: the first required field whose value as text is empty raises EgoCampoRequerido
// naming its display label. Blanks and zero are values.
void CompruebaCamposRequeridos(dataset::MemTable& table);

// The change handler of the time-of-day columns (SD_...): the value becomes its hour and minute on
// 1900-01-01, seconds and milliseconds dropped; a null value stays.
void AjustaCampoHora(dataset::MemTable& table, const dataset::Field& field);

// Before delete: an edit or insert in progress is cancelled first.
void CancelaAntesBorrar(dataset::MemTable& table);
