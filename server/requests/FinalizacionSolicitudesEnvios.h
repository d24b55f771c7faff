#pragma once

#include <optional>

class EnvAnulacionesMarcarRealizadaStructArray;
class EnvModificacionesMarcarRealizadaStructArray;

namespace server {

struct ServerContext;

// The finish of the listed change or cancellation requests with boMarcaRealizada
// (AplicacionSolicitudesAC::finaliza), each a step of its own; each element answers the request as
// stored, its state empty for an unknown or unread request or a row the gate refuses. One already
// finished is answered as it is.
class FinalizacionSolicitudesEnvios {
public:
    explicit FinalizacionSolicitudesEnvios(ServerContext& context) : m_context(context) {}

    void MarcaRealizadasEnvModificaciones(std::optional<EnvModificacionesMarcarRealizadaStructArray>& arrEnvModificaciones);
    void MarcaRealizadasEnvAnulaciones(std::optional<EnvAnulacionesMarcarRealizadaStructArray>& arrEnvAnulaciones);

private:
    ServerContext& m_context;
};

} // namespace server
