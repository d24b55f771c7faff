/*
 * Decides whether a command may run on a row from the write permission, the session and the row's
 * state.
 */
#include "reports/requests/PermisosSolicitudesAC.h"

namespace solicitudes {

bool PermiteComando(ComandoSolicitudAC comando, const PermisosSesionSolicitudes& sesion, const std::optional<FilaSolicitudAC>& fila)
{
    if (!fila || !sesion.PermisoEscritura)
        return false;
    const bool finalizada = fila->Estado == u"R";
    switch (comando) {
    case ComandoSolicitudAC::MarcarLeida:
    case ComandoSolicitudAC::Aplicar:
        return sesion.GestSolicitudAC;
    // A row in "L" charged to "28" can be finished by agency "28" without the management flag; in
    // "R" it cannot.
    case ComandoSolicitudAC::MarcarRealizada:
        return !finalizada && (sesion.GestSolicitudAC || fila->CodAgeCargo == sesion.CodAgencia);
    case ComandoSolicitudAC::DesmarcarRealizada:
        return sesion.GestSolicitudAC && finalizada;
    }
    return false;
}

} // namespace solicitudes
