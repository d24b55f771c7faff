#include "server/MantenimientosService.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "server/ImageTables.h"
#include "server/ServerContext.h"
#include "service/ImagenesGuidArray.h"

namespace server {

void MantenimientosService::Logout(const QString&, const QString&)
{
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

void MantenimientosService::TablaImagenes(const QString& strLogicalName, const QString& strWhere, std::optional<QByteArray>& bConsulta,
                                          std::optional<ImagenesGuidArray>& arrImagenesGuid)
{
    ImageTables::tablaImagenes(m_context, strLogicalName, strWhere, bConsulta, arrImagenesGuid);
}

bool MantenimientosService::TransfImg(const QString& strGuidImg, const QString& strGuid, const QString& strNomFic, const QString& strTipoFic,
                                      const QString& strObs, const QString&, core::DateTime, const QString& strNomTabla,
                                      const std::optional<QByteArray>& bImg, QString& strGuidImgNew, core::DateTime& dtFecHoraAltaNew)
{
    return ImageTables::transfImg(m_context, strGuidImg, strGuid, strNomFic, strTipoFic, strObs, strNomTabla, bImg, strGuidImgNew,
                                  dtFecHoraAltaNew);
}

void MantenimientosService::BorraImg(const QString& strGuidImg, const QString&, core::DateTime, const QString& strNomTabla)
{
    ImageTables::borraImg(m_context, strGuidImg, strNomTabla);
}

void MantenimientosService::UsuAdminAvanzado(bool& bAdminAvanzadoOut)
{
    bAdminAvanzadoOut = m_context.currentSession().tipoUsuario == u"3";
}

} // namespace server
