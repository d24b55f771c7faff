/*
 * Holds for each thread whom it serves and answers the named values that the table rights ask for.
 * A Scope replaces the kind and the session together and its destructor puts back the pair it
 * found, so scopes can nest. The session is kept as a bare pointer, so it must outlive the scope
 * that serves it.
 */
#include "server/Access.h"

#include "service/LoginCodes.h"

namespace server {

namespace {

// A scope is seen by its own thread alone: work handed to another thread starts there as Server,
// with no session.
thread_local Access::Who t_who = Access::Who::Server;
thread_local const Session* t_session = nullptr;

// The user-type code of a session: a branch user's own ("2" regional centre, "3" administrator,
// anything else a branch user), "4" for a customer, "5" for a department.
QString userType(const Session& session)
{
    // Read for each use in a statement's run: the codes are made once and shared.
    static const QString customer = contract::UserType::Customer;
    static const QString department = contract::UserType::Department;
    static const QString branch = contract::UserType::Branch;
    switch (session.kind) {
    case LoginKind::Customer:
        return customer;
    case LoginKind::Department:
        return department;
    case LoginKind::User:
        break;
    }
    return session.tipoUsuario == contract::UserType::RegionalAdmin || session.tipoUsuario == contract::UserType::Admin
               ? session.tipoUsuario
               : branch;
}

} // namespace

Access::Who Access::who()
{
    return t_who;
}

const Session* Access::session()
{
    return t_session;
}

QString Access::value(QStringView name)
{
    if (name == u"who") {
        switch (t_who) {
        case Who::Server:
            return QStringLiteral("server");
        case Who::Anonymous:
            return QStringLiteral("none");
        case Who::Session:
            // The pointer is not null here: Scope sets Session only together with a session.
            return userType(*t_session);
        }
    }
    // Without a session even the flags below answer an empty string, not "0".
    if (!t_session)
        return QString();
    if (name == u"user")
        return t_session->codUsuario;
    if (name == u"branch")
        return t_session->codAgencia;
    if (name == u"centre")
        return t_session->codCentroRegional;
    if (name == u"customer")
        return t_session->codCliente;
    if (name == u"department")
        return t_session->codDepartamento;
    if (name == u"allPickupIncidents")
        return t_session->allPickupIncidents ? QStringLiteral("1") : QStringLiteral("0");
    if (name == u"requestsManager")
        return t_session->requestsManager ? QStringLiteral("1") : QStringLiteral("0");
    if (name == u"routesAdmin")
        return t_session->routesAdmin ? QStringLiteral("1") : QStringLiteral("0");
    if (name == u"resolvesCharges")
        return t_session->resolvesCharges ? QStringLiteral("1") : QStringLiteral("0");
    // The five characters of "menu:" are cut off, so "menu:X" looks up the right of X.
    if (name.startsWith(u"menu:"))
        return t_session->menuRights.value(name.mid(5).toString());
    return QString();
}

Access::Scope::Scope(const Session* session) : m_who(t_who), m_session(t_session)
{
    t_who = session ? Who::Session : Who::Anonymous;
    t_session = session;
}

Access::Scope::~Scope()
{
    // Scopes of one thread must end in the reverse order of their start, or an older pair would
    // overwrite the current one.
    t_who = m_who;
    t_session = m_session;
}

} // namespace server
