#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace liquidaciones {

// A marked courier day of the invoicing grid.
struct DiaMarcadoFactRep {
    QDate fecha;
    QString codRep;
};

// The marked rows of tbFactRep (B_MARCAR), in table order from the first.
QList<DiaMarcadoFactRep> DiasMarcadosFactRep(dataset::MemTable& factRep);

// " and ((A.D_FECHA = 'yyyymmdd' and A.V_COD_REP = 'courier') or (…))": the marked courier days
// under the alias; empty without any.
QString CondicionMarcadosFactRep(const QList<DiaMarcadoFactRep>& dias, const QString& alias);

} // namespace liquidaciones
