#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, Logout, the change
// of the session's database or branch, and the advanced-administrator check.
class MantenimientosService final : public TableMethodsServer<MantenimientosServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // Ends the caller's session.
    void Logout(const QString& strNomEquipo, const QString& strIPLocal) override;
    // True for an administrator (user type "3").
    void UsuAdminAvanzado(bool& bAdminAvanzadoOut) override;
    // The session goes on in that database; noted in the call log as "strNomBD;strServer".
    void CambiaBDHistorico(const QString& strNomBD, const QString& strServer) override;
    // The branch user's session goes on for that branch: another than the user's own only for a
    // user of several branches. Noted as "strCodAge;strCodCR".
    void CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR) override;
};

} // namespace server
