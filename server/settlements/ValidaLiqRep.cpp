/*
 * Validates the settlement of the chosen couriers and providers over a range of days in a single
 * call of the statements. The write right and both code lists are checked first, so a bad code
 * throws before anything is noted or stored.
 */
#include "server/settlements/ValidaLiqRep.h"

#include "platform/remoting/StringArray.h"
#include "server/ServerContext.h"
#include "server/settlements/LiquidacionRep.h"

namespace server {

ValidaLiqRep::Reply ValidaLiqRep::run(ServerContext& context, const Request& request)
{
    const Session session = context.currentSession();
    liquidacionrep::compruebaEscritura(session);
    const QStringList repartidores = liquidacionrep::codigos(request.arrRepartidores, 5);
    const QStringList proveedores = liquidacionrep::codigos(request.arrProveedores, 5);
    // The note joins codes with commas because ";" separates its own fields.
    context.log.addDetail(session.clientId, QStringList{QString::number(request.dtFechaIni.days()), QString::number(request.dtFechaFin.days()),
                                                        repartidores.join(u','), proveedores.join(u',')}
                                                .join(u';'));
    // Both lists travel in listaSql's form, and one without codes arrives as an empty text. The
    // dates are passed as received, with no check of their order here.
    const QHash<QString, core::Variant> salida =
        context.methodProcedures.run(QStringLiteral("ValidaLiqRep"), context.db,
                                     {{QStringLiteral("dFechaIni"), request.dtFechaIni},
                                      {QStringLiteral("dFechaFin"), request.dtFechaFin},
                                      {QStringLiteral("vReps"), liquidacionrep::listaSql(repartidores)},
                                      {QStringLiteral("vProves"), liquidacionrep::listaSql(proveedores)}});
    Reply reply;
    reply.intCodErrorOut = salida.value(QStringLiteral("intCodErrorOut")).toInt();
    return reply;
}

} // namespace server
