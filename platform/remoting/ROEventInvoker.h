#pragma once

namespace remoting {

class BinMessage;
class Interface;

// The base of an event sink's invoker: hands an event that arrived (a message read with
// readRequest, its method being the event's name) to the target's handler.
class ROEventInvoker {
public:
    virtual ~ROEventInvoker() = default;
    virtual void invoke(BinMessage& eventMessage, Interface& target) = 0;
};

} // namespace remoting
