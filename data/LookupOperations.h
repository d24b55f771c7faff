#pragma once

#include "data/ListFormInterface.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QLineEdit;

namespace dataset {
class MemTable;
}

// Code fields: picking a row in a lookup's list form, validating a typed code against a lookup
// table, and restricting a detail table to the rows of given keys.
//
// Field pairs are parallel lists: sourceFields of the lookup table, targetFields of the record
// being edited (which the caller has in edit or insert state). Controls show the text of the
// lookup field of the same position in controlFields.

// Opens a list form of the factory's class in a search mode (consultation for a ConsultasService
// table, maintenance otherwise) with its title and rights, shows its table filtered by filter (or
// unfiltered without one) and sorted by sortColumn when given; when a row is chosen, copies it
// into the targets and the controls. With restaurarFiltro the table's earlier filter comes back.
// True when a row was chosen.
bool SeleccionaRegistro(const ListFormFactory& listForm, dataset::MemTable* target, const QStringList& sourceFields,
                        const QStringList& targetFields, const QStringList& controlFields,
                        const QList<QLineEdit*>& controls, const QString& nomMenu, const QString& captionMenu,
                        const QString& sortColumn, const QString& filter, bool restaurarFiltro);
bool SeleccionaRegistroCampos(const ListFormFactory& listForm, dataset::MemTable* target, const QStringList& sourceFields,
                              const QStringList& targetFields, const QString& nomMenu, const QString& captionMenu,
                              const QString& sortColumn, const QString& filter, bool restaurarFiltro);
bool SeleccionaRegistroEdits(const ListFormFactory& listForm, const QStringList& controlFields,
                             const QList<QLineEdit*>& controls, const QString& nomMenu, const QString& captionMenu,
                             const QString& sortColumn, const QString& filter, bool restaurarFiltro);

// Looks the code up in the lookup table on keyFields (names joined by ";", one code value per key
// field), under filter when given. Found: targets take the source values and controls their
// texts; otherwise targets take their defaults and controls are emptied, with no message. A code
// whose values are all empty texts or nulls is no code: the lookup table is not touched. With
// restaurarFiltro the lookup's earlier filter comes back; without it the lookup keeps the filter
// set here. True when found.
bool ValidaCodigo(dataset::MemTable& lookup, dataset::MemTable* target, const QList<core::Variant>& codigo,
                  const QString& keyFields, const QString& filter, bool restaurarFiltro, const QStringList& sourceFields,
                  const QStringList& targetFields, const QList<QLineEdit*>& controls, const QStringList& controlFields,
                  const QList<QLineEdit*>& controls2, const QStringList& controlFields2);
bool ValidaCodigoTabla(dataset::MemTable& lookup, dataset::MemTable* target, const QList<core::Variant>& codigo,
                       const QString& keyFields, const QString& filter, bool restaurarFiltro,
                       const QStringList& sourceFields, const QStringList& targetFields,
                       const QList<QLineEdit*>& controls, const QStringList& controlFields);
bool ValidaCodigoEdits(dataset::MemTable& lookup, const QList<core::Variant>& codigo, const QString& keyFields,
                       const QString& filter, bool restaurarFiltro, const QList<QLineEdit*>& controls,
                       const QStringList& controlFields);
bool ValidaCodigoCampos(dataset::MemTable& lookup, dataset::MemTable* target, const QList<core::Variant>& codigo,
                        const QString& keyFields, const QString& filter, bool restaurarFiltro,
                        const QStringList& sourceFields, const QStringList& targetFields);

// Filters the table to the rows whose fields compare with the values by the operator, or that are
// generic rows: a single blank in a text or GUID field, a negative number in an integer field.
// Fields of other types add no condition.
void FiltraDetalle(dataset::MemTable& table, const QStringList& campos, const QString& operador,
                   const QList<core::Variant>& valores);
