#pragma once

#include "server/Alerts.h"
#include "server/CallLog.h"
#include "server/Database.h"
#include "server/DocumentFiles.h"
#include "server/Faults.h"
#include "server/Logins.h"
#include "server/Procedures.h"
#include "server/Sessions.h"
#include "server/TableAccess.h"
#include "server/WindowRights.h"

#include <QtCore/QString>

#include <chrono>

namespace server {

// What the server answers beyond its data.
struct ServerSettings {
    QString version = QStringLiteral("0.09.04");
    QString updaterUrl;
    std::chrono::seconds sessionTimeout{3600};
    int daysWithoutSync = 15;
    // A shipment may be deleted up to this many days after its date (PermisoModificarEnvio).
    int daysToDelete = 30;
    bool demo = false;
    // The folder of the uploaded document files; empty: "<database name>-files" beside the
    // database file.
    QString filesRoot;
};

// Everything the services share: storage, sessions, faults, procedures, the call log.
struct ServerContext {
    ServerContext(const QString& databasePath, TableCatalog catalog, TableRights rights, ServerSettings settings);

    Database db;
    TableAccess tables;
    Logins logins;
    Sessions sessions;
    Faults faults;
    Procedures procedures;
    // The statements of service methods written as procedures (server/method-procedures.tsv):
    // run by the methods alone, never by a client's ExecuteCommandEx.
    Procedures methodProcedures;
    // The windows each method and procedure writes from (server/windows.tsv).
    WindowRights windows;
    CallLog log;
    Alerts alerts;
    const ServerSettings settings;
    DocumentFiles files;

    // The configured version, unless a fault asks for another.
    QString versionText() const;
    // The session of the request being served; SessionNotFoundError when it has none.
    Session currentSession();
};

} // namespace server
