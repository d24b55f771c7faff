#pragma once

#include "platform/core/Registry.h"

// The shipments folder's registrations: the shipment form TfEnvios (which enables the main
// window's "Envíos") and the opener AbridorEnvios* every other window opens it through.
core::Registrations RegistraEnvios();
