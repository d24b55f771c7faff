/*
 * Moves listed shipments from in transit to a pending state, one call for pending issue and one
 * for pending arrival. Both read the session, bound the list, take the state codes from general
 * variables and then work through the shipments in list order. A shipment that passes the checks
 * opens a step and gets its new state through envios::grabaEstado; one that fails is passed over
 * before a step is opened. The pending issue call skips it silently, the pending arrival call
 * answers it with a code. Both commit the steps after the loop and log two counts.
 */
#include "server/incidents/ComunicacionesEnvio.h"

#include "platform/dataset/MemTable.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnviosErrorStructArray.h"
#include "service/EnviosStructArray.h"

#include <memory>

namespace server {

namespace {

// Refused whole before any step: more shipments than a report lists.
void acotaEnvios(const std::optional<EnviosStructArray>& arrEnvios)
{
    // An absent list passes and later counts as zero shipments. A list of exactly 60000 passes;
    // 60001 throws before a state is written.
    if (arrEnvios && arrEnvios->Count() > ComunicacionesEnvio::MaxEnvios)
        throw ServerError(QStringLiteral("The list holds %1 shipments, more than %2").arg(arrEnvios->Count()).arg(ComunicacionesEnvio::MaxEnvios),
                          outOfBoundsText);
}

} // namespace

QString ComunicacionesEnvio::variable(const QString& nombre)
{
    // The value is trimmed, so a variable stored as blanks reads the same as one that does not
    // exist: empty.
    const std::unique_ptr<dataset::MemTable> v = m_context.tables.fetchWhere(QStringLiteral("CONS_VAR_GEN"), QStringLiteral("V_NOM"), nombre, 1);
    return v->isEmpty() ? QString() : v->value(QStringLiteral("V_VALOR")).toString().trimmed();
}

QString ComunicacionesEnvio::ultimoEstado(const QString& cargo, const QString& ori, const QString& albaran)
{
    // The shipment itself is looked up first, so one the session cannot see yields an empty state
    // whatever its state rows hold.
    if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), cargo, ori, albaran)->isEmpty())
        return QString();
    const std::unique_ptr<dataset::MemTable> estados = envios::filasEnvio(m_context, QStringLiteral("ENV_ESTADOS"), cargo, ori, albaran);
    // The last state is the row flagged B_ULT, not the last row in order; without a flagged row
    // the answer is empty.
    for (estados->first(); !estados->eof(); estados->next())
        if (estados->value(QStringLiteral("B_ULT")).toBool())
            return estados->value(QStringLiteral("V_COD_TIPO_EST")).toString();
    return QString();
}

void ComunicacionesEnvio::ComunicaPenEmision(const std::optional<EnviosStructArray>& arrEnvios)
{
    const Session session = m_context.currentSession();
    acotaEnvios(arrEnvios);
    const qsizetype total = arrEnvios ? arrEnvios->Count() : 0;
    const QString transito = variable(QStringLiteral("EstTransito"));
    const QString pendiente = variable(QStringLiteral("EstPenEmision"));
    qsizetype grabados = 0;
    Database::Steps pasos(m_context.db);
    // Both variables must have a value, or nothing is stored. An empty transit code would
    // otherwise equal the empty answer ultimoEstado gives when it finds no state.
    for (qsizetype i = 0; i < total && !transito.isEmpty() && !pendiente.isEmpty(); ++i) {
        const EnviosStruct& e = *arrEnvios->ItemAt(i);
        // Only a shipment the report offers the session: in transit, among the rows its rights on
        // the report give it.
        const std::unique_ptr<dataset::MemTable> ofrecido =
            envios::filasEnvio(m_context, QStringLiteral("INF_COMUNICACION_PEN_EMISION"), e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran);
        if (ofrecido->isEmpty() || ultimoEstado(e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran) != transito)
            continue;
        // The step opens only after the checks, so skipped shipments take none.
        pasos.next();
        if (envios::grabaEstado(m_context, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, pendiente, false, true).first == 0)
            ++grabados;
    }
    pasos.commit();
    // With three listed, one not in transit and one refused by grabaEstado, the detail reads 3;1.
    m_context.log.addDetail(session.clientId, QStringLiteral("%1;%2").arg(total).arg(grabados));
}

void ComunicacionesEnvio::ComunicaEstPenLleg(const std::optional<EnviosStructArray>& arrEnvios,
                                             std::optional<EnviosErrorStructArray>& arrEnviosErrorOut)
{
    const Session session = m_context.currentSession();
    acotaEnvios(arrEnvios);
    // Set before the loop because rechaza adds to it through the optional; a call without refusals
    // answers an empty list, not an absent one.
    arrEnviosErrorOut = EnviosErrorStructArray();
    const qsizetype total = arrEnvios ? arrEnvios->Count() : 0;
    const QString transito = variable(QStringLiteral("EstTransito"));
    const QString pendiente = variable(QStringLiteral("EstPenLlegada"));
    const auto rechaza = [&arrEnviosErrorOut](const EnviosStruct& e, int codigo) {
        EnviosErrorStruct& r = arrEnviosErrorOut->AddNew();
        r.strCodAgeCargo = e.strCodAgeCargo;
        r.strCodAgeOri = e.strCodAgeOri;
        r.strAlbaran = e.strAlbaran;
        r.intCodError = codigo;
    };
    Database::Steps pasos(m_context.db);
    for (qsizetype i = 0; i < total; ++i) {
        const EnviosStruct& e = *arrEnvios->ItemAt(i);
        // Only a shipment the session sees, and a branch's only those it receives.
        const std::unique_ptr<dataset::MemTable> envio =
            envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran);
        // The emptiness test comes first, as the destination branch is read from the row found.
        if (envio->isEmpty() || (session.tipoUsuario == u"1" && envio->value(QStringLiteral("V_COD_AGE_DES")).toString() != session.codAgencia)) {
            rechaza(e, 4);
            continue;
        }
        const std::unique_ptr<dataset::MemTable> lecturas =
            envios::filasEnvio(m_context, QStringLiteral("ENV_TRAZ_DET_BUL"), e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran);
        bool excluido = false;
        // One reading at a listed point is enough, so the loop stops there. This test precedes the
        // transit one: a shipment failing both answers -1, not -2.
        for (lecturas->first(); !lecturas->eof() && !excluido; lecturas->next())
            excluido = !m_context.tables
                            .fetchWhere(QStringLiteral("VAR_GEN_PUNTO_LEC_AUT_TRAZ_TSPL"), QStringLiteral("V_COD_PUN_LEC"),
                                        lecturas->value(QStringLiteral("V_COD_PUN_LEC")), 1)
                            ->isEmpty();
        if (excluido) {
            rechaza(e, -1);
            continue;
        }
        if (transito.isEmpty() || ultimoEstado(e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran) != transito) {
            rechaza(e, -2);
            continue;
        }
        pasos.next();
        // A refusal here is reported and the loop goes on with the next shipment.
        if (const int codigo = envios::grabaEstado(m_context, e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran, pendiente, false, true).first;
            codigo != 0)
            rechaza(e, codigo);
    }
    pasos.commit();
    // The second count is of refusals, unlike in ComunicaPenEmision: five listed and two refused
    // gives 5;2.
    m_context.log.addDetail(session.clientId, QStringLiteral("%1;%2").arg(total).arg(arrEnviosErrorOut->Count()));
}

} // namespace server
