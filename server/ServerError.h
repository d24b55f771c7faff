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

// A refusal of a method whose contract returns no result code: the message is the code alone, in
// decimal ("2"), which the client's texts of that method turn into its message. The client sees it
// as an unregistered server exception of the class "CodedServerError".
class CodedServerError : public ServerError {
public:
    explicit CodedServerError(int code) : ServerError(QString::number(code)) {}
    QString className() const override { return QStringLiteral("CodedServerError"); }
};

} // namespace server
