#pragma once

#include "platform/core/Registry.h"

class AccionesMain;

// The main window's part of the actions that do more than the common opening: the main window's
// own steps (local tables, cascade, preferences, the pass note, profile assignment) and what it
// works out for a window from the session, its tables and its menus (table parameters, the tables
// and menus handed over, the menu identity and check mark). Each is registered as the action's
// AperturaAccion while the action list lives; what it sets on a window goes through the typed
// properties of framework/forms/PropiedadesApertura.h that the window's folder binds.
core::Registrations RegistraAperturasMain(AccionesMain& acciones);
