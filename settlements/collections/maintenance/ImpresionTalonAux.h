#pragma once

#include <QtCore/QString>

class TfFormBase;

namespace liquidaciones {

// "Imprimir Talón": the cheque window, modal, with the payee, the agency and the amount of the
// collection shown; freed when it closes.
void AbreTalonAux(const TfFormBase& origen, const QString& beneficiario, const QString& agencia, double importe);

} // namespace liquidaciones
