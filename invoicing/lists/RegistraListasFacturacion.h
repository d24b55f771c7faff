#pragma once

#include "invoicing/lists/TfManConsSincFactu.h"
#include "platform/core/Registry.h"

#include <QtCore/QList>

// The eight lists over the invoicing lookups, in the order the system declares them.
QList<TfManConsSincFactu::Descripcion> ListasFacturacion();

// Each list registered by its class name (FormulariosLista.h), for SeleccionaRegistro.
core::Registrations RegistraListasFacturacion();
