#pragma once

#include "shipments/routines/CodigosEnvio.h"

// Whether the server holds a shipment of that key the session may see ("PA_EXISTE_ENVIO"). UI
// thread.
bool ExisteEnvio(const TClaveEnvio& clave);
