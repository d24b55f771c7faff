#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, and Logout.
class MantenimientosService final : public TableMethodsServer<MantenimientosServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // Ends the caller's session.
    void Logout(const QString& strNomEquipo, const QString& strIPLocal) override;
};

} // namespace server
