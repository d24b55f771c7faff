#pragma once

#include <optional>

class EnvAnulacionesMarcarRealizadaStructArray;

namespace server {

struct ServerContext;

// The finish of the listed cancellation requests, as FinalizacionModificacionesEnvios does it.
class FinalizacionAnulacionesEnvios {
public:
    explicit FinalizacionAnulacionesEnvios(ServerContext& context) : m_context(context) {}

    void MarcaRealizadasEnvAnulaciones(std::optional<EnvAnulacionesMarcarRealizadaStructArray>& arrEnvAnulaciones);

private:
    ServerContext& m_context;
};

} // namespace server
