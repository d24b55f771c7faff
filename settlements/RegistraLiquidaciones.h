#pragma once

#include "platform/core/Registry.h"

// The settlements folder's registrations: the charge window TfCargos (window registry; properties
// Modo, Modal, Envio, Recogida, CodCargo, AgeCarga, AgeSop).
core::Registrations RegistraLiquidaciones();
