/*
 * Marks listed change or cancellation requests read and fills each element from the row that comes
 * back. Both entry points take the same list type, so one loop serves them and only the table name
 * differs. The marking itself, with its rights check, is SolicitudesAC::marcaLeida, whose
 * exceptions are not caught here and end the loop.
 */
#include "server/requests/LecturaSolicitudesAC.h"

#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/requests/SolicitudesAC.h"
#include "service/EnvModificacionesMarcarLeidaStructArray.h"

namespace server {

void LecturaSolicitudesAC::MarcaLeidaEnvModificacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosModificaciones)
{
    marca("ENV_MODIFICACIONES", arrEnviosModificaciones);
}

void LecturaSolicitudesAC::MarcaLeidaEnvAnulacion(std::optional<EnvModificacionesMarcarLeidaStructArray>& arrEnviosAnulaciones)
{
    marca("ENV_ANULACIONES", arrEnviosAnulaciones);
}

void LecturaSolicitudesAC::marca(const char* tabla, std::optional<EnvModificacionesMarcarLeidaStructArray>& solicitudes)
{
    const int total = solicitudes ? solicitudes->Count() : 0;
    // Logged ahead of the limit check, so the length of a refused list is recorded as well.
    m_context.log.addDetail(m_context.currentSession().clientId, QString::number(total));
    // 60000 requests pass and 60001 are refused, before the first one is touched.
    if (total > MaxSolicitudes)
        throw ServerError(QStringLiteral("A list of %1 requests is longer than the %2 a call marks read").arg(total).arg(MaxSolicitudes));
    // Each request its own step, answered as stored after it.
    for (int i = 0; i < total; ++i) {
        EnvModificacionesMarcarLeidaStruct& s = *solicitudes->ItemAt(i);
        // An already read request also returns its row, so the copies below need no separate case.
        const SolicitudesAC::FilaSolicitud fila =
            SolicitudesAC::marcaLeida(m_context, {QString::fromLatin1(tabla), s.strCodAgeCargo, s.strCodAgeOri, s.strAlbaran, s.intId});
        s.vFecHoraLeida = fila.value(QStringLiteral("D_FEC_HORA_LEIDA"));
        s.strEstado = fila.value(QStringLiteral("V_ESTADO")).toString();
        s.strCodUsuGestor = fila.value(QStringLiteral("V_COD_USU_GESTOR")).toString();
        s.strNomUsuGestor = fila.value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
        s.strCodUsuLeida = fila.value(QStringLiteral("V_COD_USU_LEIDA")).toString();
        s.strNomUsuLeida = fila.value(QStringLiteral("V_NOM_USU_LEIDA")).toString();
    }
}

} // namespace server
