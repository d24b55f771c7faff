#pragma once

#include "platform/core/Registry.h"

// The master-data folder's registrations: the lookup lists that the other folders open by class
// name (FormulariosLista.h), the address lookups (BusquedasDireccion.h) and the usual-address
// save dialog TfGrabaCliDirHab (window registry, property Estructura).
core::Registrations RegistraMaestros();
