#pragma once

#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "tests/support/ContextoPaginaSinHost.h"

// A page of the shipment form alone, its shown shipment under the shipment's name.
struct ContextoSinHost : ContextoPaginaSinHost<EnvioMostrado> {
    EnvioMostrado& envio = modelo;
};
