#pragma once

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "service/CoLoginService.h"
#include "service/CoMantenimientosService.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QString>

#include <memory>
#include <stdexcept>

namespace bench {

// A session of a user with its own channel and message, logged in by the short login: the client's
// channel, which keeps its connection and sends each save once, as the forms' saves do.
struct SavingSession {
    SavingSession(const QString& url, const QString& user, const QString& password)
        : channel(std::make_shared<remoting::HttpChannel>(QStringLiteral("canalHTTP")))
    {
        channel->setTargetUrl(url);
        QString version;
        const QString actual = QStringLiteral("ACTUAL");
        if (!CoLoginService::Create(message, channel)
                 ->LoginSimple(user, password, QStringLiteral("CLIENT"), actual, actual, false, {}, {}, version))
            throw std::runtime_error("the user " + user.toStdString() + " was refused");
        channel->setSendsOnce(true);
    }

    std::shared_ptr<remoting::BinMessage> message = std::make_shared<remoting::BinMessage>();
    std::shared_ptr<remoting::HttpChannel> channel;
    std::shared_ptr<IMantenimientosService> service = CoMantenimientosService::Create(message, channel);
};

} // namespace bench
