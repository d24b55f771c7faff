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

// State "R" with the finishing date and user (unchanged when marcaRealizada is false).
FilaSolicitud marcaRealizada(ServerContext& context, const ClaveSolicitud& clave, bool marcaRealizada);
// State "S" with the follow-up date and user.
FilaSolicitud poneEnSeguimiento(ServerContext& context, const ClaveSolicitud& clave);

} // namespace SolicitudesAC

} // namespace server
