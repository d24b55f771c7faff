#pragma once

#include "platform/core/Registry.h"

// The settlements folder's registrations: the charge window TfCargos (window registry; properties
// Modo, Modal, Envio, Recogida, CodCargo, AgeCarga, AgeSop) and the charges report TfInfCargos
// (property Modal), which enable the main window's "Cargos" and its charges report.
core::Registrations RegistraLiquidaciones();
