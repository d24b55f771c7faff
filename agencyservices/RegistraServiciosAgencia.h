#pragma once

#include "platform/core/Registry.h"

// The agency-services folder's registrations: the A4 start-quadrant dialog TfSelecCuadranteA4
// (window registry).
core::Registrations RegistraServiciosAgencia();
