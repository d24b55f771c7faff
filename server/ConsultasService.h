#pragma once

#include "server/TableMethodsServer.h"
#include "service/ConsultasServiceSkeleton.h"

namespace server {

// ConsultasService of the stand-in: the table operations and fetches, and the system variables.
class ConsultasService final : public TableMethodsServer<ConsultasServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // "VersionEventos": the version of the change events the session starts from.
    void AsignaVariablesSistema(std::optional<VariablesGeneralesStructArray>& arrSisVarOut) override;
};

} // namespace server
