#pragma once

#include "platform/core/Registry.h"

// The invoicing folder's registrations: the services form TfServicios (window registry; property
// ModoApertura) and its delivery data TfServDatosEntr.
core::Registrations RegistraFacturacion();
