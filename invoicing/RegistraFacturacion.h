#pragma once

#include "platform/core/Registry.h"

// The invoicing folder's registrations: its windows, by the window registry.
core::Registrations RegistraFacturacion();
