#pragma once

#include "platform/core/Amount.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The rows of the cheque tables (tbTalones, tbTalonesJuntoACartasPago) that the cheque templates
// print: payee, amount in figures and words, place, and issue and due dates as day, month name and
// year.
namespace liquidaciones {

struct FilaTalon {
    QString codBene, razSocBene;
    core::Amount importe;
    QString ciudad;
    QDate fechaPago, fechaVen;
};

// Appends the cheque to the table (opened empty when closed), left in edit for the caller to add
// its own fields and post.
void AnadeTalon(dataset::MemTable& tabla, const FilaTalon& fila);

// The town (V_POB) of the agency in the cached agencies table; empty when not found.
QString CiudadAgencia(const QString& agencia);
// The agency's name as a payee (V_RAZ_SOC); empty when not found.
QString RazonSocialAgencia(const QString& agencia);

} // namespace liquidaciones
