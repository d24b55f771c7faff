#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, Logout, and the change
// of the session's database or branch.
class MantenimientosService final : public TableMethodsServer<MantenimientosServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // Ends the caller's session.
    void Logout(const QString& strNomEquipo, const QString& strIPLocal) override;
    // The session goes on in that database; noted in the call log as "strNomBD;strServer".
    void CambiaBDHistorico(const QString& strNomBD, const QString& strServer) override;
    // The branch user's session goes on for that branch: another than the user's own only for a
    // user of several branches. Noted as "strCodAge;strCodCR".
    void CambiaAgenciaMultidel(const QString& strCodAge, const QString& strCodCR) override;
};

} // namespace server
