#pragma once

#include <QtCore/QString>

namespace server {

class Database;
struct ServerContext;

// The server's named counters (table CONTADORES: V_NOM, I_VALOR), each advanced by the session
// through the write gate, so that its rights line decides which names a session may draw; no
// delta writes them.
namespace Contadores {

// The next value of the counter of that name, 1 for a name not used before: one statement inside
// the server's one write transaction, so that two sessions never draw the same value. The value is
// noted with the session's login (srv_contadores_dados). A name beyond its column or one the
// session may not advance fails with the server's message.
qint64 proximo(ServerContext& context, const QString& nombre);

// A counter of a table keyed by branch and name (V_COD_AGE, V_NOM, I_VALOR): the invoicing
// counters of each branch.
struct DeAgencia {
    QString tabla;
    QString agencia;
    QString nombre;
};
// Its next value, as proximo; not noted.
qint64 proximo(ServerContext& context, const DeAgencia& contador);

// Whether the login drew that value of the counter.
bool dadoA(Database& db, const QString& nombre, qint64 valor, const QString& login);

} // namespace Contadores

} // namespace server
