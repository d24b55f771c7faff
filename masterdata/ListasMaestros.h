#pragma once

#include <QtCore/QString>

class TfManBase;

namespace dataset {
class MemTable;
}

// The grid of a master-data list: its lookup table, the code column and the name (or
// description) column given.
void MuestraCodigoYNombre(TfManBase& lista, dataset::MemTable& tabla, const QString& campoNombre, const QString& tituloNombre);
