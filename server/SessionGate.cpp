#include "server/SessionGate.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/SessionNotFoundError.h"
#include "server/Access.h"
#include "server/EgoServNoConecta.h"
#include "server/ServerContext.h"
#include "server/UpperName.h"
#include "server/WindowRights.h"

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
    std::optional<Session> session;
    const bool open = own && withUpperName(message.methodName(), [this](const QString& upper) { return m_openMethods.contains(upper); });
    if (!open) {
        session = m_context.sessions.touch(message.clientId());
        if (!session) {
            note();
            throw remoting::SessionNotFoundError(QStringLiteral("Session %1 not found").arg(message.clientId()));
        }
    }
    note();
    const Access::Scope access(session ? &*session : nullptr);
    // The call writes only while the profile gives its window the right.
    const WindowRights::Scope road(m_context.windows.method(message.serviceName(), message.methodName()));
    if (own) {
        const Handler* extra = withUpperName(message.methodName(), [this](const QString& upper) {
            const auto it = m_extraMethods.constFind(upper);
            return it == m_extraMethods.cend() ? nullptr : &*it;
        });
        if (extra) {
            (*extra)(message);
            return;
        }
    }
    m_inner->invoke(message);
}

} // namespace server
