#pragma once

#include <optional>

class EnviosAnulStructArray;

namespace server {

struct ServerContext;

// The cancellation of the listed shipments as the shipment save records it (B_ANULADO), each a
// step of its own through the write gate; the list is checked first (a shipment the session may
// change) and refused whole otherwise. A shipment already cancelled is left as it is.
class AnulacionEnviosAC {
public:
    explicit AnulacionEnviosAC(ServerContext& context) : m_context(context) {}

    void AnulaEnviosAC(const std::optional<EnviosAnulStructArray>& arrEnvAnulaciones);

private:
    ServerContext& m_context;
};

} // namespace server
