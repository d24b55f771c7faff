#pragma once

#include <functional>

class QObject;

namespace dataset {
class MemTable;
}

// Runs a window's rule whenever a table loads, closes, moves or changes state, for as long as
// contexto lives. A state change while the table's bound controls are frozen waits for their thaw,
// which tells a reset, or the row's change, whenever the state, row or values it leaves differ:
// a load that closes and fills the table under frozen controls runs the rule at the thaw only.
void SigueTabla(QObject* contexto, dataset::MemTable& tabla, std::function<void()> regla);
