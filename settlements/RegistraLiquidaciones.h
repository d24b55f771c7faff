#pragma once

#include "platform/core/Registry.h"

// The settlements folder's registrations: the charges report TfInfCargos (window registry;
// property Modal), which enables the main window's "Informe" of the charges.
core::Registrations RegistraLiquidaciones();
