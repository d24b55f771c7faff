#pragma once

#include <QtCore/QString>

#include <optional>

namespace os {

// The computer's name and address as the system reports them to the server.
class HostInfo {
public:
    // None when the system refuses to give it.
    static std::optional<QString> hostName();
    // The first IPv4 address the host name resolves to, dotted decimal; empty when it does not
    // resolve or has none.
    static QString firstIPv4Address();
};

} // namespace os
