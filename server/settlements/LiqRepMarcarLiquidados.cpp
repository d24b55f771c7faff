/*
 * Sets the settled mark of the chosen providers' invoices over a range of days, with one call of
 * the statements for the whole list.
 */
#include "server/settlements/LiqRepMarcarLiquidados.h"

#include "platform/remoting/StringArray.h"
#include "server/ServerContext.h"
#include "server/settlements/LiquidacionRep.h"

namespace server {

LiqRepMarcarLiquidados::Reply LiqRepMarcarLiquidados::run(ServerContext& context, const Request& request)
{
    const Session session = context.currentSession();
    liquidacionrep::compruebaEscritura(session);
    // Drops repeated codes and throws for an empty one or one over 5 characters, before anything
    // is noted or written.
    const QStringList proveedores = liquidacionrep::codigos(request.arrFactProve, 5);
    context.log.addDetail(session.clientId, QStringList{proveedores.join(u','), QString::number(request.dtFechaIni.days()),
                                                        QString::number(request.dtFechaFin.days())}
                                                .join(u';'));
    const QHash<QString, core::Variant> salida =
        context.methodProcedures.run(QStringLiteral("LiqRepMarcarLiquidados"), context.db,
                                     {{QStringLiteral("vProves"), liquidacionrep::listaSql(proveedores)},
                                      {QStringLiteral("bLiquidado"), request.boLiquidado},
                                      {QStringLiteral("dFechaIni"), request.dtFechaIni},
                                      {QStringLiteral("dFechaFin"), request.dtFechaFin}});
    Reply reply;
    reply.iCodErrorOut = salida.value(QStringLiteral("iCodErrorOut")).toInt();
    return reply;
}

} // namespace server
