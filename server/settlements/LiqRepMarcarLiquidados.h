#pragma once

#include "service/LiqRepMarcarLiquidadosLlamada.h"

namespace server {

struct ServerContext;

// MantenimientosService.LiqRepMarcarLiquidados: the chosen providers' invoices of a range of days
// marked settled (server/method-procedures.tsv gives the codes); the monitor's marks stay as they are.
class LiqRepMarcarLiquidados {
public:
    using Request = contract::LiqRepMarcarLiquidadosPeticion;
    using Reply = contract::LiqRepMarcarLiquidadosRespuesta;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
