#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

namespace remoting {

class ClassRegistry;
class ServiceInvoker;

// The server end of the wire, for the stand-in server and loopback tests: decodes a request, hands
// it to the invoker registered under the service name it carries (exactly as sent) and encodes
// the reply. An exception thrown on the way becomes an exception reply with its class name and
// message. Services are registered before the first request.
class ServiceDispatcher {
public:
    explicit ServiceDispatcher(const ClassRegistry& classes);
    ServiceDispatcher();

    void registerService(std::shared_ptr<ServiceInvoker> invoker);
    void registerService(const QString& serviceName, std::shared_ptr<ServiceInvoker> invoker);

    // Never throws: every failure becomes an exception reply.
    QByteArray dispatch(const QByteArray& request) const;
    // The same reply in pieces, to be sent one after the other: a large byte string the service
    // answers (a table stream) is a piece of its own, shared with the service rather than copied.
    QByteArrayList dispatchPieces(const QByteArray& request) const;

    // The client id of the request being dispatched on this thread; empty outside a dispatch.
    static QString currentClientId();

private:
    QByteArrayList reply(const QByteArray& request, bool shareBinaries) const;

    const ClassRegistry& m_classes;
    QHash<QString, std::shared_ptr<ServiceInvoker>> m_services;
};

} // namespace remoting
