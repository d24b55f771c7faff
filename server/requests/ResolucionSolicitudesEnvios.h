#pragma once

#include <optional>

class EnvAnulacionesAplicarStructArray;
class EnvModificacionesAplicarStructArray;

namespace server {

struct ServerContext;

// The resolution of the listed change or cancellation requests (AplicacionSolicitudesAC::resuelve),
// each a step of its own; each element answers the request as stored, or intIdOut -1 with nothing
// stored for an unknown, unread or finished request, an unknown resolution type or a row the gate
// refuses. The resolution type and text are the only values taken from the client.
class ResolucionSolicitudesEnvios {
public:
    explicit ResolucionSolicitudesEnvios(ServerContext& context) : m_context(context) {}

    void GrabaModificacionesEnvios(std::optional<EnvModificacionesAplicarStructArray>& arrEnvModificaciones);
    void GrabaAnulacionesEnvios(std::optional<EnvAnulacionesAplicarStructArray>& arrEnvAnulaciones);

private:
    ServerContext& m_context;
};

} // namespace server
