#include "platform/remoting/ServiceDispatcher.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/ClassRegistry.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServiceInvoker.h"

#include <QtCore/QScopeGuard>

#include <utility>

namespace remoting {

namespace {

thread_local QString dispatchedClientId;

} // namespace

ServiceDispatcher::ServiceDispatcher(const ClassRegistry& classes) : m_classes(classes)
{
}

ServiceDispatcher::ServiceDispatcher() : ServiceDispatcher(ClassRegistry::instance())
{
}

void ServiceDispatcher::registerService(std::shared_ptr<ServiceInvoker> invoker)
{
    const QString name = invoker->serviceName();
    registerService(name, std::move(invoker));
}

void ServiceDispatcher::registerService(const QString& serviceName, std::shared_ptr<ServiceInvoker> invoker)
{
    m_services.insert(serviceName, std::move(invoker));
}

QString ServiceDispatcher::currentClientId()
{
    return dispatchedClientId;
}

QByteArray ServiceDispatcher::dispatch(const QByteArray& request) const
{
    return reply(request, false).constFirst();
}

QByteArrayList ServiceDispatcher::dispatchPieces(const QByteArray& request) const
{
    return reply(request, true);
}

QByteArrayList ServiceDispatcher::reply(const QByteArray& request, bool shareBinaries) const
{
    // The server boundary: whatever fails goes back to the client as an exception reply.
    try {
        BinMessage message(m_classes);
        if (shareBinaries)
            message.shareReplyBinaries();
        message.readRequest(request);
        dispatchedClientId = message.clientId();
        const auto scope = qScopeGuard([] { dispatchedClientId.clear(); });
        const auto it = m_services.constFind(message.serviceName());
        if (it == m_services.cend())
            throw RemotingError(QStringLiteral("Unknown service \"%1\"").arg(message.serviceName()));
        it.value()->invoke(message);
        return message.bodyPieces();
    } catch (const core::Exception& e) {
        return {BinMessage::exceptionReply(e.className(), e.message())};
    } catch (const std::exception& e) {
        return {BinMessage::exceptionReply(QStringLiteral("Exception"), QString::fromLocal8Bit(e.what()))};
    }
}

} // namespace remoting
