#pragma once

#include <optional>

class EnvAnulacionesAplicarStructArray;

namespace server {

struct ServerContext;

// The resolution of the listed cancellation requests, as ResolucionModificacionesEnvios does it.
class ResolucionAnulacionesEnvios {
public:
    explicit ResolucionAnulacionesEnvios(ServerContext& context) : m_context(context) {}

    void GrabaAnulacionesEnvios(std::optional<EnvAnulacionesAplicarStructArray>& arrEnvAnulaciones);

private:
    ServerContext& m_context;
};

} // namespace server
