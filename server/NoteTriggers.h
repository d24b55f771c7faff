#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace server {

// The temporary triggers of a writer connection that keep a session's new delivery note one that
// no shipment of the charge branch holds, whoever's: the note is looked up among the notes in use
// (srv_albaranes, made by WriteGate::createSchema) inside the write transaction and noted there.
// The server's own rows (seeds) are noted without the check. Header-only, so that a benchmark's
// SQLite peer writes through the same triggers as the server.
inline QStringList noteTriggers()
{
    const QString body = QStringLiteral(
        "BEGIN SELECT RAISE(ABORT, 'The delivery note is in use') WHERE velda_session('who') <> 'server' AND EXISTS "
        "(SELECT 1 FROM main.srv_albaranes WHERE cargo = new.V_COD_AGE_CARGO AND albaran = new.V_ALBARAN); "
        "INSERT OR IGNORE INTO srv_albaranes (cargo, albaran) VALUES (new.V_COD_AGE_CARGO, new.V_ALBARAN); END");
    return {QStringLiteral("CREATE TEMP TRIGGER srv_albaran_alta AFTER INSERT ON main.\"ENVIOS\" WHEN new.V_COD_AGE_CARGO IS NOT "
                           "NULL AND new.V_ALBARAN IS NOT NULL ")
                + body,
            QStringLiteral("CREATE TEMP TRIGGER srv_albaran_cambio AFTER UPDATE OF V_COD_AGE_CARGO, V_ALBARAN ON main.\"ENVIOS\" "
                           "WHEN (old.V_COD_AGE_CARGO IS NOT new.V_COD_AGE_CARGO OR old.V_ALBARAN IS NOT new.V_ALBARAN) AND "
                           "new.V_COD_AGE_CARGO IS NOT NULL AND new.V_ALBARAN IS NOT NULL ")
                + body};
}

} // namespace server
