#pragma once

#include <QtCore/QString>

namespace remoting {

class BinMessage;

// The server side of one service: reads a request's parameters, calls the implementation and
// writes the reply into the same message (generated per service).
class ServiceInvoker {
public:
    virtual ~ServiceInvoker() = default;

    // The service's own name, under which ServiceDispatcher::registerService files it.
    virtual QString serviceName() const = 0;
    // The message has read the request's header. An unknown method is a RemotingError.
    virtual void invoke(BinMessage& message) = 0;
};

} // namespace remoting
