/*
 * Adds, changes or deletes a courier day's extra charge through one call of the statements. The
 * session's right and the amount are checked here; whether the courier, the charge and the day
 * allow it is decided by the statements, whose code goes back to the caller.
 */
#include "server/settlements/GrabaCargoExtraRep.h"

#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/settlements/LiquidacionRep.h"

#include <cmath>

namespace server {

GrabaCargoExtraRep::Reply GrabaCargoExtraRep::run(ServerContext& context, const Request& request)
{
    const Session session = context.currentSession();
    liquidacionrep::compruebaEscritura(session);
    // An infinite or undefined amount is stopped before it reaches the log or the database.
    if (!std::isfinite(request.dImporte))
        throw ServerError(QStringLiteral("An amount that is not a number"), outOfBoundsText);
    // Noted before the write, so a refused charge leaves its note too; the remark in strObs is not
    // part of it.
    context.log.addDetail(session.clientId, QStringList{request.strCodCargo, request.strCodRep, QString::number(request.dFecha.days()),
                                                        QString::number(request.dImporte), request.bBorrar ? QStringLiteral("1") : QStringLiteral("0")}
                                                .join(u';'));
    const QHash<QString, core::Variant> salida =
        context.methodProcedures.run(QStringLiteral("GrabaCargoExtraRep"), context.db,
                                     {{QStringLiteral("vCodCargo"), request.strCodCargo},
                                      {QStringLiteral("vCodRep"), request.strCodRep},
                                      {QStringLiteral("dFecha"), request.dFecha},
                                      {QStringLiteral("fImporte"), request.dImporte},
                                      {QStringLiteral("vObs"), request.strObs},
                                      {QStringLiteral("bBorrar"), request.bBorrar}});
    Reply reply;
    // A refusal by the statements comes back as this number and not as an exception, so the caller
    // has to look at it.
    reply.iCodError = salida.value(QStringLiteral("iCodError")).toInt();
    return reply;
}

} // namespace server
