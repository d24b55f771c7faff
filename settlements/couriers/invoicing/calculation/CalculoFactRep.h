#pragma once

#include "settlements/couriers/invoicing/calculation/THiloFacturaRep.h"

#include <QtCore/QString>

#include <optional>

namespace liquidaciones {

// The server's process of the couriers' invoicing, and how often the window looks at it.
inline constexpr int ProcesoFactRep = 49;
inline constexpr int IntervaloFactRep = 1000;

// FacturaRepartidores: the progress window "Facturación de repartidores" with both bars
// "Facturando repartidores", the worker started, and while it runs, every IntervaloFactRep ms, the
// first bar at the worker's percentage and, once it has its session, the server's progress of
// ProcesoFactRep on the main channel in the second bar under its message's label; both bars at 100
// when it has ended, then the window closed. Returns once the worker has finished.
void FacturaRepartidores(THiloFacturaRep& hilo);

// What the window tells once the worker has ended: none after a computation that the server
// finished (the window then says "Proceso finalizado"), else the failure's text. Another version
// of the server raises EgoCambioVersion, which takes the program's restart.
std::optional<QString> FalloFactRep(const THiloFacturaRep& hilo);

} // namespace liquidaciones
