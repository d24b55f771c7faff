/*
 * Resolves listed change and cancellation requests with one template, called with the table name
 * and the list of each kind. Every element is resolved in its own step and answered in its Out
 * members, a refusal being marked in the element and not thrown here. The two element types differ
 * in the names of their time members, which a pair of overloads hides from the template.
 */
#include "server/requests/ResolucionSolicitudesEnvios.h"

#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/requests/AplicacionSolicitudesAC.h"
#include "service/EnvAnulacionesAplicarStructArray.h"
#include "service/EnvModificacionesAplicarStructArray.h"

namespace server {

namespace {

// The two kinds name their times' members apart.
void fechas(EnvModificacionesAplicarStruct& e, const AplicacionSolicitudesAC::Fila& f)
{
    e.vFecHoraAltaOut = f.value(QStringLiteral("D_FEC_HORA_ALTA"));
    e.vFecHoraPendOut = f.value(QStringLiteral("D_FEC_HORA_PENDIENTE"));
}

// Same two columns as the overload above; the element's type selects the right one at compile
// time.
void fechas(EnvAnulacionesAplicarStruct& e, const AplicacionSolicitudesAC::Fila& f)
{
    e.dtFecHoraAltaOut = f.value(QStringLiteral("D_FEC_HORA_ALTA"));
    e.dtFecHoraPendOut = f.value(QStringLiteral("D_FEC_HORA_PENDIENTE"));
}

// Apart from the times, the members used below must have the same names in both element types, or
// the template does not compile for one of them.
template <class Lista>
void graba(ServerContext& context, const QString& tabla, std::optional<Lista>& lista)
{
    const int total = lista ? lista->Count() : 0;
    AplicacionSolicitudesAC::exigeGestor(context, total);
    int grabadas = 0;
    Database::Steps pasos(context.db);
    for (int i = 0; i < total; ++i) {
        auto& e = *lista->ItemAt(i);
        pasos.next();
        const std::optional<AplicacionSolicitudesAC::Fila> f = AplicacionSolicitudesAC::resuelve(
            context, {tabla, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, e.intId}, e.strCodTipoResol, e.strResolucion);
        if (!f) {
            // Marks the refusal and moves on, leaving the remaining Out members untouched and the
            // count unchanged.
            e.intIdOut = -1;
            continue;
        }
        ++grabadas;
        e.intIdOut = f->value(QStringLiteral("I_ID")).toInt();
        e.strEstadoOut = f->value(QStringLiteral("V_ESTADO")).toString();
        e.strCodUsuAltaOut = f->value(QStringLiteral("V_COD_USU_ALTA")).toString();
        e.strNomUsuAltaOut = f->value(QStringLiteral("V_NOM_USU_ALTA")).toString();
        // An unqualified call, resolved by the type of e.
        fechas(e, *f);
        e.strCodUsuGestorOut = f->value(QStringLiteral("V_COD_USU_GESTOR")).toString();
        e.strNomUsuGestorOut = f->value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
        e.strDesTipoResolOut = f->value(QStringLiteral("V_DES_TIPO_RESOL")).toString();
        e.strCodUsuPendOut = f->value(QStringLiteral("V_COD_USU_PENDIENTE")).toString();
        e.strNomUsuPendOut = f->value(QStringLiteral("V_NOM_USU_PENDIENTE")).toString();
    }
    pasos.commit();
    // Five elements with two refused log "5;3".
    context.log.addDetail(context.currentSession().clientId, QStringLiteral("%1;%2").arg(total).arg(grabadas));
}

} // namespace

void ResolucionSolicitudesEnvios::GrabaModificacionesEnvios(std::optional<EnvModificacionesAplicarStructArray>& arrEnvModificaciones)
{
    graba(m_context, QStringLiteral("ENV_MODIFICACIONES"), arrEnvModificaciones);
}

void ResolucionSolicitudesEnvios::GrabaAnulacionesEnvios(std::optional<EnvAnulacionesAplicarStructArray>& arrEnvAnulaciones)
{
    graba(m_context, QStringLiteral("ENV_ANULACIONES"), arrEnvAnulaciones);
}

} // namespace server
