/*
 * Deletes validated courier settlements entry by entry and answers the ones that stayed. The write
 * right is tested first, then the whole request is noted in the log, and then each entry goes
 * through its own call of the deleting statements. An entry whose call gives back a code other
 * than 0 is copied into the reply with that code, so an empty reply array means nothing was
 * refused.
 */
#include "server/settlements/BorraLiqRepValidada.h"

#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/settlements/LiquidacionRep.h"
#include "service/LiqRepValidadaStruct.h"

namespace server {

BorraLiqRepValidada::Reply BorraLiqRepValidada::run(ServerContext& context, const Request& request)
{
    const Session session = context.currentSession();
    liquidacionrep::compruebaEscritura(session);
    Reply reply;
    // Set before the early return, so a request without an array is answered with an empty array
    // and not with an unset one.
    reply.arrLiqRepValidadaError = LiqRepValidadaStructArray();
    if (!request.arrLiqRepValidada)
        return reply;
    const LiqRepValidadaStructArray& entradas = *request.arrLiqRepValidada;
    QStringList detalle;
    for (int i = 0; i < entradas.Count(); ++i) {
        const LiqRepValidadaStruct& e = *entradas.ItemAt(i);
        detalle.append(QStringList{e.strCodAge, e.strCodProve, e.strCodRep, QString::number(e.dtFechaIni.days()),
                                   QString::number(e.dtFechaFin.days())}
                           .join(u','));
    }
    // The note is built before the first deletion, so it tells what was asked for and not what was
    // deleted. It is cut at 2000 characters.
    context.log.addDetail(session.clientId, detalle.join(u';').left(2000));
    for (int i = 0; i < entradas.Count(); ++i) {
        const LiqRepValidadaStruct& e = *entradas.ItemAt(i);
        if (e.strCodAge.size() > 6 || e.strCodRep.size() > 5 || e.strCodProve.size() > 5)
            throw ServerError(QStringLiteral("A code is longer than its column"));
        const QHash<QString, core::Variant> salida =
            context.methodProcedures.run(QStringLiteral("BorraLiqRepValidada"), context.db,
                                         {{QStringLiteral("vCodAge"), e.strCodAge},
                                          {QStringLiteral("vCodRep"), e.strCodRep},
                                          {QStringLiteral("vCodProve"), e.strCodProve},
                                          {QStringLiteral("dFechaIni"), e.dtFechaIni},
                                          {QStringLiteral("dFechaFin"), e.dtFechaFin}});
        const int codigo = salida.value(QStringLiteral("iCodErrorOut")).toInt();
        if (codigo == 0)
            continue;
        LiqRepValidadaStruct& kept = reply.arrLiqRepValidadaError->AddNew();
        // The copy replaces the whole element, intCodError included, so the code has to be set
        // after it.
        kept = e;
        kept.intCodError = codigo;
    }
    return reply;
}

} // namespace server
