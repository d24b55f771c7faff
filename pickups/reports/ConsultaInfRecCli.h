#pragma once

#include "data/QueryFragment.h"
#include "pickups/reports/FiltroInfRecCli.h"

// The whole fragment for the session (its login kind, customer and agency): dates, customer,
// last state, incidents, agencies, service types, custom fields and field 5, then the pickups not
// validated and of the session's charge agency, and the pickup visibility for the alias R. Each
// check that fails leaves its message and the later ones still run.
QueryFragment ConsultaInfRecCli(const FiltroInfRecCli& filtro);
