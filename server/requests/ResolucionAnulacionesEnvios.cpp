/*
 * Resolves the listed cancellation requests and answers in the Out members of the same elements.
 * Each element gets a step, in which AplicacionSolicitudesAC::resuelve takes the key, the
 * resolution type and the text and returns the resulting row or nothing. A refused element does
 * not stop the rest, and the commit follows the last one.
 */
#include "server/requests/ResolucionAnulacionesEnvios.h"

#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/requests/AplicacionSolicitudesAC.h"
#include "service/EnvAnulacionesAplicarStructArray.h"

namespace server {

void ResolucionAnulacionesEnvios::GrabaAnulacionesEnvios(std::optional<EnvAnulacionesAplicarStructArray>& arrEnvAnulaciones)
{
    // An absent list is treated as an empty one and still passes through the check below.
    const int total = arrEnvAnulaciones ? arrEnvAnulaciones->Count() : 0;
    AplicacionSolicitudesAC::exigeGestor(m_context, total);
    int grabadas = 0;
    Database::Steps pasos(m_context.db);
    for (int i = 0; i < total; ++i) {
        EnvAnulacionesAplicarStruct& e = *arrEnvAnulaciones->ItemAt(i);
        pasos.next();
        const std::optional<AplicacionSolicitudesAC::Fila> f = AplicacionSolicitudesAC::resuelve(
            m_context, {QStringLiteral("ENV_ANULACIONES"), e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, e.intId}, e.strCodTipoResol,
            e.strResolucion);
        if (!f) {
            // The -1 tells the caller that this element was not resolved; its other Out members
            // stay as they arrived.
            e.intIdOut = -1;
            continue;
        }
        ++grabadas;
        // These values come from the returned row, not from what the client sent.
        e.intIdOut = f->value(QStringLiteral("I_ID")).toInt();
        e.strEstadoOut = f->value(QStringLiteral("V_ESTADO")).toString();
        e.strCodUsuAltaOut = f->value(QStringLiteral("V_COD_USU_ALTA")).toString();
        e.strNomUsuAltaOut = f->value(QStringLiteral("V_NOM_USU_ALTA")).toString();
        e.dtFecHoraAltaOut = f->value(QStringLiteral("D_FEC_HORA_ALTA"));
        e.dtFecHoraPendOut = f->value(QStringLiteral("D_FEC_HORA_PENDIENTE"));
        e.strCodUsuGestorOut = f->value(QStringLiteral("V_COD_USU_GESTOR")).toString();
        e.strNomUsuGestorOut = f->value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
        e.strDesTipoResolOut = f->value(QStringLiteral("V_DES_TIPO_RESOL")).toString();
        e.strCodUsuPendOut = f->value(QStringLiteral("V_COD_USU_PENDIENTE")).toString();
        e.strNomUsuPendOut = f->value(QStringLiteral("V_NOM_USU_PENDIENTE")).toString();
    }
    pasos.commit();
    // Four elements with one refused log "4;3".
    m_context.log.addDetail(m_context.currentSession().clientId, QStringLiteral("%1;%2").arg(total).arg(grabadas));
}

} // namespace server
