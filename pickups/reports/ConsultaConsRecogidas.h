#pragma once

#include "pickups/reports/FiltroConsRecogidas.h"

// The pages' steps in their order (conditions, dates, agencies, field 5), the Tralvo flag and the
// pickup visibility for the alias R, each check that fails leaving its message (the later ones
// still run).
QueryFragment CondicionesConsRecogidas(const FiltroConsRecogidas& filtro);
