#pragma once

#include "platform/core/Registry.h"

// The session folder's registrations: its windows that the main window's actions open (the
// historical database, the local workstation settings, the branch profiles) with what openings set
// on them, and the dialogs that lower layers open (the data module's reconnection and short login,
// the framework's profile dialogs, the login window's new password and verification code).
core::Registrations RegistraSesion();

// Every folder's registrations, the composition root's one call at start-up.
core::Registrations RegistraCliente();
