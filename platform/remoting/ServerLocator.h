#pragma once

#include <QtCore/QString>

namespace remoting {

// One server a channel may send to. For the HTTP channel the host is the whole address (scheme,
// host, port when needed, path ending in "/bin"); the port is kept but not used.
struct ServerLocator {
    QString host;
    int port = 0;
    bool enabled = true;
    // A request that fails on it disables it (with fault tolerance on).
    bool disableOnFailure = false;
    // It takes part in load balancing.
    bool loadBalance = false;
    // The probing options, the platform's defaults: probe it whether enabled or not, enable it when
    // a probe succeeds, disable it when one fails.
    bool probeWhenEnabled = true;
    bool probeWhenDisabled = true;
    bool enableOnProbeSuccess = true;
    bool disableOnProbeFailure = true;

    bool operator==(const ServerLocator& other) const = default;
};

} // namespace remoting
