#pragma once

#include "platform/core/Registry.h"

// The shipment reports folder's registrations: the incident dialog TfEnviosInc and the window of
// incidents whose actions could not be marked solved, TfEnvMarcaActuInciError, the shipment reports
// and the delivery-days statistics TfInfEstDiasEntrega (window registry, by class name).
core::Registrations RegistraInformes();
