#pragma once

#include "platform/core/Exception.h"
#include "platform/remoting/ServerExceptionRegistry.h"

namespace server {

// A request the stand-in server refuses: an unknown table, field or procedure, a query fragment
// that does more than read, a storage failure. Travels to the client as a server exception. A
// refusal the user may meet carries after its detail, on a line of its own, the text the client
// shows in its place (remoting::refusalMessage); the others are the program's faults.
class ServerError : public core::Exception {
public:
    using Exception::Exception;
    ServerError(const QString& detail, const QString& userText) : Exception(remoting::refusalMessage(detail, userText)) {}
    QString className() const override { return QStringLiteral("ServerError"); }
};

// What the user reads of a change the session's rights refuse and of a value its column cannot
// hold, whatever the road.
inline const QString noRightText = QStringLiteral("No tiene permiso para realizar estos cambios");
inline const QString outOfBoundsText = QStringLiteral("Algún dato es demasiado largo o no es válido para su campo");

// A refusal of a method whose contract returns no result code: the message is the code alone, in
// decimal ("2"), which the client's texts of that method turn into its message. The client sees it
// as an unregistered server exception of the class "CodedServerError".
class CodedServerError : public ServerError {
public:
    explicit CodedServerError(int code) : ServerError(QString::number(code)) {}
    QString className() const override { return QStringLiteral("CodedServerError"); }
};

} // namespace server
