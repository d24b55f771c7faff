#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace server {

// The cheque numbers in use (srv_pagos, made by WriteGate::createSchema): each payment of a run
// has one row, its key the kind, the payee and the day with the number printed, the number
// unique. "PA_GRABA_PAGOS_ENV_AUX" adds its payments before it writes a collection, so that a
// number already used refuses the run whole; these temporary triggers of a writer connection note
// the numbers stored by any other road (the seeds, an edit of a collection) as in use.
// Header-only, so that a benchmark's SQLite peer writes through the same triggers as the server.
inline QString chequeSchema()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS srv_pagos (id_pago INTEGER PRIMARY KEY, clave TEXT NOT NULL UNIQUE, num_doc TEXT UNIQUE);"
        "INSERT OR IGNORE INTO srv_pagos (clave, num_doc) SELECT DISTINCT 'doc#' || V_NUM_DOC, V_NUM_DOC FROM \"ENV_AUX\" "
        "WHERE coalesce(V_NUM_DOC, '') <> ''");
}

inline QStringList chequeTriggers()
{
    const QString body = QStringLiteral(
        "BEGIN INSERT OR IGNORE INTO srv_pagos (clave, num_doc) VALUES ('doc#' || new.V_NUM_DOC, new.V_NUM_DOC); END");
    return {QStringLiteral("CREATE TEMP TRIGGER srv_pago_alta AFTER INSERT ON main.\"ENV_AUX\" WHEN coalesce(new.V_NUM_DOC, '') <> '' ")
                + body,
            QStringLiteral("CREATE TEMP TRIGGER srv_pago_cambio AFTER UPDATE OF V_NUM_DOC ON main.\"ENV_AUX\" "
                           "WHEN coalesce(new.V_NUM_DOC, '') <> '' AND old.V_NUM_DOC IS NOT new.V_NUM_DOC ")
                + body};
}

} // namespace server
