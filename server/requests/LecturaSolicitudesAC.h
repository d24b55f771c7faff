#pragma once

#include <optional>

class EnvModificacionesMarcarLeidaStructArray;

namespace server {

struct ServerContext;

// MantenimientosService.MarcaLeidaEnvModificacion and MarcaLeidaEnvAnulacion: the listed change or
// cancellation requests marked read by a manager of the requests, each element completed with the
// request's state, reading date and users as stored afterwards; the unread ones change, the others
// come back as they stand; a request the session may not mark stops the call there. A list longer
// than the report's rows is refused whole.
class LecturaSolicitudesAC {
public:
    // The most requests one call takes: the rows the requests report lists at most.
    static constexpr int MaxSolicitudes = 60000;

    explicit LecturaSolicitudesAC(ServerContext& context) : m_context(context) {}

    void MarcaLeidaEnvModificacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosModificaciones);
    void MarcaLeidaEnvAnulacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosAnulaciones);

private:
    void marca(const char* tabla, std::optional<EnvModificacionesMarcarLeidaStructArray>& solicitudes);

    ServerContext& m_context;
};

} // namespace server
