#pragma once

#include "server/TableMethodsServer.h"
#include "service/ConsultasServiceSkeleton.h"

namespace server {

// ConsultasService of the stand-in: the table operations and fetches.
class ConsultasService final : public TableMethodsServer<ConsultasServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;
};

} // namespace server
