#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QString>

namespace server {

struct ServerContext;

// The customer-service requests of a shipment (modifications, cancellations, interventions) that
// the service methods mark finished or put under follow-up. Each reads and writes the request row
// under the session's rights and answers the row as stored afterwards, by column name; an unknown
// row, or one already finished, is refused with a ServerError.
namespace SolicitudesAC {

struct ClaveSolicitud {
    QString tabla; // ENV_MODIFICACIONES, ENV_ANULACIONES or ENV_INTERVENCIONES
    QString codAgeCargo;
    QString codAgeOri;
    QString albaran;
    int id = 0;
};

using FilaSolicitud = QHash<QString, core::Variant>;

// State "R" with the finishing date and user: by a manager of the requests ("GestSolicitudAC") or
// by a session of the request's charge branch. With marcaRealizada false a manager takes a finished
// request back to "P" (when it was taken into management) or "L", its finishing date and user
// emptied.
FilaSolicitud marcaRealizada(ServerContext& context, const ClaveSolicitud& clave, bool marcaRealizada);
// State "L" with the reading date and user, the reader its managing user when it had none; only a
// manager of the requests reads, and a request that is not unread ("A") is answered as stored.
FilaSolicitud marcaLeida(ServerContext& context, const ClaveSolicitud& clave);
// State "S" with the follow-up date and user.
FilaSolicitud poneEnSeguimiento(ServerContext& context, const ClaveSolicitud& clave);

} // namespace SolicitudesAC

} // namespace server
