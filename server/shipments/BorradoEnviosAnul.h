#pragma once

#include <optional>

class EnviosAnulStructArray;

namespace server {

struct ServerContext;

// The deletion of cancelled shipments (BorraEnviosAnul): each cancelled shipment named, with its
// cancelled twins (the CONS_…_ANUL tables keyed by the shipment), in bounded steps through the
// write gate, which lets a session delete only the rows its rights give it. A key no longer there
// deletes nothing, so a resent call deletes nothing twice.
class BorradoEnviosAnul {
public:
    explicit BorradoEnviosAnul(ServerContext& context) : m_context(context) {}

    // No more keys than the report lists (INF_ENVIOS_ANUL's cap), each within its column; a
    // refused row rolls back the step it is in and answers the gate's error. Noted as the
    // shipment codes joined by ",".
    void BorraEnviosAnul(const std::optional<EnviosAnulStructArray>& arrEnviosAnul);

private:
    ServerContext& m_context;
};

} // namespace server
