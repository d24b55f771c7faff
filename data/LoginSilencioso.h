#pragma once

#include "framework/base/appGlobales.h"

#include <QtCore/QString>

#include <optional>

class ILoginService;

// A worker's silent login with the session's codes and password, by login kind: whether the
// server took it, with the server's version in version; none for a kind that has no such login.
std::optional<bool> LoginSilencioso(ILoginService& login, const TSesion& sesion, QString& version);
