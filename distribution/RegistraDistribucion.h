#pragma once

#include "platform/core/Registry.h"

// The distribution folder's registrations: the label window TfImprEtiquetas (window registry;
// properties ImprimeA4, ImprimeDevolucion, Transito, TotalBultos and the command Acepta).
core::Registrations RegistraDistribucion();
