#pragma once

#include "service/GrabaServicioLlamada.h"

namespace server {

struct ServerContext;

// SincFactuService.GrabaServicio: an urban service of the session's branch with its urban lines and
// bridge lines (its delivery notes and their notices), sent whole as three table streams, and the
// lines the client deleted, stored in one transaction; every row goes through the write gate under
// the session's rights (a customer its own services, a department its department's, the services
// window's "LE", no invoiced note); the notes and notices are written by this road alone, which
// grants their writes on the rows their rights lines write. The header's codes are
// TextoErrorGrabaServicio's (1 customer unknown or inactive, 2 department not the customer's, 4 no
// date, 6 vehicle unknown, 9 customer cancelled, 11 customer blocked, 12 priority unknown), each
// urban and bridge line written those of "PA_GRABA_SERV_URB_ERROR" and "PA_GRABA_ALBARAN_ERROR",
// the checks the services form runs before it posts a line; a code stores nothing. The server gives
// the branch, the number's key, the creators, stamps and completion, the ids of new urban lines
// (those the client numbered below 0) and their GUIDs; a row that sets another of the server's
// columns (rights.tsv "keeps") than the server would, a text longer than its column, more than
// maxLines lines or a sub-number that is not one of three digits fails the call with nothing
// stored. A new service sent again by its login with the same rows answers the first answer; other
// rows on a number in use are refused. Deleting bridge lines (the client's deleted sub-numbers)
// needs the profile's advanced right "BorraAlbaran" besides the rights of the notes (no invoiced
// one) and finds each note stored; a change that deleted notes, sent again by its login, answers
// the first answer and deletes nothing more.
class GrabaServicio {
public:
    using Request = contract::GrabaServicioPeticion;
    using Reply = contract::GrabaServicioRespuesta;

    // The most urban or bridge lines of one service: the writer is held a bounded time.
    static constexpr int maxLines = 2000;

    static Reply run(ServerContext& context, const Request& request);
};

} // namespace server
