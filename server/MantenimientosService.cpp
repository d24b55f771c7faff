#include "server/MantenimientosService.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "server/ImageTables.h"
#include "server/ServerContext.h"
#include "service/ImagenesGuidArray.h"
#include "server/Logins.h"
#include "server/ServerError.h"
#include "service/LoginCodes.h"

namespace server {

void MantenimientosService::Logout(const QString&, const QString&)
{
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

void MantenimientosService::TablaImagenes(const QString& strLogicalName, const QString& strWhere, std::optional<QByteArray>& bConsulta,
                                          std::optional<ImagenesGuidArray>& arrImagenesGuid)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strLogicalName + u';' + strWhere);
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
    bAdminAvanzadoOut = m_context.currentSession().tipoUsuario == contract::UserType::Admin;
}

void MantenimientosService::CompruebaAlertas(const QString&, const QString&, const QString&, const QString&, bool boCompruebaEnvActu,
                                             bool boCompruebaRecActu, bool boCompruebaRec, bool boCompruebaServEsp, bool boCompruebaEnvNoEnt,
                                             bool boCompruebaEnvCli, bool boCompruebaSolAC, bool boCompruebaEnvGarantiasNoti,
                                             bool boCompruebaRecSinValidar, bool boCompruebaPartSegPenDoc, bool boCompruebaEnvPenRec,
                                             int& intEnvActuSinLeer, int& intRecActuSinLeer, int& intRecSinLeer, int& intServEspSinLeer,
                                             int& intEnvNoEnt, int& intEnvCli, int& intSolACSolicitadasDes, int& intSolACEnGestionDes,
                                             int& intSolACFinalizadasDes, int& intSolACSolicitadasCargo, int& intSolACEnGestionCargo,
                                             int& intSolACFinalizadasCargo, int& intEnvGarantiasNotiSinLeer, int& intRecSinValidar,
                                             int& intPartSegPenDoc, int& intEnvPenRec, int& intCodError)
{
    const std::array<int, Alerts::Count> c = m_context.alerts.counters(
        {boCompruebaEnvActu, boCompruebaRecActu, boCompruebaRec, boCompruebaServEsp, boCompruebaEnvNoEnt, boCompruebaEnvCli,
         boCompruebaSolAC, boCompruebaEnvGarantiasNoti, boCompruebaRecSinValidar, boCompruebaPartSegPenDoc, boCompruebaEnvPenRec});
    int* const out[] = {&intEnvActuSinLeer,        &intRecActuSinLeer,      &intRecSinLeer,           &intServEspSinLeer,
                        &intEnvNoEnt,              &intEnvCli,              &intSolACSolicitadasDes,  &intSolACEnGestionDes,
                        &intSolACFinalizadasDes,   &intSolACSolicitadasCargo, &intSolACEnGestionCargo, &intSolACFinalizadasCargo,
                        &intEnvGarantiasNotiSinLeer, &intRecSinValidar,     &intPartSegPenDoc,        &intEnvPenRec};
    for (int i = 0; i < Alerts::Count; ++i)
        *out[i] = c[i];
    intCodError = m_context.alerts.error();
}

void MantenimientosService::CambiaBDHistorico(const QString& strNomBD, const QString& strServer)
{
    Session session = m_context.currentSession();
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strNomBD + u';' + strServer);
    if (strNomBD.isEmpty())
        throw ServerError(QStringLiteral("No database to change to"));
    session.baseDatos = strNomBD;
    m_context.sessions.open(session);
}

void MantenimientosService::CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR)
{
    Session session = m_context.currentSession();
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strCodAge + u';' + strCodCR);
    const std::optional<LoginRecord> login =
        session.kind == LoginKind::User ? m_context.logins.find(LoginKind::User, {}, {}, session.codUsuario) : std::nullopt;
    if (!login || (strCodAge != login->codAge && !login->multiDel))
        throw ServerError(QStringLiteral("The session may not act for the branch %1").arg(strCodAge));
    session.codAgencia = strCodAge;
    session.codCentroRegional = strCodCR;
    m_context.sessions.open(session);
}

} // namespace server
