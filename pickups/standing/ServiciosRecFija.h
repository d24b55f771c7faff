#pragma once

#include "framework/forms/AbridorRecogidas.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace dataset {
class MemTable;
}

// What the standing pickups form asks of the save, the search list and the notice windows.
namespace serviciosrecfija {

// The posted row sent to the server under the entry's save key; true when stored (the server's
// code, time stamp and carriage forward written back), otherwise its refusal shown.
bool Graba(QWidget* padre, dataset::MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave);
// The current row deleted on the server; true when it was.
bool Borra(QWidget* padre, dataset::MemTable& tabla);
// The code picked in the search list of the mode; none when cancelled.
std::optional<QString> Busca(QWidget* padre, TModoAperturaRecFijas modo);
// The search list fetched again keeping its row, when it is open.
void RefrescaBusqueda();

} // namespace serviciosrecfija
