#pragma once

#include "service/GrabaRecogidasImpLlamada.h"

namespace server {

struct ServerContext;

// MantenimientosService.GrabaRecogidasImp of the stand-in: the rows a pickup import read from a
// file, with the defaults typed in the window (rows V_NOM, V_VALOR, F_VALOR; a date in ISO form)
// filling what a row leaves empty. Each row is checked as GrabaRecogida checks its pickup
// (PickupSave::checkRow); a row that passes is stored as a new pickup as the pickup save stores
// one: numbered by its counter (PickupSave::NewCodes), stamped by the session, with its creation
// state (PickupSave::addCreationStates), a customer's or department's for its own branch and
// customer. A refused one, or one the session's rights refuse, is stored in RECOGIDAS_NO_IMP with
// its code (I_COD_ERROR: 4 a default date not in ISO form, 3 refused by the rights) and the session
// as importer. The importer's codes of the call are not trusted: the session's are used. All in one
// transaction, every row through the write gate, each table's insert prepared once for the upload.
// A stream that carries the key of its file (server/ImportKeys.h) sent again by the same login is
// answered with the first counts and stores nothing.
class PickupImport {
public:
    // The call's request and reply, as the contract's generator writes them.
    using Request = contract::GrabaRecogidasImpPeticion;
    using Reply = contract::GrabaRecogidasImpRespuesta;
    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
