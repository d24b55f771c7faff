#pragma once

#include "service/ConsultaLiqRepValidadasLlamada.h"

namespace server {

struct ServerContext;

// ConsultasService.ConsultaLiqRepValidadas: the validations of the branch asked whose range lies
// within the days given (CONS_LIQ_REP_VALIDADA, read as the session reads it), as a table stream;
// another branch's are none to a branch, a customer's session is refused.
class ConsultaLiqRepValidadas {
public:
    using Request = contract::ConsultaLiqRepValidadasPeticion;
    using Reply = contract::ConsultaLiqRepValidadasRespuesta;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
