#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class TfManBase;

namespace dataset {
class MemTable;
}

// The grid of a master-data list: its lookup table, the code column and the name (or
// description) column given.
void MuestraCodigoYNombre(TfManBase& lista, dataset::MemTable& tabla, const QString& campoNombre, const QString& tituloNombre);

// The " Tipo de búsqueda " choice of the address lists: "[F5] Comienza por:", "[F6] Contiene:",
// "[F7] Es igual a:" as ids 0, 1, 2 of the group, "Contiene" checked.
QButtonGroup* CreaTipoBusqueda(QGroupBox& grupo);
// The like pattern of a typed text by search kind: text%, %text%, or the text alone (equal).
QString Patron(const QString& texto, int tipoBusqueda);
// Copies the current row of the list's table into the target's columns (controls held still) and
// the edits' texts (empty for a null value).
void CopiaFilaElegida(const dataset::MemTable& origen, dataset::MemTable* destino, const QStringList& camposLista,
                      const QStringList& camposDestino, const QStringList& camposListaEdits, const QList<QLineEdit*>& edits);
