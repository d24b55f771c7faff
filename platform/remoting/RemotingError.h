#pragma once

#include "platform/core/Exception.h"

namespace remoting {

// A failure of the remote-object layer: bad array index, registry clash, unknown service or
// method, a call on an object that lacks the interface asked for.
class RemotingError : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("RemotingError"); }
};

// A message that does not follow the wire format: truncated or corrupt bytes, a value of another
// kind than the one read, an unknown class name, a count beyond the bytes left, nesting too deep.
class MessageError : public RemotingError {
public:
    using RemotingError::RemotingError;
    QString className() const override { return QStringLiteral("MessageError"); }
};

} // namespace remoting
