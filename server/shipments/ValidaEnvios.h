#pragma once

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting

namespace server {

struct ServerContext;

// The validation of the shipments a customers' shipments window lists (MantenimientosService.
// ValidaEnvios): each 22-character code (charge branch, origin branch, delivery note) of a shipment
// the session sees becomes validated (B_VALIDADO), through the write gate and in bounded steps.
class ValidaEnvios {
public:
    explicit ValidaEnvios(ServerContext& context) : m_context(context) {}

    // A code that is not 22 characters, or a shipment the session does not see, is a ServerError
    // before anything is written; a list longer than the validation window shows (the cap of
    // INF_VAL_ENV) too. A write the gate refuses leaves the steps before it validated. Noted as the
    // codes joined by ",".
    void Valida(const std::optional<remoting::StringArray>& arrEnvios);

private:
    ServerContext& m_context;
};

} // namespace server
