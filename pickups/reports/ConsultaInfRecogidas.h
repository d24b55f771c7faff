#pragma once

#include "pickups/reports/FiltroInfRecogidas.h"

namespace recogidas {

// The query of the pickups report's settings: the date range, then each tab's steps in their
// fixed order (amounts, read flags, last state, shipments' state, passed states, service types,
// charges, incidents, proof of delivery, the user type's, charge agencies, customers, origin and
// destination agencies, departments, requesting agencies, the Tralvo search, custom fields, the
// fifth custom field, notices, route groups and routes), the visibility last. Every check that
// fails leaves its message and the later ones still run.
QueryFragment ConsultaInfRecogidas(const FiltroInfRecogidas& filtro, const SesionInfRecogidas& sesion);

} // namespace recogidas
