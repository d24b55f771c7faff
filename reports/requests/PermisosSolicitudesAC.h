#pragma once

#include <QtCore/QString>

#include <optional>

namespace solicitudes {

// The commands of the requests report that change requests.
enum class ComandoSolicitudAC { MarcarLeida, MarcarRealizada, DesmarcarRealizada, Aplicar };

// What the rule reads of the window and the session: the window's profile gives "LE", the login
// manages customer-service requests, and the session's agency.
struct PermisosSesionSolicitudes {
    bool PermisoEscritura = false;
    bool GestSolicitudAC = false;
    QString CodAgencia;
};

// The current row of the list shown: its charge agency and state.
struct FilaSolicitudAC {
    QString CodAgeCargo;
    QString Estado;
};

// Whether the command is enabled on that row (none: the list is closed or empty). A branch user
// without the request-management profile, or a customer, only finishes the requests charged to
// its own agency.
bool PermiteComando(ComandoSolicitudAC comando, const PermisosSesionSolicitudes& sesion, const std::optional<FilaSolicitudAC>& fila);

} // namespace solicitudes
