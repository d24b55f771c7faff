#pragma once

#include <QtCore/QString>

namespace server {

struct ServerContext;

// The server's named counters (table CONTADORES: V_NOM, I_VALOR), each advanced by the session
// through the write gate, so that its rights line decides which names a session may draw.
namespace Contadores {

// The next value of the counter of that name, 1 for a name not used before: one statement inside
// the server's one write transaction, so that two sessions never draw the same value. A name
// beyond its column or one the session may not advance fails with the server's message.
qint64 proximo(ServerContext& context, const QString& nombre);

} // namespace Contadores

} // namespace server
