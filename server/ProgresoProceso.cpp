/*
 * Keeps a row of srv_progreso for the process a long call is running: AnotaProgreso writes it as
 * often as the call advances and TerminaProgreso deletes it, both with the session text that
 * SesionProgreso makes.
 */
#include "server/ProgresoProceso.h"

#include "server/ServerContext.h"
#include "server/SqliteStatement.h"

#include <QtCore/QUuid>

namespace server {

QString SesionProgreso(const QString& clientId)
{
    // A text that is no UUID gives the null UUID, thus zeros, and no error.
    return QUuid::fromString(clientId).toString(QUuid::WithoutBraces).toUpper();
}

void AnotaProgreso(ServerContext& context, const QString& sesion, int proceso, int mensaje, int progreso)
{
    // The values go in by position, so their order has to match the table's columns.
    static const QString texto = QStringLiteral("INSERT OR REPLACE INTO srv_progreso VALUES (?1, ?2, ?3, ?4, velda_session('user'),"
                                                " velda_session('customer'), velda_session('department'))");
    const Database::WriteStatement anota = context.db.prepareWrite(texto);
    anota.statement->bind(1, sesion);
    anota.statement->bind(2, proceso);
    anota.statement->bind(3, mensaje);
    anota.statement->bind(4, progreso);
    anota.statement->step();
}

void TerminaProgreso(ServerContext& context, const QString& sesion, int proceso)
{
    static const QString texto = QStringLiteral("DELETE FROM srv_progreso WHERE id_sesion = ?1 AND id_proceso = ?2");
    const Database::WriteStatement borra = context.db.prepareWrite(texto);
    borra.statement->bind(1, sesion);
    borra.statement->bind(2, proceso);
    borra.statement->step();
}

} // namespace server
