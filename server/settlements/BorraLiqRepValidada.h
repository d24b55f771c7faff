#pragma once

#include "service/BorraLiqRepValidadaLlamada.h"

namespace server {

struct ServerContext;

// MantenimientosService.BorraLiqRepValidada: each validation of the request deleted unless it is
// invoiced or not the session's branch's; those kept come back, in the order asked.
class BorraLiqRepValidada {
public:
    using Request = contract::BorraLiqRepValidadaPeticion;
    using Reply = contract::BorraLiqRepValidadaRespuesta;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
