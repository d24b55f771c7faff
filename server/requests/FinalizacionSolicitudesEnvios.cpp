/*
 * Finishes, or just re-reads, the listed change and cancellation requests on shipments. Both entry
 * points run one template, which differs by table name and list type alone. The list is input and
 * output at once: the key and the flag come in, and the stored row's state, times and users go
 * back into the same element. AplicacionSolicitudesAC does the work on the table, while this code
 * sets the steps around it and logs the counts after the commit.
 */
#include "server/requests/FinalizacionSolicitudesEnvios.h"

#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/requests/AplicacionSolicitudesAC.h"
#include "service/EnvAnulacionesMarcarRealizadaStructArray.h"
#include "service/EnvModificacionesMarcarRealizadaStructArray.h"

namespace server {

namespace {

// Lista needs Count() and ItemAt(), and its elements must share the member names used below.
template <class Lista>
void marca(ServerContext& context, const QString& tabla, std::optional<Lista>& lista)
{
    // An absent list counts as zero: the check below still runs and the log gets "0;0".
    const int total = lista ? lista->Count() : 0;
    AplicacionSolicitudesAC::exigeGestor(context, total);
    int finalizadas = 0;
    Database::Steps pasos(context.db);
    for (int i = 0; i < total; ++i) {
        auto& e = *lista->ItemAt(i);
        const AplicacionSolicitudesAC::Clave clave{tabla, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, e.intId};
        pasos.next();
        std::optional<AplicacionSolicitudesAC::Fila> f;
        // An unflagged element is only read, so it too answers with the stored state.
        if (e.boMarcaRealizada) {
            f = AplicacionSolicitudesAC::finaliza(context, clave);
        } else if (const std::unique_ptr<dataset::MemTable> t = AplicacionSolicitudesAC::leeSolicitud(context, clave); !t->isEmpty()) {
            f = AplicacionSolicitudesAC::comoFila(*t);
        }
        // Without a row the element keeps the values it arrived with and is not counted.
        if (!f)
            continue;
        if (e.boMarcaRealizada)
            ++finalizadas;
        e.vFechaHoraPendiente = f->value(QStringLiteral("D_FEC_HORA_PENDIENTE"));
        e.vFechaHoraRealizada = f->value(QStringLiteral("D_FEC_HORA_REALIZADA"));
        e.strEstado = f->value(QStringLiteral("V_ESTADO")).toString();
        e.strCodUsuGestor = f->value(QStringLiteral("V_COD_USU_GESTOR")).toString();
        e.strNomUsuGestor = f->value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
        e.vCodUsuPendiente = f->value(QStringLiteral("V_COD_USU_PENDIENTE"));
        e.vNomUsuPendiente = f->value(QStringLiteral("V_NOM_USU_PENDIENTE"));
        e.vCodUsuRealizada = f->value(QStringLiteral("V_COD_USU_REALIZADA"));
        e.vNomUsuRealizada = f->value(QStringLiteral("V_NOM_USU_REALIZADA"));
        e.vCodUsuAlta = f->value(QStringLiteral("V_COD_USU_ALTA"));
        e.vNomUsuAlta = f->value(QStringLiteral("V_NOM_USU_ALTA"));
        e.vFechaHoraAlta = f->value(QStringLiteral("D_FEC_HORA_ALTA"));
        e.vCodUsuLeida = f->value(QStringLiteral("V_COD_USU_LEIDA"));
        e.vNomUsuLeida = f->value(QStringLiteral("V_NOM_USU_LEIDA"));
        e.vFechaHoraLeida = f->value(QStringLiteral("D_FEC_HORA_LEIDA"));
    }
    pasos.commit();
    // Three elements, two of them flagged and one of those refused, log "3;1".
    context.log.addDetail(context.currentSession().clientId, QStringLiteral("%1;%2").arg(total).arg(finalizadas));
}

} // namespace

void FinalizacionSolicitudesEnvios::MarcaRealizadasEnvModificaciones(
    std::optional<EnvModificacionesMarcarRealizadaStructArray>& arrEnvModificaciones)
{
    marca(m_context, QStringLiteral("ENV_MODIFICACIONES"), arrEnvModificaciones);
}

void FinalizacionSolicitudesEnvios::MarcaRealizadasEnvAnulaciones(std::optional<EnvAnulacionesMarcarRealizadaStructArray>& arrEnvAnulaciones)
{
    marca(m_context, QStringLiteral("ENV_ANULACIONES"), arrEnvAnulaciones);
}

} // namespace server
