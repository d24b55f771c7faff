#pragma once

#include "platform/core/Exception.h"

namespace server {

// The server cannot reach its database; the client recognises the class name.
class EgoServNoConecta : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoServNoConecta"); }
};

} // namespace server
