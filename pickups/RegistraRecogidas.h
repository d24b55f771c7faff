#pragma once

#include "platform/core/Registry.h"

// The pickups folder's registrations: the pickup form TfRecogidas (which enables the main window's
// "Recogidas" and "Tralvo") and the opener AbridorRecogidas* every other window opens it through.
core::Registrations RegistraRecogidas();
