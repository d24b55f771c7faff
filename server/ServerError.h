#pragma once

#include "platform/core/Exception.h"

namespace server {

// A request the stand-in server refuses: an unknown table, field or procedure, a query fragment
// that does more than read, a storage failure. Travels to the client as a server exception.
class ServerError : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ServerError"); }
};

} // namespace server
