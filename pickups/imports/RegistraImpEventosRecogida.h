#pragma once

#include "platform/core/Registry.h"

// Registers the windows of the pickup event imports (tracking, incidents, states).
[[nodiscard]] core::Registrations RegistraImpEventosRecogida();
