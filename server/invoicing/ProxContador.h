#pragma once

#include "service/ProxContadorLlamada.h"

namespace server {

struct ServerContext;

// SincFactuService.ProxContador: the next value of a counter of the session's branch among the
// invoicing counters (FACTU_CONTADORES, server/Contadores.h), not the server's own counters of
// MantenimientosService. "ALBARANES" numbers the services and delivery notes: a number that a
// stored service or note of the branch holds is passed over, and one past the seven digits of a
// service's number is refused with nothing drawn.
class ProxContador {
public:
    using Request = contract::ProxContadorPeticion;
    using Reply = contract::ProxContadorRespuesta;

    static constexpr qint64 maximo = 9'999'999;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
