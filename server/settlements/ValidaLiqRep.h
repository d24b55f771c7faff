#pragma once

#include "service/ValidaLiqRepLlamada.h"

namespace server {

struct ServerContext;

// MantenimientosService.ValidaLiqRep: the settled courier days of a range validated for the chosen
// couriers or providers (server/method-procedures.tsv gives the codes). The lists are read as given,
// whatever the "all" flags say, since the window sends every checked code either way.
class ValidaLiqRep {
public:
    using Request = contract::ValidaLiqRepPeticion;
    using Reply = contract::ValidaLiqRepRespuesta;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
