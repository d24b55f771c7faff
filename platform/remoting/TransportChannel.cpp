/*
 * Runs one exchange: transmit must return before readReply starts, and its exceptions skip
 * readReply.
 */
#include "platform/remoting/TransportChannel.h"

#include "platform/remoting/BinMessage.h"

namespace remoting {

TransportChannel::~TransportChannel() = default;

void TransportChannel::dispatch(BinMessage& message)
{
    message.readReply(transmit(message.body()));
}

} // namespace remoting
