/*
 * Opens and resolves the incidents of a shipment and marks the actions taken on them as read or
 * solved. Each method logs its arguments, fetches the shipment's rows, checks the session's rights
 * and the row's state, and only then writes inside a savepoint that is committed after the last
 * write. Expected refusals come back as codes in the output arguments, while a write that the
 * tables refuse is thrown by envios::aplica. One time is taken per call, so the rows it stamps and
 * the time it answers agree.
 */
#include "server/shipments/IncidenciasEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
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

// Key of an incident row. The order counts: the joined names and the values given to locate are
// paired by position. I_ID alone is not enough, as numbering starts again for each shipment.
const QStringList clavesIncidencia{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                   QStringLiteral("I_ID")};
// Key of an action row: the shipment, the incident it belongs to (I_ID_ENV_INC) and its own I_ID.
// Values given to locate must keep this order, incident before action.
const QStringList clavesActuacion{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID")};


} // namespace

// Works in two stages, each with its own savepoint: first the incident is closed, with the
// optional state and delivery date, then its unread actions are marked as read. Code 1 means that
// nothing was changed; code 2 means that the incident was closed but its actions were left unread.
// The state and the date report through their own codes and do not alter intCodErrorOut.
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
    // Outputs are set before the first early return, so a refused call answers a null closing time
    // and zero in the codes of the steps that never ran.
    intCodErrorOut = 0;
    vFecHoraCierreOut = core::Variant::null();
    intCodErrorEstOut = 0;
    intCodInfoEstOut = 0;
    intCodErrorCamFecEntrOut = 0;
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const std::unique_ptr<dataset::MemTable> filas = envios::filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // The order of the tests matters: locate puts the cursor on the incident, and both the
    // B_RESUELTA test and actualizaFila below read that row. An incident already resolved is
    // refused, which keeps its first user and closing time.
    if (!m_context.db.rights().allows(incidencias, TableRights::Update)
        || !filas->locate(clavesIncidencia.join(u';'), {strCodAgeCargo, strCodAgeOri, strAlbaran, intId})
        || filas->value(QStringLiteral("B_RESUELTA")).toBool()) {
        intCodErrorOut = 1;
        return;
    }
    const core::Variant ahora = core::DateTime::now();
    // The closing, the state and the date share this savepoint. Nonzero codes from the two
    // procedures do not prevent the commit: the incident is closed even when its state or date was
    // refused, and the caller must look at those codes.
    Database::Savepoint transaccion(m_context.db);
    envios::aplica(m_context, envios::actualizaFila(incidencias, *filas, clavesIncidencia,
                                    {{QStringLiteral("B_RESUELTA"), true},
                                     {QStringLiteral("V_COD_USU_RES"), session.codUsuario},
                                     {QStringLiteral("D_FEC_HORA_CIERRE"), ahora}}));
    vFecHoraCierreOut = ahora;
    if (boAddEstado)
        std::tie(intCodErrorEstOut, intCodInfoEstOut) =
            envios::grabaEstado(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, strNuevoEstado, true, false);
    if (boCambiaFecEntr) {
        // The shipment is read only for its V_COD_AGE_DES, which the procedure takes; if the row
        // cannot be read, null is passed and the procedure still runs.
        const std::unique_ptr<dataset::MemTable> envio = envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran);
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
    // Committed before the actions are looked at, so the returns with code 2 below leave the
    // closing in place.
    transaccion.commit();
    if (!boMarcaActLeida)
        return;
    // The incident stays resolved when its actions cannot be marked read: without the right, or
    // when one is addressed to a branch other than the session's (an administrator marks any).
    const std::unique_ptr<dataset::MemTable> acts = envios::filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // Both conditions are needed: the user type counts only for a login of kind User.
    const bool administrador = session.kind == LoginKind::User && session.tipoUsuario == contract::UserType::Admin;
    bool ajenas = false;
    dataset::Delta lecturas;
    lecturas.tableName = actuaciones.name;
    for (acts->first(); !acts->eof(); acts->next()) {
        // Actions of the shipment's other incidents are passed over, and so are those already
        // read, which keep their first reader and time.
        if (acts->value(QStringLiteral("I_ID_ENV_INC")).toInt() != intId || acts->value(QStringLiteral("B_LEIDA")).toBool())
            continue;
        // An action is foreign when neither V_COD_AGE nor V_COD_AGE_CARGO is the session's branch.
        // For a session of branch 10, an action with V_COD_AGE 20 and V_COD_AGE_CARGO 10 is its
        // own; with 20 and 30 it is foreign. The flag stays set once raised, so a single foreign
        // action holds back the whole set.
        ajenas = ajenas
                 || (!administrador && acts->value(QStringLiteral("V_COD_AGE")).toString() != session.codAgencia
                     && acts->value(QStringLiteral("V_COD_AGE_CARGO")).toString() != session.codAgencia);
        const dataset::Delta una = envios::actualizaFila(actuaciones, *acts, clavesActuacion,
                                                 {{QStringLiteral("B_LEIDA"), true},
                                                  {QStringLiteral("V_COD_USU_LEIDA"), session.codUsuario},
                                                  {QStringLiteral("D_FEC_HORA_LEIDA"), ahora}});
        // The same seven columns come out for each action, so assigning the fields again changes
        // nothing.
        lecturas.fields = una.fields;
        dataset::DeltaChange c = una.changes.first();
        // Each delta from actualizaFila holds one change with id 1; joined in one delta, they are
        // renumbered 1, 2, 3 and so on to stay distinct.
        c.id = lecturas.changes.size() + 1;
        lecturas.changes.append(c);
    }
    // With nothing left to mark, the call ends well even for a session without the right to update
    // actions.
    if (lecturas.changes.isEmpty())
        return;
    if (ajenas || !m_context.db.rights().allows(actuaciones, TableRights::Update)) {
        intCodErrorOut = 2;
        return;
    }
    Database::Savepoint marcado(m_context.db);
    envios::aplica(m_context, lecturas);
    marcado.commit();
}

// Marks one action as read, found by its full key. Code 1 covers both a missing right and an
// action that is not among the rows fetched, and the time then stays null. B_LEIDA is not tested,
// so reading an action again writes the present user and time over the earlier ones.
void IncidenciasEnvio::LeeActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                         int intIdIncidencia, int intId, int& intCodErrorOut, core::Variant& vFecHoraLeidaOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, QString::number(intIdIncidencia),
                                                          QString::number(intId)}
                                                  .join(u';'));
    vFecHoraLeidaOut = core::Variant::null();
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    const std::unique_ptr<dataset::MemTable> acts = envios::filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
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
    transaccion.commit();
    // Code and time are answered after the commit, so a time that is not null belongs to a mark
    // that was stored.
    intCodErrorOut = 0;
    vFecHoraLeidaOut = ahora;
}

// Marks the pending actions of each listed incident as solved. The output holds only the refused
// entries, copied from the input with their code, so an empty array means that none was refused.
// The entries are independent: a refused one does not stop those after it.
void IncidenciasEnvio::MarcaActuacionesSolucionadasEnvio(const std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidencias,
                                                         std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidenciasOut)
{
    const Session session = m_context.currentSession();
    // The output is replaced before the input is counted, so the two arguments must be different
    // objects.
    arrEnvIncidenciasOut = EnvIncidenciasMarcaActuStructArray();
    // An absent array counts as zero entries, which also keeps the loop from dereferencing it.
    const int total = arrEnvIncidencias ? arrEnvIncidencias->Count() : 0;
    m_context.log.addDetail(session.clientId, QString::number(total));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    // The right belongs to the table and not to a shipment, so it is tested once; without it every
    // entry is refused with code 1.
    const bool puede = m_context.db.rights().allows(actuaciones, TableRights::Update);
    const core::Variant ahora = core::DateTime::now();
    for (int i = 0; i < total; ++i) {
        const EnvIncidenciasMarcaActuStruct& inc = *arrEnvIncidencias->ItemAt(i);
        const std::unique_ptr<dataset::MemTable> envio =
            envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran);
        // Only the right and the shipment decide the code. An incident with no pending actions, or
        // one that does not exist, counts as done.
        int codigo = !puede || envio->isEmpty() ? 1 : 0;
        if (codigo == 0) {
            const std::unique_ptr<dataset::MemTable> acts =
                envios::filasEnvio(m_context, actuaciones.name, inc.strCodAgeCargo, inc.strCodAgeOri, inc.strAlbaran);
            // One savepoint per entry, so entries already committed do not depend on the later
            // ones.
            Database::Savepoint transaccion(m_context.db);
            // Actions solved before are skipped and keep their user and time.
            for (acts->first(); !acts->eof(); acts->next())
                if (acts->value(QStringLiteral("I_ID_ENV_INC")).toInt() == inc.intIdInci && !acts->value(QStringLiteral("B_SOLUCIONADO")).toBool())
                    envios::aplica(m_context, envios::actualizaFila(actuaciones, *acts, clavesActuacion,
                                                    {{QStringLiteral("B_SOLUCIONADO"), true},
                                                     {QStringLiteral("V_COD_USU_SOL"), session.codUsuario},
                                                     {QStringLiteral("D_FEC_HORA_SOL"), ahora}}));
            transaccion.commit();
        }
        if (codigo != 0) {
            EnvIncidenciasMarcaActuStruct& rechazada = arrEnvIncidenciasOut->AddNew();
            rechazada = inc;
            rechazada.intCodError = codigo;
        }
    }
}

// Registers a new incident on a shipment, first closing those still open when boResIncAbiertas
// asks for it. Code 1 means that the shipment cannot be read or the session may not insert
// incidents, and code 9 that the type is not accepted; both are decided before any write. The
// closing and the insert share one savepoint, and the outputs describing the new incident are
// filled after its commit.
void IncidenciasEnvio::GrabaIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                            const QString& strCodTipoInc, const QString& strObs, const core::Variant& vHoraIncMan,
                                            const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime,
                                            int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                            core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                            core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut,
                                            core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
                                            core::Variant& vFecHoraResIncAbiertasOut, int& intCodErrorResIncOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodTipoInc, strObs, strCodAgeAct,
                                                          boResIncAbiertas ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    intCodErrorOut = 0;
    intCodErrorResIncOut = 0;
    boResueltaOut = false;
    for (core::Variant* v : {&vIdOut, &vCodTipoIncOut, &vDesTipoIncOut, &vFecHoraAltaOut, &vIdActuOut, &vCodTipoActuOut, &vDesTipoActuOut,
                             &vCodAgeActOut, &vNomAgeActOut, &vFecHoraResIncAbiertasOut})
        *v = core::Variant::null();
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()
        || !m_context.db.rights().allows(incidencias, TableRights::Insert)) {
        intCodErrorOut = 1;
        return;
    }
    FetchRequest tipo;
    tipo.table = QStringLiteral("CONS_TIPO_INC");
    tipo.params = {{QStringLiteral("V_COD"), strCodTipoInc}};
    // The locate below also leaves the cursor on the type's row, from which the description is
    // answered at the end. An empty B_ACTIVA counts as active: only a value that is present and
    // false refuses the type.
    const std::unique_ptr<dataset::MemTable> tipos = m_context.tables.fetch(tipo);
    // An unknown type and one marked inactive are refused alike.
    if (strCodTipoInc.trimmed().isEmpty() || !tipos->locate(QStringLiteral("V_COD"), strCodTipoInc)
        || (!tipos->value(QStringLiteral("B_ACTIVA")).isEmpty() && !tipos->value(QStringLiteral("B_ACTIVA")).toBool())) {
        intCodErrorOut = 9;
        return;
    }
    const std::unique_ptr<dataset::MemTable> previas = envios::filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // Numbering is per shipment: existing ids 1, 2 and 5 give 6, gaps are not filled, and the
    // first incident gets 1.
    const int id = envios::mayorEntero(*previas, QStringLiteral("I_ID")) + 1;
    const core::Variant ahora = core::DateTime::now();
    const bool usuario = !session.codUsuario.isEmpty();
    Database::Savepoint transaccion(m_context.db);
    if (boResIncAbiertas) {
        // The rows were fetched before the insert, so the new incident cannot be closed by this
        // loop. Starting again at first() is needed because mayorEntero left the cursor at the
        // end.
        for (previas->first(); !previas->eof(); previas->next())
            if (!previas->value(QStringLiteral("B_RESUELTA")).toBool())
                envios::aplica(m_context, envios::actualizaFila(incidencias, *previas, clavesIncidencia,
                                                {{QStringLiteral("B_RESUELTA"), true},
                                                 {QStringLiteral("V_COD_USU_RES"), session.codUsuario},
                                                 {QStringLiteral("D_FEC_HORA_CIERRE"), ahora}}));
        // Answered whenever the closing was asked for, even if no incident was open. It equals the
        // new incident's creation time.
        vFecHoraResIncAbiertasOut = ahora;
    }
    // These thirteen columns and the thirteen values of newValues are paired by position, so a
    // column added here needs its value at the same place there.
    const QStringList campos = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("T_OBS"),
                                QStringLiteral("B_RESUELTA"), QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                                QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA"),
                                QStringLiteral("SD_HORA_INC")};
    dataset::Delta alta;
    alta.tableName = incidencias.name;
    alta.fields = envios::camposDelta(incidencias, campos);
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Insert;
    // The author is either the user or the branch, never both: a session with a user code stores
    // null as the branch, and one without stores its branch. Client and department are stored as
    // null, not as empty text, when the session has none.
    change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, id, strCodTipoInc, strObs, false, ahora,
                        usuario ? core::Variant(session.codUsuario) : core::Variant::null(),
                        usuario ? core::Variant::null() : core::Variant(session.codAgencia),
                        session.codCliente.isEmpty() ? core::Variant::null() : core::Variant(session.codCliente),
                        session.codDepartamento.isEmpty() ? core::Variant::null() : core::Variant(session.codDepartamento), vHoraIncMan};
    alta.changes.append(change);
    envios::aplica(m_context, alta);
    transaccion.commit();
    vIdOut = id;
    vCodTipoIncOut = strCodTipoInc;
    vDesTipoIncOut = tipos->value(QStringLiteral("V_DES"));
    vFecHoraAltaOut = ahora;
    vCodAgeActOut = strCodAgeAct;
    FetchRequest agencia;
    agencia.table = QStringLiteral("AGENCIAS");
    agencia.params = {{QStringLiteral("V_COD"), strCodAgeAct}};
    const std::unique_ptr<dataset::MemTable> agencias = m_context.tables.fetch(agencia);
    // The name stays null when the branch is not found. This lookup comes after the commit and has
    // no effect on the stored incident.
    if (agencias->locate(QStringLiteral("V_COD"), strCodAgeAct))
        vNomAgeActOut = agencias->value(QStringLiteral("V_NOM"));
}

} // namespace server
