#pragma once

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// Questions about branches and currency answered from the lookup tables.

// When the currencies table (opened if closed) has the code, the session's currency values take
// that row; otherwise they stay as they are.
void CargaDatosMoneda(const QString& codMoneda, dataset::MemTable& monedas);
// The regional centre of the branch (V_COD_CR of its row), empty when there is none.
QString CodigoCentroRegional(dataset::MemTable& agencias, const QString& codAgencia);
// " " when the first code equals both others, "P" when it equals the second only, "R" the third
// only, "I" neither.
QString TipoRelacionAgencia(const QString& primera, const QString& segunda, const QString& tercera);
