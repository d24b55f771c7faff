#pragma once

#include "platform/core/Registry.h"

// The master-data folder's registrations: the lookup lists that the other folders open by class
// name (FormulariosLista.h).
core::Registrations RegistraMaestros();
