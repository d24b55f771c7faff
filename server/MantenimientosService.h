#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, the images of records,
// Logout and the advanced-administrator check.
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
};

} // namespace server
