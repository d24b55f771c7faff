/*
 * Builds the state the services share, and answers from it which version to report and which
 * session the current request belongs to.
 */
#include "server/ServerContext.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/SessionNotFoundError.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace server {

namespace {

QString filesRootOf(const ServerSettings& settings, const Database& db)
{
    if (!settings.filesRoot.isEmpty())
        return settings.filesRoot;
    const QFileInfo database(db.file());
    // Only the last suffix is dropped: "data.v2.db" gives the folder "data.v2-files" beside it.
    return database.absoluteDir().filePath(database.completeBaseName() + QStringLiteral("-files"));
}

} // namespace

// Members are built in the order the struct declares them. sessions reads config before settings
// takes it over by move, and files comes last because it needs both settings and db; reordering
// the fields would break this.
ServerContext::ServerContext(const QString& databasePath, TableCatalog catalog, TableRights rights, ServerSettings config)
    : db(databasePath, std::move(catalog), std::move(rights))
    , tables(db)
    , logins(db)
    , sessions(config.sessionTimeout)
    , procedures(Procedures::standard())
    , methodProcedures(Procedures::ofMethods())
    , windows(WindowRights::standard())
    , settings(std::move(config))
    , files(filesRootOf(settings, db))
{
}

QString ServerContext::versionText() const
{
    const QString fault = faults.version();
    return fault.isEmpty() ? settings.version : fault;
}

Session ServerContext::currentSession()
{
    const QString clientId = remoting::ServiceDispatcher::currentClientId();
    if (std::optional<Session> session = sessions.touch(clientId))
        return *session;
    throw remoting::SessionNotFoundError(QStringLiteral("Session %1 not found").arg(clientId));
}

} // namespace server
