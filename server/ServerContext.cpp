#include "server/ServerContext.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/SessionNotFoundError.h"

namespace server {

ServerContext::ServerContext(const QString& databasePath, TableCatalog catalog, TableRights rights, ServerSettings config)
    : db(databasePath, std::move(catalog), std::move(rights))
    , tables(db)
    , logins(db)
    , sessions(config.sessionTimeout)
    , procedures(Procedures::standard())
    , settings(std::move(config))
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
