#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace server {

// The temporary triggers of a writer connection over the couriers' messages a session writes
// (REP_MENSAJES_ENVIADOS; a new row's author and time are the table's "stamps"): a new row is one the
// branch sends ("3"; those received come from the couriers' mobiles) and names an active courier of
// its own branch; a row whose B_LEIDO becomes true takes the server's time and the session's user
// as its reading, whatever the client sent; an update keeps the message, its courier, direction,
// author and time and a reading already stamped, and one that leaves B_LEIDO false no reading. The server's own
// rows (seeds) keep their values. Header-only, beside noteTriggers.
inline QStringList repMensajesTriggers()
{
    // The statements of a trigger name their tables unqualified.
    const QString on = QStringLiteral("main.\"REP_MENSAJES_ENVIADOS\"");
    const QString table = QStringLiteral("\"REP_MENSAJES_ENVIADOS\"");
    return {QStringLiteral("CREATE TEMP TRIGGER srv_rep_mensaje_alta AFTER INSERT ON %1 WHEN velda_session('who') <> 'server' "
                           "BEGIN SELECT RAISE(ABORT, 'A session sends only the branch''s own messages') "
                           "WHERE coalesce(new.V_SENT, '') <> '3'; "
                           "SELECT RAISE(ABORT, 'The courier is not an active courier of the branch') WHERE NOT EXISTS "
                           "(SELECT 1 FROM main.\"REPARTIDORES\" AS R_ WHERE R_.V_COD_AGE = new.V_COD_AGE AND R_.V_COD = new.V_COD_REP "
                           "AND coalesce(R_.B_ACTIVO, 0) = 1); END")
                .arg(on),
            QStringLiteral("CREATE TEMP TRIGGER srv_rep_mensaje_cambio AFTER UPDATE ON %2 WHEN velda_session('who') <> 'server' "
                           "BEGIN UPDATE %1 SET D_FEC_HORA_ALTA = old.D_FEC_HORA_ALTA, V_COD_USU_ALTA = old.V_COD_USU_ALTA, "
                           "V_MENSAJE = old.V_MENSAJE, V_COD_REP = old.V_COD_REP, V_SENT = old.V_SENT, "
                           "D_FEC_HORA_LEIDO = CASE WHEN new.B_LEIDO = 1 AND coalesce(old.B_LEIDO, 0) <> 1 THEN GETDATE() "
                           "WHEN new.B_LEIDO = 1 THEN old.D_FEC_HORA_LEIDO END, "
                           "V_COD_USU_LEIDO = CASE WHEN new.B_LEIDO = 1 AND coalesce(old.B_LEIDO, 0) <> 1 THEN velda_session('user') "
                           "WHEN new.B_LEIDO = 1 THEN old.V_COD_USU_LEIDO END WHERE rowid = new.rowid; END")
                .arg(table, on)};
}

} // namespace server
