/*
 * Records, resolves and follows up the incidents of a shipment, together with the actions that
 * hang from them. The methods fetch the shipment's rows through envios::filasEnvio, check the
 * session's table rights and the rows' state, and build the changes as deltas that are applied
 * inside a savepoint. Business refusals come back as numeric codes in output parameters or list
 * entries, not as exceptions. Recording an incident relies on two private checks, one for its type
 * and one for the shipment's last state. A single instant is taken per call, so the rows it writes
 * and the times it answers agree.
 */
#include "server/incidents/IncidenciasEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/CambiosTabla.h"
#include "server/Database.h"
#include "server/LecturasRecogida.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "service/LoginCodes.h"

#include <memory>
#include <optional>
#include <tuple>

namespace server {

namespace {

// The columns are joined with semicolons for locate, so the values passed there must follow this
// same order.
const QStringList clavesIncidencia{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                   QStringLiteral("I_ID")};
// An action's I_ID is numbered within its incident (the automatic action of a new incident is 1),
// so the incident's id has to be part of the key.
const QStringList clavesActuacion{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID")};


} // namespace

// Resolves one incident and, on request, gives the shipment a new state, changes its delivery date
// and marks the incident's actions read. The first three share a savepoint; the marking has its
// own afterwards. Each part reports through its own code, except that intCodErrorOut serves both
// the incident (1) and the marking (2).
void IncidenciasEnvio::ResuelveIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                               int intId, bool boAddEstado, const QString& strNuevoEstado, bool boCambiaFecEntr,
                                               const core::Variant& vNuevaFecEntr, bool boCheckBorrarRep, bool boMarcaActLeida,
                                               int& intCodErrorOut, core::Variant& vFecHoraCierreOut, int& intCodErrorEstOut,
                                               int& intCodInfoEstOut, int& intCodErrorCamFecEntrOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, QString::number(intId),
                                        boAddEstado ? QStringLiteral("1") : QStringLiteral("0"), strNuevoEstado,
                                        boCambiaFecEntr ? QStringLiteral("1") : QStringLiteral("0"), vNuevaFecEntr.toString(),
                                        boCheckBorrarRep ? QStringLiteral("1") : QStringLiteral("0"),
                                        boMarcaActLeida ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(u';'));
    // Outputs are set before the first check, so an early return leaves them defined.
    intCodErrorOut = 0;
    vFecHoraCierreOut = core::Variant::null();
    intCodErrorEstOut = 0;
    intCodInfoEstOut = 0;
    intCodErrorCamFecEntrOut = 0;
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const std::unique_ptr<dataset::MemTable> filas = envios::filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // Code 1 covers three cases: no right to update, no such incident, or one already resolved.
    // The order matters, as B_RESUELTA is read from the row that locate has just moved to.
    if (!m_context.db.rights().allows(incidencias, TableRights::Update)
        || !filas->locate(clavesIncidencia.join(u';'), {strCodAgeCargo, strCodAgeOri, strAlbaran, intId})
        || filas->value(QStringLiteral("B_RESUELTA")).toBool()) {
        intCodErrorOut = 1;
        return;
    }
    // This instant closes the incident, is answered to the caller and later stamps the actions
    // read.
    const core::Variant ahora = core::DateTime::now();
    Database::Savepoint transaccion(m_context.db);
    // The row updated is the one locate left current in filas, so nothing may move that cursor in
    // between.
    envios::aplica(m_context, envios::actualizaFila(incidencias, *filas, clavesIncidencia,
                                    {{QStringLiteral("B_RESUELTA"), true},
                                     {QStringLiteral("V_COD_USU_RES"), session.codUsuario},
                                     {QStringLiteral("D_FEC_HORA_CIERRE"), ahora}}));
    vFecHoraCierreOut = ahora;
    // A refusal by the state procedure is only reported: the code does not stop the commit below,
    // and the incident stays resolved.
    if (boAddEstado)
        std::tie(intCodErrorEstOut, intCodInfoEstOut) =
            envios::grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strNuevoEstado, true, false);
    if (boCambiaFecEntr) {
        // Read for its destination branch, which the procedure takes as a parameter; null is
        // passed when no row is found.
        const std::unique_ptr<dataset::MemTable> envio = envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran);
        // When the procedure returns no iCodError the answer is -1, so a missing result is not
        // taken for the 0 set at the start. As with the state, a refusal does not undo the
        // resolution.
        intCodErrorCamFecEntrOut = envios::ejecuta(m_context, QStringLiteral("PA_CAMBIA_FEC_ENTR_ENVIO"),
                                           {{QStringLiteral("dFecEntr"), vNuevaFecEntr},
                                            {QStringLiteral("vCodAgeCar"), strCodAgeCargo},
                                            {QStringLiteral("vCodAgeOri"), strCodAgeOri},
                                            {QStringLiteral("vAlbaran"), strAlbaran},
                                            {QStringLiteral("vCodAgeDes"), envio->isEmpty() ? core::Variant::null() : envio->value(QStringLiteral("V_COD_AGE_DES"))},
                                            {QStringLiteral("bBorraCodRep"), boCheckBorrarRep},
                                            {QStringLiteral("bBuscaPorCargoAlbaran"), false},
                                            {QStringLiteral("bIncidencia"), true},
                                            {QStringLiteral("bEstPendNuevoRep"), boAddEstado},
                                            {QStringLiteral("bModoConsultaErrores"), false}})
                                       .value(QStringLiteral("iCodError"), -1)
                                       .toInt();
    }
    // Committed before the actions are looked at, which is what lets code 2 below leave the
    // incident resolved.
    transaccion.commit();
    if (!boMarcaActLeida)
        return;
    // The incident stays resolved when its actions cannot be marked read: without the right, or
    // when one is addressed to a branch other than the session's (an administrator marks any).
    const std::unique_ptr<dataset::MemTable> acts = envios::filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    const bool administrador = session.kind == LoginKind::User && session.tipoUsuario == contract::UserType::Admin;
    bool ajenas = false;
    dataset::Delta lecturas;
    lecturas.tableName = actuaciones.name;
    for (acts->first(); !acts->eof(); acts->next()) {
        // The rows are those of the whole shipment, so other incidents' actions are passed over.
        // Actions already read are skipped before the branch test and cannot cause a refusal.
        if (acts->value(QStringLiteral("I_ID_ENV_INC")).toInt() != intId || acts->value(QStringLiteral("B_LEIDA")).toBool())
            continue;
        // An action is foreign when neither its addressed branch nor the shipment's
        // V_COD_AGE_CARGO is the session's. For a session of branch 02, an action for 03 is
        // accepted when the charge branch is 02 and foreign when it is 01. Once true, the flag
        // stays true.
        ajenas = ajenas
                 || (!administrador && acts->value(QStringLiteral("V_COD_AGE")).toString() != session.codAgencia
                     && acts->value(QStringLiteral("V_COD_AGE_CARGO")).toString() != session.codAgencia);
        const dataset::Delta una = envios::actualizaFila(actuaciones, *acts, clavesActuacion,
                                                 {{QStringLiteral("B_LEIDA"), true},
                                                  {QStringLiteral("V_COD_USU_LEIDA"), session.codUsuario},
                                                  {QStringLiteral("D_FEC_HORA_LEIDA"), ahora}});
        lecturas.fields = una.fields;
        dataset::DeltaChange c = una.changes.first();
        // Each one-row delta numbers its change by itself, so the changes are renumbered 1, 2, 3
        // and so on as they are gathered into one.
        c.id = lecturas.changes.size() + 1;
        lecturas.changes.append(c);
    }
    // With nothing unread the call ends with code 0, even for a session that lacks the right to
    // update actions.
    if (lecturas.changes.isEmpty())
        return;
    // One foreign action refuses the whole marking: of three unread actions with one foreign, none
    // is marked. Code 2 therefore means that the incident was resolved but its actions remain
    // unread.
    if (ajenas || !m_context.db.rights().allows(actuaciones, TableRights::Update)) {
        intCodErrorOut = 2;
        return;
    }
    Database::Savepoint marcado(m_context.db);
    envios::aplica(m_context, lecturas);
    marcado.commit();
}

// Marks one action as read by the session's user and answers the time. An action already read is
// not refused; it is stamped again with this user and time.
void IncidenciasEnvio::LeeActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                         int intIdIncidencia, int intId, int& intCodErrorOut, core::Variant& vFecHoraLeidaOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, QString::number(intIdIncidencia),
                                                          QString::number(intId)}
                                                  .join(u';'));
    // Only the time is cleared here; the code is set on each of the two ways out.
    vFecHoraLeidaOut = core::Variant::null();
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const std::unique_ptr<dataset::MemTable> acts = envios::filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // Code 1 stands both for a missing right and for an action not found. The five values follow
    // the order of clavesActuacion, and locate leaves current the row that is updated below.
    if (!m_context.db.rights().allows(actuaciones, TableRights::Update)
        || !acts->locate(clavesActuacion.join(u';'), {strCodAgeCargo, strCodAgeOri, strAlbaran, intIdIncidencia, intId})) {
        intCodErrorOut = 1;
        return;
    }
    const core::Variant ahora = core::DateTime::now();
    Database::Savepoint transaccion(m_context.db);
    envios::aplica(m_context, envios::actualizaFila(actuaciones, *acts, clavesActuacion,
                                    {{QStringLiteral("B_LEIDA"), true},
                                     {QStringLiteral("V_COD_USU_LEIDA"), session.codUsuario},
                                     {QStringLiteral("D_FEC_HORA_LEIDA"), ahora}}));
    // The time is answered only after the commit, so a failure while storing does not hand the
    // caller a reading time.
    transaccion.commit();
    intCodErrorOut = 0;
    vFecHoraLeidaOut = ahora;
}

// Marks solved the pending actions of each listed incident and answers only the incidents refused,
// each with its code; an empty answer means that all were marked. The codes are 1 for a shipment
// not found, 2 for an incident not found, 3 for one without unsolved actions and 4 for a session
// not entitled.
void IncidenciasEnvio::MarcaActuacionesSolucionadasEnvio(const std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidencias,
                                                         std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidenciasOut)
{
    const Session session = m_context.currentSession();
    arrEnvIncidenciasOut = EnvIncidenciasMarcaActuStructArray();
    const int total = arrEnvIncidencias ? arrEnvIncidencias->Count() : 0;
    // Logged before the length check, so the count of a list refused for its size is noted too.
    m_context.log.addDetail(session.clientId, QString::number(total));
    if (total > maxActuacionesMarcadas)
        throw ServerError(QStringLiteral("A list of %1 incidents is longer than the %2 a call marks").arg(total).arg(maxActuacionesMarcadas));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    // Only a user of the central branch marks actions solved; any other session's incidents come
    // back with an unknown code (4).
    const bool central = session.kind == LoginKind::User && !session.codAgencia.isEmpty()
                         && VariableGeneralRecogidas(m_context, QStringLiteral("CodAgeCentral")) == session.codAgencia
                         && m_context.db.rights().allows(actuaciones, TableRights::Update);
    // Taken once outside the loop, so the whole list carries the same solution time.
    const core::Variant ahora = core::DateTime::now();
    // Each incident its own step: one refused or failing leaves the others' marks stored.
    for (int i = 0; i < total; ++i) {
        const EnvIncidenciasMarcaActuStruct& inc = *arrEnvIncidencias->ItemAt(i);
        // Filled inside the lambda and applied after it, only when the code is 0; a refused
        // incident has written nothing.
        dataset::Delta soluciones;
        const int codigo = [&] {
            // The flag also covers the right to update actions, so a central user without it gets
            // 4 for each incident. It demands a non-empty branch, as an empty one could otherwise
            // match an empty variable.
            if (!central)
                return 4;
            if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran)->isEmpty())
                return 1;
            const std::unique_ptr<dataset::MemTable> incs =
                envios::filasEnvio(m_context, QStringLiteral("ENV_INCIDENCIAS"), inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran);
            // The id alone is enough to locate the incident because the rows are already limited
            // to one shipment.
            if (!incs->locate(QStringLiteral("I_ID"), inc.intIdInci))
                return 2;
            const std::unique_ptr<dataset::MemTable> acts =
                envios::filasEnvio(m_context, actuaciones.name, inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran);
            for (acts->first(); !acts->eof(); acts->next()) {
                // Solved actions keep their first user and time; only the unsolved ones of this
                // incident enter the delta.
                if (acts->value(QStringLiteral("I_ID_ENV_INC")).toInt() != inc.intIdInci || acts->value(QStringLiteral("B_SOLUCIONADO")).toBool())
                    continue;
                const dataset::Delta una = envios::actualizaFila(actuaciones, *acts, clavesActuacion,
                                                                 {{QStringLiteral("B_SOLUCIONADO"), true},
                                                                  {QStringLiteral("V_COD_USU_SOL"), session.codUsuario},
                                                                  {QStringLiteral("D_FEC_HORA_SOL"), ahora}});
                soluciones.tableName = una.tableName;
                soluciones.fields = una.fields;
                dataset::DeltaChange c = una.changes.first();
                // Changes are numbered from 1 within this incident's delta; soluciones starts
                // empty on each turn of the loop.
                c.id = soluciones.changes.size() + 1;
                soluciones.changes.append(c);
            }
            // No change gathered means that the incident has no actions or that all are solved
            // already; both answer 3.
            return soluciones.changes.isEmpty() ? 3 : 0;
        }();
        if (codigo == 0) {
            Database::Savepoint transaccion(m_context.db);
            envios::aplica(m_context, soluciones);
            transaccion.commit();
            continue;
        }
        EnvIncidenciasMarcaActuStruct& rechazada = arrEnvIncidenciasOut->AddNew();
        // The whole entry is copied first and the code written afterwards; the other way round the
        // copy would overwrite the code.
        rechazada = inc;
        rechazada.intCodError = codigo;
    }
}

// Records a new incident, optionally resolving the open ones first, and adds the automatic action
// its type calls for. The checks run in a fixed order and the first that fails gives the code: 1,
// then those of rechazoTipo, then 5, 10, 20 and 16. None of them writes, so these refusals leave
// the data untouched. Code 7 is different: the incident is stored and its outputs are filled.
void IncidenciasEnvio::GrabaIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                            const QString& strCodTipoInc, const QString& strObs, const core::Variant& vHoraIncMan,
                                            const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert,
                                            int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                            core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                            core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                            core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                            core::Variant& vFecHoraResIncAbiertasOut, int& intCodErrorResIncOut)
{
    const Session session = m_context.currentSession();
    // Every input: the time of day and the agreed date written as the edits show them (empty when not sent).
    const QString hora = vHoraIncMan.isEmpty() ? QString() : vHoraIncMan.toDateTime().toText(u"HH:mm");
    // A date whose day count is 0 stands for no agreed date; the same test decides below whether
    // it is checked and stored.
    const QString concertadaTexto = dtFecHoraConcert.days() == 0 ? QString() : dtFecHoraConcert.toText(u"yyyy-MM-dd HH:mm");
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoInc, strObs, strCodAgeAct,
                                                          boResIncAbiertas ? QStringLiteral("1") : QStringLiteral("0"), hora,
                                                          concertadaTexto}
                                                  .join(u';'));
    // Two codes are kept apart: this one for the new incident and its action, the other for
    // resolving the open incidents.
    intCodErrorOut = 0;
    intCodErrorResIncOut = 0;
    boResueltaOut = false;
    for (core::Variant* v : {&vIdOut, &vCodTipoIncOut, &vDesTipoIncOut, &vFecHoraAltaOut, &vIdActuOut, &vCodTipoActuOut, &vDesTipoActuOut,
                             &vCodAgeActOut, &vNomAgeActOut, &vFecHoraResIncAbiertasOut})
        *v = core::Variant::null();
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    // Code 1 means that the session finds no such shipment or may not insert incidents.
    if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()
        || !m_context.db.rights().allows(incidencias, TableRights::Insert)) {
        intCodErrorOut = 1;
        return;
    }
    const std::unique_ptr<dataset::MemTable> tipo =
        m_context.tables.fetchWhere(QStringLiteral("CONS_TIPO_INC"), QStringLiteral("V_COD"), strCodTipoInc);
    // This has to precede the reads of tipo below: it refuses an unknown type, so from here on the
    // table has a row.
    if (const int codigo = rechazoTipo(strCodTipoInc, *tipo); codigo != 0) {
        intCodErrorOut = codigo;
        return;
    }
    // 5: a type that requires a time of day, without one.
    if (tipo->value(QStringLiteral("B_REQ_HORA")).toBool() && vHoraIncMan.isEmpty()) {
        intCodErrorOut = 5;
        return;
    }
    // 10: a type that requires remarks, without them.
    if (tipo->value(QStringLiteral("B_REQUIERE_OBS")).toBool() && strObs.trimmed().isEmpty()) {
        intCodErrorOut = 10;
        return;
    }
    // 20: an agreed date that is not later than now.
    if (dtFecHoraConcert.days() != 0 && !(core::DateTime::now() < dtFecHoraConcert)) {
        intCodErrorOut = 20;
        return;
    }
    // 16: the shipment's last state is a final one.
    if (enEstadoFinal(strCodAgeCargo, strCodAgeOri, strAlbaran)) {
        intCodErrorOut = 16;
        return;
    }
    // Fetched before anything is written, so the new incident is not among those to resolve, and
    // the rows go on showing which incidents were open before the call.
    const std::unique_ptr<dataset::MemTable> previas = envios::filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // The next id follows the highest one, without filling gaps: with incidents 3 and 7 the new
    // one is 8.
    const int id = envios::mayorEntero(*previas, QStringLiteral("I_ID")) + 1;
    const core::Variant ahora = core::DateTime::now();
    const core::Variant concertada = dtFecHoraConcert.days() == 0 ? core::Variant::null() : core::Variant(dtFecHoraConcert);
    // A session without a user code is recorded by its branch instead; the user columns are then
    // null.
    const bool usuario = !session.codUsuario.isEmpty();
    const core::Variant codUsuario = usuario ? core::Variant(session.codUsuario) : core::Variant::null();
    // The incident, its automatic action and the open incidents resolved: all or nothing.
    Database::Savepoint transaccion(m_context.db);
    if (boResIncAbiertas) {
        // The three key columns of the shipment and I_ID identify the row; the last three columns
        // carry the change.
        CambiosTabla abiertas(m_context, incidencias.name,
                              {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                               QStringLiteral("I_ID"), QStringLiteral("B_RESUELTA"), QStringLiteral("V_COD_USU_RES"),
                               QStringLiteral("D_FEC_HORA_CIERRE")});
        for (previas->first(); !previas->eof(); previas->next())
            if (!previas->value(QStringLiteral("B_RESUELTA")).toBool()) {
                const core::Variant abierta = previas->value(QStringLiteral("I_ID"));
                // The first list holds the row as it was and the second as it will be. The old
                // values of the changed columns are passed as null, not as read.
                abiertas.actualiza({strCodAgeCargo, strCodAgeOri, strAlbaran, abierta, core::Variant::null(), core::Variant::null(),
                                    core::Variant::null()},
                                   {strCodAgeCargo, strCodAgeOri, strAlbaran, abierta, true, codUsuario, ahora});
            }
        // The right is asked for only when there is something to resolve, so a session without it
        // can still record an incident on a shipment with none open. On refusal the new incident
        // is not stored either: intCodErrorOut stays 0 and vIdOut null, and intCodErrorResIncOut
        // tells the caller.
        if (!abiertas.vacio() && !m_context.db.rights().allows(incidencias, TableRights::Update)) {
            intCodErrorResIncOut = 1;
            return;
        }
        abiertas.aplica();
        // The unread actions of the incidents resolved are marked read.
        std::unique_ptr<dataset::MemTable> acts = envios::filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
        // Five key columns this time, the incident's id among them, followed by the three that
        // mark the reading.
        CambiosTabla lecturas(m_context, actuaciones.name,
                              {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                               QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID"), QStringLiteral("B_LEIDA"),
                               QStringLiteral("V_COD_USU_LEIDA"), QStringLiteral("D_FEC_HORA_LEIDA")});
        for (acts->first(); !acts->eof(); acts->next()) {
            const core::Variant inc = acts->value(QStringLiteral("I_ID_ENV_INC"));
            // previas still holds the values from before the update, so B_RESUELTA false here
            // means an incident that this call has just resolved. Refetching it would make each of
            // them look resolved and no action would be marked. locate moves its cursor, which is
            // free now that the loop over it has ended.
            if (acts->value(QStringLiteral("B_LEIDA")).toBool() || !previas->locate(QStringLiteral("I_ID"), inc)
                || previas->value(QStringLiteral("B_RESUELTA")).toBool())
                continue;
            const core::Variant actu = acts->value(QStringLiteral("I_ID"));
            lecturas.actualiza({strCodAgeCargo, strCodAgeOri, strAlbaran, inc, actu, core::Variant::null(), core::Variant::null(),
                                core::Variant::null()},
                               {strCodAgeCargo, strCodAgeOri, strAlbaran, inc, actu, true, codUsuario, ahora});
        }
        // Returning here leaves the savepoint uncommitted although the incidents' update was
        // applied, so they are not left resolved with their actions unread.
        if (!lecturas.vacio() && !m_context.db.rights().allows(actuaciones, TableRights::Update)) {
            intCodErrorResIncOut = 2;
            return;
        }
        lecturas.aplica();
        // Answered when the option was requested, even if there was no open incident to resolve.
        vFecHoraResIncAbiertasOut = ahora;
    }
    CambiosTabla alta(m_context, incidencias.name,
                      {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                       QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("T_OBS"), QStringLiteral("B_RESUELTA"),
                       QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                       QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA"), QStringLiteral("SD_HORA_INC"),
                       QStringLiteral("D_FEC_HORA_CONCERT")});
    // Values go in the order of the columns above. The branch is stored only when there is no
    // user, while client and department are stored whenever the session has them. The time of day
    // goes in as received.
    alta.inserta({strCodAgeCargo, strCodAgeOri, strAlbaran, id, strCodTipoInc, strObs, false, ahora, codUsuario,
                  usuario ? core::Variant::null() : core::Variant(session.codAgencia),
                  session.codCliente.isEmpty() ? core::Variant::null() : core::Variant(session.codCliente),
                  session.codDepartamento.isEmpty() ? core::Variant::null() : core::Variant(session.codDepartamento), vHoraIncMan,
                  concertada});
    // Applied before the action below, which refers to this incident by its id.
    alta.aplica();
    vIdOut = id;
    vCodTipoIncOut = strCodTipoInc;
    vDesTipoIncOut = tipo->value(QStringLiteral("V_DES"));
    vFecHoraAltaOut = ahora;
    // The automatic action of the type: code 7 when its action type is unknown or inactive; the
    // incident stays stored without it.
    const std::unique_ptr<dataset::MemTable> automaticas = m_context.tables.fetchWhere(
        QStringLiteral("CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI"), QStringLiteral("V_COD_TIPO_INC"), strCodTipoInc);
    // A type without a row here has no automatic action: the action outputs stay null and the code
    // stays 0.
    if (!automaticas->isEmpty()) {
        const core::Variant tipoActu = automaticas->value(QStringLiteral("V_COD_TIPO_ACTU"));
        const std::unique_ptr<dataset::MemTable> actu =
            m_context.tables.fetchWhere(QStringLiteral("CONS_TIPO_ACTU"), QStringLiteral("V_COD"), tipoActu);
        // An empty B_ACTIVA counts as active; only an explicit false disables the action type.
        const core::Variant activa = actu->isEmpty() ? core::Variant::null() : actu->value(QStringLiteral("B_ACTIVA"));
        if (actu->isEmpty() || (!activa.isEmpty() && !activa.toBool())) {
            intCodErrorOut = 7;
        } else {
            CambiosTabla accion(m_context, actuaciones.name,
                                {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                 QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_ACTU"),
                                 QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                                 QStringLiteral("V_COD_AGE"), QStringLiteral("B_LEIDA"), QStringLiteral("D_FEC_HORA_CONCERTADA")});
            // The action's id is 1 because the incident is new and has no others. It starts
            // unread, and its branch is null when the caller names none.
            accion.inserta({strCodAgeCargo, strCodAgeOri, strAlbaran, id, 1, tipoActu, actu->value(QStringLiteral("V_DES")), ahora,
                            codUsuario, strCodAgeAct.isEmpty() ? core::Variant::null() : core::Variant(strCodAgeAct), false, concertada});
            accion.aplica();
            vIdActuOut = 1;
            vCodTipoActuOut = tipoActu;
            vDesTipoActuOut = actu->value(QStringLiteral("V_DES"));
        }
    }
    // Reached with code 7 as well, so a caller must not take that code to mean that nothing was
    // stored.
    transaccion.commit();
    // The action's branch is echoed whether or not an action was stored; the action's own id stays
    // null when there was none.
    vCodAgeActOut = strCodAgeAct;
    const std::unique_ptr<dataset::MemTable> agencias =
        m_context.tables.fetchWhere(QStringLiteral("AGENCIAS"), QStringLiteral("V_COD"), strCodAgeAct);
    // A code that matches no branch leaves the name null without an error.
    if (!agencias->isEmpty())
        vNomAgeActOut = agencias->value(QStringLiteral("V_NOM"));
}

// Tells whether the shipment's last state is of a final type. A shipment without states, or whose
// last state has an unknown type, counts as not final and so accepts incidents.
bool IncidenciasEnvio::enEstadoFinal(const QString& codAgeCargo, const QString& codAgeOri, const QString& albaran)
{
    const std::unique_ptr<dataset::MemTable> estados =
        envios::filasEnvio(m_context, QStringLiteral("ENV_ESTADOS"), codAgeCargo, codAgeOri, albaran);
    if (estados->isEmpty())
        return false;
    // The last state is taken as the one with the highest I_ID, whatever the order of the rows:
    // among 1, 4 and 2 it is 4.
    const int ultimo = envios::mayorEntero(*estados, QStringLiteral("I_ID"));
    if (!estados->locate(QStringLiteral("I_ID"), {core::Variant(ultimo)}))
        return false;
    const std::unique_ptr<dataset::MemTable> tipo = m_context.tables.fetchWhere(
        QStringLiteral("CONS_TIPO_ESTADOS"), QStringLiteral("V_COD"), estados->value(QStringLiteral("V_COD_TIPO_EST")));
    return !tipo->isEmpty() && tipo->value(QStringLiteral("B_FINAL")).toBool();
}

// Gives the code that refuses an incident type, or 0 when it is accepted. tipo must hold the row
// fetched for codigo. Code 9 goes first because the later checks read that row; after it the order
// is 12, 11 and 14, so a type failing several answers the earliest of them.
int IncidenciasEnvio::rechazoTipo(const QString& codigo, dataset::MemTable& tipo)
{
    // 9: unknown, inactive or not a shipment's type.
    const core::Variant activa = tipo.isEmpty() ? core::Variant::null() : tipo.value(QStringLiteral("B_ACTIVA"));
    // An empty value places no limit on the type; otherwise only A and E are accepted, so a type
    // with R, for example, answers 9.
    const QString aplicable = tipo.isEmpty() ? QString() : tipo.value(QStringLiteral("V_APLICABLE")).toString();
    if (codigo.trimmed().isEmpty() || tipo.isEmpty() || (!activa.isEmpty() && !activa.toBool())
        || (!aplicable.isEmpty() && aplicable != u"A" && aplicable != u"E"))
        return 9;
    // 12: the type the server records by itself with a new action.
    const std::unique_ptr<dataset::MemTable> reservada =
        m_context.tables.fetchWhere(QStringLiteral("CONS_VAR_GEN"), QStringLiteral("V_NOM"), QStringLiteral("CodIncGenActu"));
    // Without the variable no type is reserved. The comparison is exact, with neither side
    // trimmed.
    if (!reservada->isEmpty() && reservada->value(QStringLiteral("V_VALOR")).toString() == codigo)
        return 12;
    // 11: reserved to administrators and platform branches.
    const Session session = m_context.currentSession();
    if (tipo.value(QStringLiteral("B_SOLO_ADMI_PLAT")).toBool()) {
        // Being an administrator is enough by itself; the branch's platform flag matters only for
        // the other users.
        const bool administrador = session.kind == LoginKind::User && session.tipoUsuario == contract::UserType::Admin;
        const std::unique_ptr<dataset::MemTable> agencia =
            m_context.tables.fetchWhere(QStringLiteral("CONS_AGENCIAS"), QStringLiteral("V_COD"), session.codAgencia);
        // A session of another kind than a user does not pass as platform, even if its branch is
        // one.
        const bool plataforma = session.kind == LoginKind::User && !agencia->isEmpty() && agencia->value(QStringLiteral("B_PLATAFORMA")).toBool();
        if (!administrador && !plataforma)
            return 11;
    }
    // 14: a type the users may not communicate.
    if (tipo.value(QStringLiteral("B_NO_COMUNICA_USU")).toBool())
        return 14;
    // Reached only when no rule applied; the caller goes on with the checks that depend on the
    // data sent.
    return 0;
}

} // namespace server
