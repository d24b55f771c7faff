#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, the images of records,
// Logout, the change of the session's database or branch, the advanced-administrator check and
// the alerts check.
class MantenimientosService final : public TableMethodsServer<MantenimientosServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // Ends the caller's session.
    void Logout(const QString& strNomEquipo, const QString& strIPLocal) override;

    void TablaImagenes(const QString& strLogicalName, const QString& strWhere, std::optional<QByteArray>& bConsulta,
                       std::optional<ImagenesGuidArray>& arrImagenesGuid) override;
    bool TransfImg(const QString& strGuidImg, const QString& strGuid, const QString& strNomFic, const QString& strTipoFic,
                   const QString& strObs, const QString& strTipoFicOld, core::DateTime dtFecHoraAltaOld, const QString& strNomTabla,
                   const std::optional<QByteArray>& bImg, QString& strGuidImgNew, core::DateTime& dtFecHoraAltaNew) override;
    void BorraImg(const QString& strGuidImg, const QString& strTipoFic, core::DateTime dtFecHoraAlta, const QString& strNomTabla) override;
    // True for an administrator (user type "3").
    void UsuAdminAvanzado(bool& bAdminAvanzadoOut) override;
    // The counters the test set (Control "alerts"), those of switches that are off 0.
    void CompruebaAlertas(const QString& strCodAge, const QString& strCodCli, const QString& strCodCliDep, const QString& strTipoUsuario,
                          bool boCompruebaEnvActu, bool boCompruebaRecActu, bool boCompruebaRec, bool boCompruebaServEsp,
                          bool boCompruebaEnvNoEnt, bool boCompruebaEnvCli, bool boCompruebaSolAC, bool boCompruebaEnvGarantiasNoti,
                          bool boCompruebaRecSinValidar, bool boCompruebaPartSegPenDoc, bool boCompruebaEnvPenRec, int& intEnvActuSinLeer,
                          int& intRecActuSinLeer, int& intRecSinLeer, int& intServEspSinLeer, int& intEnvNoEnt, int& intEnvCli,
                          int& intSolACSolicitadasDes, int& intSolACEnGestionDes, int& intSolACFinalizadasDes,
                          int& intSolACSolicitadasCargo, int& intSolACEnGestionCargo, int& intSolACFinalizadasCargo,
                          int& intEnvGarantiasNotiSinLeer, int& intRecSinValidar, int& intPartSegPenDoc, int& intEnvPenRec,
                          int& intCodError) override;
    // The session goes on in that database; noted in the call log as "strNomBD;strServer".
    void CambiaBDHistorico(const QString& strNomBD, const QString& strServer) override;
    // The branch user's session goes on for that branch: another than the user's own only for a
    // user of several branches. Noted as "strCodAge;strCodCR".
    void CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR) override;
};

} // namespace server
