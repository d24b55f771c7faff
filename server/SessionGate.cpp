#include "server/SessionGate.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/SessionNotFoundError.h"
#include "server/Access.h"
#include "server/EgoServNoConecta.h"
#include "server/ServerContext.h"

#include <QtCore/QUuid>

namespace server {

SessionGate::SessionGate(ServerContext& context, std::shared_ptr<remoting::ServiceInvoker> inner, QSet<QString> openMethods,
                         QHash<QString, Handler> extraMethods)
    : m_context(context), m_inner(std::move(inner))
{
    for (const QString& name : std::as_const(openMethods))
        m_openMethods.insert(name.toUpper());
    for (auto it = extraMethods.cbegin(); it != extraMethods.cend(); ++it)
        m_extraMethods.insert(it.key().toUpper(), it.value());
}

QString SessionGate::serviceName() const
{
    return m_inner->serviceName();
}

namespace {

// The longest method name the call log keeps of a request.
constexpr qsizetype loggedNameLength = 128;

} // namespace

void SessionGate::invoke(remoting::BinMessage& message)
{
    // Noted once the session is checked, refused or not; the name only as long as a method's.
    const auto note = [&] {
        m_context.log.add({message.libraryName().left(loggedNameLength), message.serviceName().left(loggedNameLength),
                           message.methodName().left(loggedNameLength), message.clientId(), {}});
    };
    if (m_context.faults.databaseDown())
        throw EgoServNoConecta(QStringLiteral("The application server cannot connect to its database"));
    // The client id of zeros is no client's: no session is ever kept under it.
    if (QUuid::fromString(message.clientId()).isNull())
        throw remoting::SessionNotFoundError(QStringLiteral("Session %1 not found").arg(message.clientId()));
    const bool own = message.libraryName() == QLatin1StringView("Velda");
    const QString method = message.methodName().toUpper();
    std::optional<Session> session;
    if (!(own && m_openMethods.contains(method))) {
        session = m_context.sessions.touch(message.clientId());
        if (!session) {
            note();
            throw remoting::SessionNotFoundError(QStringLiteral("Session %1 not found").arg(message.clientId()));
        }
    }
    note();
    const Access::Scope access(session ? &*session : nullptr);
    if (own) {
        const auto extra = m_extraMethods.constFind(method);
        if (extra != m_extraMethods.cend()) {
            (*extra)(message);
            return;
        }
    }
    m_inner->invoke(message);
}

} // namespace server
