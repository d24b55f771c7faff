#pragma once

#include "server/Session.h"

#include <QtCore/QString>

namespace server {

// Whom the calling thread serves: the server itself (start-up, seeds), a client without a
// session (the open methods), or a client's session. The rights of the tables are applied from it
// alone. Thread-local; the server itself unless a scope says otherwise.
class Access {
public:
    enum class Who { Server, Anonymous, Session };

    static Who who();
    // The session served; null unless who() is Session.
    static const Session* session();
    // The value of the session that the rights name: "who" (server, none, or the user-type code
    // "1" to "5"), "user" (a branch user's code, else empty), "branch", "centre", "customer",
    // "department", "allPickupIncidents" ("1" when the profile shows every pickup incident type),
    // "menu:NAME" (the right of the profile's window NAME, "LE" or "SL"; empty without one).
    static QString value(QStringView name);

    // Serves the session (null: a client without one) until it ends.
    class Scope {
    public:
        explicit Scope(const Session* session);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Who m_who;
        const Session* m_session;
    };
};

} // namespace server
