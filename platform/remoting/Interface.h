#pragma once

namespace remoting {

// The root of every service and event-sink interface. Another interface of an object is asked for
// with dynamic_cast (dynamic_pointer_cast for shared proxies).
class Interface {
public:
    virtual ~Interface() = default;

protected:
    Interface() = default;
    Interface(const Interface&) = default;
    Interface& operator=(const Interface&) = default;
};

} // namespace remoting
