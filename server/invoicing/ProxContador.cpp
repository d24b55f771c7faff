/*
 * Gives the next value of one of the branch's counters. The name in the request picks the road:
 * "ALBARANES" draws inside one savepoint until a number is free in both tables, other names take a
 * single draw as it comes. Both roads share the counter key built from the session's branch and
 * the request's name.
 */
#include "server/invoicing/ProxContador.h"

#include "server/Contadores.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"

namespace server {

ProxContador::Reply ProxContador::run(ServerContext& context, const Request& request)
{
    const Session session = context.currentSession();
    const Contadores::DeAgencia contador{QStringLiteral("FACTU_CONTADORES"), session.codAgencia, request.strNom};
    Reply reply;
    if (request.strNom != u"ALBARANES") {
        reply.intValor = Contadores::proximo(context, contador);
        return reply;
    }
    // One transaction: a refused number takes back every draw before it.
    Database::Savepoint transaccion(context.db);
    // Both tables are asked because services and notes share one numbering; a row from either
    // means the number is taken.
    const Database::KeptWrite usado = context.db.keptWrite(QStringLiteral(
        "SELECT 1 FROM \"SERVICIOS\" WHERE V_COD_AGE = ?1 AND V_COD_SERV = ?2 "
        "UNION ALL SELECT 1 FROM \"ALBARANES\" WHERE V_COD_AGE = ?1 AND V_ALBARAN = ?2 LIMIT 1"));
    for (;;) {
        const qint64 valor = Contadores::proximo(context, contador);
        if (valor > maximo)
            // Shown to the user as the client's own refusal reads.
            throw ServerError(QStringLiteral("The counter ALBARANES is past the greatest service number (%1)").arg(maximo),
                              QStringLiteral("El contador de albaranes ha superado el mayor número de servicio (%1)").arg(maximo));
        // A taken number leaves the statement standing on its row, and SQLite accepts new bindings
        // after a reset.
        usado->reset();
        usado->bind(1, session.codAgencia);
        // The columns hold the number as text of seven digits, so 123 is looked up as "0000123".
        usado->bind(2, QStringLiteral("%1").arg(valor, 7, 10, QLatin1Char('0')));
        if (!usado->step()) {
            usado->reset();
            reply.intValor = valor;
            break;
        }
    }
    transaccion.commit();
    return reply;
}

} // namespace server
