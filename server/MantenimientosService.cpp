#include "server/MantenimientosService.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "server/ServerContext.h"

namespace server {

void MantenimientosService::Logout(const QString&, const QString&)
{
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

} // namespace server
