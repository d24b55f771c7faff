#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace dataset {
class MemTable;
}

// The description rows of the prints of a record's form (the names behind its codes, the fax
// sheet of its incident): lookups opened as the prints need them and one row alone in its local
// table, so that a print never shows an earlier record's names.
namespace descripciones {

// The column of the current row; empty when the table is closed or empty.
QString Texto(const dataset::MemTable& tabla, const QString& campo);
// Opened when closed.
void Abre(dataset::MemTable& tabla);
// Closed and opened again with the parameters given, so that they take effect.
void Reabre(dataset::MemTable& tabla, const QList<std::pair<QString, QString>>& parametros);
// Every row (RV_VERSION 0), when closed.
void AbreTodas(dataset::MemTable& tabla);
// The column of the lookup's row with that code (V_COD); empty when none has it.
QString Nombre(const dataset::MemTable& lookup, const QString& codigo, const QString& campo);
// The table emptied, then one posted row with the values that are not empty.
void FilaUnica(dataset::MemTable& tabla, const QList<std::pair<QString, QString>>& valores);

} // namespace descripciones
