#pragma once

#include "platform/core/Registry.h"

// The invoicing folder's registrations: the services form TfServicios (window registry; property
// ModoApertura), its delivery data TfServDatosEntr, the invoicing counters TfContadores and the
// eight invoicing lookup lists.
core::Registrations RegistraFacturacion();
