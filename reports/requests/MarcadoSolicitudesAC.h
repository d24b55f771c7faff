#pragma once

#include "reports/requests/PaginasSolicitudesAC.h"

#include <QtCore/QString>

class IMantenimientosService;

namespace solicitudes {

// The questions of the commands that mark the requests of a list read, finished or not finished.
QString PreguntaLeida(TipoSolicitudAC tipo);
QString PreguntaRealizada(TipoSolicitudAC tipo, bool marca);

// "Marcar como leída": the marked unread requests of the list (every row of its table, those the
// filter row hides too) sent in one call once the question is answered Yes, the answers written
// into their rows without logging; nothing marked or only read ones marked are said and send
// nothing. The marks and the current row stay.
void MarcaLeidas(const PaginaListaSolicitudesAC& lista, IMantenimientosService& servicio);

// "Marcar como finalizada" (marca) or "Desmarcar como finalizada": the current request after its
// question, its row then written with the answer without logging.
void MarcaRealizada(const PaginaListaSolicitudesAC& lista, bool marca, IMantenimientosService& servicio);

} // namespace solicitudes
