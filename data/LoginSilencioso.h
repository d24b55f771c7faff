#pragma once

#include "base/appGlobales.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

class ILoginService;
namespace remoting {
class BinMessage;
class HttpChannel;
} // namespace remoting

// A worker's silent login with the session's codes and password, by login kind: whether the
// server took it, with the server's version in version; none for a kind that has no such login.
std::optional<bool> LoginSilencioso(ILoginService& login, const TSesion& sesion, QString& version);

// A worker's connection: its own channel and message, logged in.
struct ConexionHilo {
    std::shared_ptr<remoting::HttpChannel> canal;
    std::shared_ptr<remoting::BinMessage> mensaje;
};
// Connects the calling worker: a channel of CreaCanalHilo (SinMarca as there) and a message with the
// settings of principal, named "msg" plus the channel's name, then the silent login. None when the
// login is refused or the kind has none; EgoCambioVersion when the server answers another version
// than the client's.
std::optional<ConexionHilo> ConectaHilo(bool SinMarca, const remoting::BinMessage& principal, const TSesion& sesion);
