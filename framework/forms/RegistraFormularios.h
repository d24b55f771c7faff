#pragma once

#include "platform/core/Registry.h"

// The framework's registrations: its windows that the main window's actions open (the default
// report templates TfRepDefecto, the user's or branch's report variants TfRepUsuAge with its mode)
// and what it offers the data module: the shared progress window and the window switcher.
core::Registrations RegistraFormularios();
