#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, the images of records,
// Logout, the advanced-administrator check and the change of the session's database or branch.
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
    // The session goes on in that database; noted in the call log as "strNomBD;strServer".
    void CambiaBDHistorico(const QString& strNomBD, const QString& strServer) override;
    // The branch user's session goes on for that branch: another than the user's own only for a
    // user of several branches. Noted as "strCodAge;strCodCR".
    void CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR) override;
};

} // namespace server
