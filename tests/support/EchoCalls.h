#pragma once

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/ServerLocator.h"
#include "platform/remoting/TransportChannel.h"
#include "tests/support/MiniHttpServer.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QString>

// Calls of the tests' echo service ("Echo.Repeat" answers strTexto twice) and the addresses they go to.
namespace testsupport {

// The server side of "Echo.Repeat": strTexto twice as the Result.
inline void answerRepeat(remoting::BinMessage& msg)
{
    QString text;
    msg.readAnsiString(QLatin1StringView("strTexto"), text);
    msg.finishReading();
    msg.initializeReply();
    msg.writeAnsiString(QLatin1StringView("Result"), text + text);
    msg.finalizeMessage();
}

// An address where nothing listens: a port that was just given up.
inline QString deadUrl()
{
    MiniHttpServer server([](const MiniHttpServer::Request&) { return MiniHttpServer::Response{}; });
    const QString url = server.url();
    server.stop();
    return url;
}

// One request of the echo service on a channel and message, released on every path.
inline QString echo(remoting::TransportChannel& channel, remoting::BinMessage& message, const QString& text,
                    const QString& method = QStringLiteral("Repeat"))
{
    message.initializeRequest(QStringLiteral("Velda"), QStringLiteral("Echo"), method, &channel);
    message.writeAnsiString(QLatin1StringView("strTexto"), text);
    message.finalizeMessage();
    const auto release = qScopeGuard([&message] {
        message.unsetAttributes();
        message.releaseBody();
    });
    channel.dispatch(message);
    QString result;
    message.readAnsiString(QLatin1StringView("Result"), result);
    message.finishReading();
    return result;
}

inline remoting::ServerLocator locator(const QString& host, bool disableOnFailure = false, bool balance = false)
{
    remoting::ServerLocator l;
    l.host = host;
    l.disableOnFailure = disableOnFailure;
    l.loadBalance = balance;
    return l;
}

} // namespace testsupport
