/*
 * Answers each request by calling the stored server function synchronously, on the caller's
 * thread.
 */
#include "platform/remoting/LoopbackChannel.h"

#include <utility>

namespace remoting {

LoopbackChannel::LoopbackChannel(Server server) : m_server(std::move(server))
{
}

QByteArray LoopbackChannel::transmit(const QByteArray& request)
{
    // Stored before the call, so the request can still be read when the server throws; m_lastReply
    // then keeps the previous reply.
    m_lastRequest = request;
    m_lastReply = m_server(request);
    return m_lastReply;
}

} // namespace remoting
