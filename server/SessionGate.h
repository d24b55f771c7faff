#pragma once

#include "platform/remoting/ServiceInvoker.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <functional>
#include <memory>

namespace server {

struct ServerContext;

// Wraps a service's invoker: raises EgoServNoConecta while the database fault is on, lets through
// without a session only the service's open methods (any other call of a client id without a
// session, and every call of the client id of zeros, raises SessionNotFoundError), and notes each
// call in the call log once its session is checked, its names cut to the length of a method's. The call is served under the Access of its session (none for an
// open method). Methods the server takes under another spelling go to their own handlers. Method
// names match without regard to case.
class SessionGate final : public remoting::ServiceInvoker {
public:
    using Handler = std::function<void(remoting::BinMessage& message)>;

    SessionGate(ServerContext& context, std::shared_ptr<remoting::ServiceInvoker> inner, QSet<QString> openMethods = {},
                QHash<QString, Handler> extraMethods = {});

    QString serviceName() const override;
    void invoke(remoting::BinMessage& message) override;

private:
    ServerContext& m_context;
    std::shared_ptr<remoting::ServiceInvoker> m_inner;
    QSet<QString> m_openMethods;             // upper case
    QHash<QString, Handler> m_extraMethods;  // upper case
};

} // namespace server
