#include "server/SessionGate.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/SessionNotFoundError.h"
#include "server/EgoServNoConecta.h"
#include "server/ServerContext.h"

namespace server {

SessionGate::SessionGate(ServerContext& context, std::shared_ptr<remoting::ServiceInvoker> inner, QSet<QString> openMethods,
                         QHash<QString, Handler> extraMethods)
    : m_context(context), m_inner(std::move(inner)), m_openMethods(std::move(openMethods)), m_extraMethods(std::move(extraMethods))
{
}

QString SessionGate::serviceName() const
{
    return m_inner->serviceName();
}

void SessionGate::invoke(remoting::BinMessage& message)
{
    m_context.log.add({message.libraryName(), message.serviceName(), message.methodName(), message.clientId()});
    if (m_context.faults.databaseDown())
        throw EgoServNoConecta(QStringLiteral("The application server cannot connect to its database"));
    const bool own = message.libraryName() == QLatin1StringView("Velda");
    if (!(own && m_openMethods.contains(message.methodName())) && !m_context.sessions.touch(message.clientId()))
        throw remoting::SessionNotFoundError(QStringLiteral("Session %1 not found").arg(message.clientId()));
    if (own) {
        const auto extra = m_extraMethods.constFind(message.methodName());
        if (extra != m_extraMethods.cend()) {
            (*extra)(message);
            return;
        }
    }
    m_inner->invoke(message);
}

} // namespace server
