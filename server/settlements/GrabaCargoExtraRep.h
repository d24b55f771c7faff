#pragma once

#include "service/GrabaCargoExtraRepLlamada.h"

namespace server {

struct ServerContext;

// MantenimientosService.GrabaCargoExtraRep: a courier day's extra charge added, changed or deleted
// (bBorrar) through the statements of server/method-procedures.tsv, under the courier invoicing's
// right; 1 for a courier or charge that is not the branch's, 2 for a day the monitor settled. The
// same new charge sent again by the login stores it once.
class GrabaCargoExtraRep {
public:
    using Request = contract::GrabaCargoExtraRepPeticion;
    using Reply = contract::GrabaCargoExtraRepRespuesta;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
