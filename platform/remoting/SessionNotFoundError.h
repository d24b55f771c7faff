#pragma once

#include "platform/core/Exception.h"

namespace remoting {

// The server does not know the session of the request's client id (never opened, logged out or
// expired): the caller has to log in again. The client's channel tells it apart by its class name.
class SessionNotFoundError : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("SessionNotFoundError"); }
};

} // namespace remoting
