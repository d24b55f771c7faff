#pragma once

#include "shipments/routines/CodigosEnvio.h"

// Whether the server holds a shipment of that key the session may see ("PA_EXISTE_ENVIO"). UI
// thread.
bool ExisteEnvio(const TClaveEnvio& clave);
// The same for a 22-character shipment code (charge branch, origin branch, delivery note); false
// without a server call for an empty code.
bool ExisteEnvio(const QString& codigo);
