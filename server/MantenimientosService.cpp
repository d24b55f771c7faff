#include "server/MantenimientosService.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "server/ServerContext.h"

namespace server {

void MantenimientosService::Logout(const QString&, const QString&)
{
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

void MantenimientosService::UsuAdminAvanzado(bool& bAdminAvanzadoOut)
{
    bAdminAvanzadoOut = m_context.currentSession().tipoUsuario == u"3";
}

} // namespace server
