/*
 * Records incidents on a pickup, closes them, and marks their follow-up actions read or solved.
 * The entry points log their input, reset their outputs and check what the session may touch
 * before they write. Changes are gathered in CambiosTabla objects as lists of old and new values,
 * and take effect when aplica is called and the surrounding savepoint is committed. Incidents are
 * numbered within their pickup by V_COD_REC and I_ID, and actions carry I_ID_REC_INC as well to
 * point at their incident. Refusals come back as numbers, zero meaning none.
 */
#include "server/pickups/RecogidaIncidencias.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "server/CambiosTabla.h"
#include "server/Database.h"
#include "server/LecturasRecogida.h"
#include "server/Procedures.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/incidents/IncidenciasEnvio.h"
#include "service/LoginCodes.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"

#include <QtCore/QDate>

#include <memory>
#include <utility>

namespace server {

namespace {

const QString tablaRecogidas = QStringLiteral("RECOGIDAS");
const QString tablaIncidenciasRec = QStringLiteral("REC_INCIDENCIAS");
const QString tablaActuacionesRec = QStringLiteral("REC_INC_ACTUACIONES");
const QString tablaPod = QStringLiteral("REC_POD");

std::unique_ptr<dataset::MemTable> filas(ServerContext& context, const QString& tabla, const QString& columna, const core::Variant& valor)
{
    return context.tables.fetchWhere(tabla, columna, valor);
}

// The pickup row the session may read, plain or Tralvo, with its table; RECOGIDAS's empty fetch
// when neither holds it.
std::pair<std::unique_ptr<dataset::MemTable>, QString> recogida(ServerContext& context, const QString& codigo)
{
    // The table name travels with the row because ResuelveIncidenciaRecogida writes the new date
    // back to the table the pickup came from. The result is a table even when nothing is found, so
    // callers test isEmpty and not null.
    for (const QString& tabla : {tablaRecogidas, QStringLiteral("REC_TRALVO")}) {
        std::unique_ptr<dataset::MemTable> fila = filas(context, tabla, QStringLiteral("V_COD"), codigo);
        if (!fila->isEmpty())
            return {std::move(fila), tabla};
    }
    return {filas(context, tablaRecogidas, QStringLiteral("V_COD"), codigo), tablaRecogidas};
}

// An unset flag counts as active: only a stored false switches the row off.
bool activo(const dataset::MemTable& fila, const QString& columna)
{
    const core::Variant v = fila.value(columna);
    return v.isEmpty() || v.toBool();
}

bool administrador(const Session& session)
{
    return session.kind == LoginKind::User && session.tipoUsuario == contract::UserType::Admin;
}


// CambiosTabla takes its values by position, so each list given to actualiza must follow this
// order. The first two columns identify the incident and the other three record its closing.
const QStringList columnasResolucion{QStringLiteral("V_COD_REC"), QStringLiteral("I_ID"), QStringLiteral("B_RESUELTA"),
                                     QStringLiteral("V_COD_USU_RES"), QStringLiteral("D_FEC_HORA_CIERRE")};
// Here three columns identify the action (pickup, incident, action) and the last three record who
// read it and when. marcaLeidas builds its lists in this order.
const QStringList columnasLectura{QStringLiteral("V_COD_REC"), QStringLiteral("I_ID_REC_INC"), QStringLiteral("I_ID"),
                                  QStringLiteral("B_LEIDA"), QStringLiteral("V_COD_USU_LEIDA"), QStringLiteral("D_FEC_HORA_LEIDA")};

// A session without a user code, such as a client's, is written as null and not as an empty text.
core::Variant usuario(const Session& session)
{
    return session.codUsuario.isEmpty() ? core::Variant::null() : core::Variant(session.codUsuario);
}

// The unread actions of the incident (all its incidents when incidencia is none) marked read.
void marcaLeidas(CambiosTabla& lecturas, dataset::MemTable& acts, const QString& codigo, std::optional<int> incidencia, const Session& session,
                 const core::Variant& cuando)
{
    // Actions already read are skipped, which keeps their first reader and time. For incidencia 2,
    // with one action of incident 1 and two of incident 2, one of them read, a single change is
    // gathered. The caller still has to call aplica.
    for (acts.first(); !acts.eof(); acts.next()) {
        const int inc = acts.value(QStringLiteral("I_ID_REC_INC")).toInt();
        if ((incidencia && inc != *incidencia) || acts.value(QStringLiteral("B_LEIDA")).toBool())
            continue;
        const core::Variant id = acts.value(QStringLiteral("I_ID"));
        lecturas.actualiza({codigo, inc, id, core::Variant::null(), core::Variant::null(), core::Variant::null()},
                        {codigo, inc, id, true, usuario(session), cuando});
    }
}

// Gives 0 for an empty table, so that the first id becomes 1; ids 1 and 4 give 4, and the next is
// 5. It leaves the cursor at the end, so a caller that walks the rows afterwards must start with
// first().
int mayorId(dataset::MemTable& tabla)
{
    int out = 0;
    for (tabla.first(); !tabla.eof(); tabla.next())
        out = std::max(out, tabla.value(QStringLiteral("I_ID")).toInt());
    return out;
}

// An administrator, or a user of a platform branch.
bool adminOPlataforma(ServerContext& context, const Session& session)
{
    // Administrators pass without the branch being read. Others need a user login, a branch the
    // session can read and its B_PLATAFORMA set; a client login of a platform branch does not
    // pass.
    if (administrador(session))
        return true;
    const std::unique_ptr<dataset::MemTable> agencia =
        filas(context, QStringLiteral("CONS_AGENCIAS"), QStringLiteral("V_COD"), session.codAgencia);
    return session.kind == LoginKind::User && !agencia->isEmpty() && agencia->value(QStringLiteral("B_PLATAFORMA")).toBool();
}

} // namespace

// All checks come first, and the first that fails decides the code. Then one savepoint covers the
// new incident, the closing of earlier ones if asked, the proof of delivery if the type demands
// it, and the type's automatic action. vIdOut and vFecHoraAltaOut are filled only after the proof
// step, so they stay null for every refusal that stores nothing.
void RecogidaIncidencias::GrabaIncidenciaRecogida(const QString& strCodRec, const QString& strCodTipoInc, const QString& strObs,
                                                  const core::Variant& vHoraIncMan, const QString& vNomPOD, const QString& vDNIPOD,
                                                  const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert,
                                                  int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoIncOut,
                                                  core::Variant& vDesTipoIncOut, core::Variant& vFecHoraAltaOut, bool& boResueltaOut,
                                                  core::Variant& vIdActuOut, core::Variant& vCodTipoActuOut,
                                                  core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut,
                                                  core::Variant& vNomAgeActOut, int& intCodErrorPODOut, bool& boActualizaPODOut,
                                                  int& intCodErrorEstPODOut, core::Variant& vFecHoraResIncAbiertasOut)
{
    const Session session = m_context.currentSession();
    // A date whose days() is 0 means no agreed date, here and in the rest of the method. It is
    // logged as an empty field, so the other fields keep their places between the semicolons.
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodRec, strCodTipoInc, strObs, vHoraIncMan.toString(), vNomPOD, vDNIPOD, strCodAgeAct,
                                        boResIncAbiertas ? QStringLiteral("1") : QStringLiteral("0"),
                                        dtFecHoraConcert.days() == 0 ? QString() : dtFecHoraConcert.toQDateTime().toString(Qt::ISODate)}
                                .join(u';'));
    // Callers may pass variables that already hold something: the file import hands in an error of
    // 1, which has to become 0 before the checks.
    intCodErrorOut = 0;
    intCodErrorPODOut = 0;
    intCodErrorEstPODOut = 0;
    boResueltaOut = false;
    boActualizaPODOut = false;
    for (core::Variant* v : {&vIdOut, &vCodTipoIncOut, &vDesTipoIncOut, &vFecHoraAltaOut, &vIdActuOut, &vCodTipoActuOut, &vDesTipoActuOut,
                             &vCodAgeActOut, &vNomAgeActOut, &vFecHoraResIncAbiertasOut})
        *v = core::Variant::null();

    const std::unique_ptr<dataset::MemTable> rec = recogida(m_context, strCodRec).first;
    // The order decides what the caller learns: an unreadable pickup with a blank type gives 1,
    // not 13. The later tests read columns of tipo and rely on the test for code 2 having found
    // its row.
    const auto codigo = [&]() -> int {
        if (rec->isEmpty())
            return 1;
        if (strCodTipoInc.trimmed().isEmpty())
            return 13;
        const std::unique_ptr<dataset::MemTable> tipo = filas(m_context, QStringLiteral("CONS_TIPO_INC"), QStringLiteral("V_COD"), strCodTipoInc);
        // An unknown type gets an empty V_APLICABLE, and only the exact values A and R pass.
        // Unknown, inactive and not applicable types share code 2.
        const QString aplicable = tipo->isEmpty() ? QString() : tipo->value(QStringLiteral("V_APLICABLE")).toString();
        if (tipo->isEmpty() || !activo(*tipo, QStringLiteral("B_ACTIVA")) || (aplicable != u"A" && aplicable != u"R"))
            return 2;
        if (!m_context.db.rights().allows(m_context.db.catalog().table(tablaIncidenciasRec), TableRights::Insert))
            return 3;
        const bool requierePod = tipo->value(QStringLiteral("B_REQ_POD_REC")).toBool();
        // A name or an identity number is enough; the refusal needs both to be blank.
        if (requierePod && vNomPOD.trimmed().isEmpty() && vDNIPOD.trimmed().isEmpty())
            return 4;
        if (tipo->value(QStringLiteral("B_REQ_HORA")).toBool() && vHoraIncMan.isEmpty())
            return 5;
        if (tipo->value(QStringLiteral("B_REQUIERE_OBS")).toBool() && strObs.trimmed().isEmpty())
            return 8;
        if (tipo->value(QStringLiteral("B_SOLO_ADMI_PLAT")).toBool() && !adminOPlataforma(m_context, session))
            return 9;
        // A pickup whose last state is final takes no more incidents. One without a state passes,
        // since the optional is then empty.
        if (const std::optional<UltimoEstadoRecogida> ultimo = UltimoEstado(m_context, strCodRec); ultimo && ultimo->final)
            return 11;
        // An agreed date has to be later than the present by days(); an equal value is refused
        // too. No date at all passes.
        if (dtFecHoraConcert.days() != 0 && dtFecHoraConcert.days() <= core::DateTime::now().days())
            return 12;
        vCodTipoIncOut = strCodTipoInc;
        vDesTipoIncOut = tipo->value(QStringLiteral("V_DES"));
        // This output is also an input of the insert below: it decides whether the incident is
        // stored already closed.
        boResueltaOut = tipo->value(QStringLiteral("B_RES_AUTO")).toBool();
        return 0;
    }();
    if (codigo != 0) {
        intCodErrorOut = codigo;
        boResueltaOut = false;
        vCodTipoIncOut = vDesTipoIncOut = core::Variant::null();
        return;
    }

    // One reading of the clock serves all the rows of this call, so the incident, the closings,
    // the readings and the action carry the same time.
    const core::Variant ahora = core::DateTime::now();
    const core::Variant concertada = dtFecHoraConcert.days() == 0 ? core::Variant::null() : core::Variant(dtFecHoraConcert);
    const bool esUsuario = session.kind == LoginKind::User;
    // Read before the insert, so it holds only the earlier incidents. That gives the next number
    // (ids 1 to 3 give 4) and keeps the new incident out of the closing loop below.
    const std::unique_ptr<dataset::MemTable> previas = filas(m_context, tablaIncidenciasRec, QStringLiteral("V_COD_REC"), strCodRec);
    const int id = mayorId(*previas) + 1;
    Database::Savepoint transaccion(m_context.db);
    CambiosTabla incidencias(m_context, tablaIncidenciasRec,
                        {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("T_OBS"),
                         QStringLiteral("B_RESUELTA"), QStringLiteral("V_COD_USU_RES"), QStringLiteral("D_FEC_HORA_CIERRE"),
                         QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                         QStringLiteral("SD_HORA_INC"), QStringLiteral("D_FEC_HORA_CONCERT"), QStringLiteral("B_LLAMADA_VERIFICADA")});
    // The values follow the column list above. An incident that resolves itself gets its closing
    // user and time at birth; otherwise both are null. The branch is written only for a login that
    // is not a user, which is then known by its branch and not by a user code.
    incidencias.inserta({strCodRec, id, strCodTipoInc, strObs, boResueltaOut, boResueltaOut ? usuario(session) : core::Variant::null(),
                      boResueltaOut ? ahora : core::Variant::null(), ahora, usuario(session),
                      esUsuario ? core::Variant::null() : core::Variant(session.codAgencia), vHoraIncMan, concertada, false});
    incidencias.aplica();
    if (boResIncAbiertas) {
        CambiosTabla abiertas(m_context, tablaIncidenciasRec, columnasResolucion);
        // Incidents already resolved are left out, so their closing user and time are not
        // overwritten.
        for (previas->first(); !previas->eof(); previas->next())
            if (!previas->value(QStringLiteral("B_RESUELTA")).toBool())
                abiertas.actualiza({strCodRec, previas->value(QStringLiteral("I_ID")), core::Variant::null(), core::Variant::null(),
                                 core::Variant::null()},
                                {strCodRec, previas->value(QStringLiteral("I_ID")), true, usuario(session), ahora});
        // The Update right is asked for only when earlier incidents are to be closed, as the
        // insert does not need it. Returning 10 here skips the commit, so the new incident is not
        // kept either.
        if (!m_context.db.rights().allows(m_context.db.catalog().table(tablaIncidenciasRec), TableRights::Update)) {
            intCodErrorOut = 10;
            return;
        }
        abiertas.aplica();
        std::unique_ptr<dataset::MemTable> acts = filas(m_context, tablaActuacionesRec, QStringLiteral("V_COD_REC"), strCodRec);
        CambiosTabla lecturas(m_context, tablaActuacionesRec, columnasLectura);
        // No incident number is passed, because closing all the open incidents also settles the
        // unread actions of the whole pickup.
        marcaLeidas(lecturas, *acts, strCodRec, std::nullopt, session, ahora);
        lecturas.aplica();
        vFecHoraResIncAbiertasOut = ahora;
    }
    // The proof of delivery, when the type asks for a name or an identity number.
    const std::unique_ptr<dataset::MemTable> tipo = filas(m_context, QStringLiteral("CONS_TIPO_INC"), QStringLiteral("V_COD"), strCodTipoInc);
    // The check for code 4 has already made sure that a name or an identity number was given for
    // such a type.
    if (tipo->value(QStringLiteral("B_REQ_POD_REC")).toBool()) {
        const std::unique_ptr<dataset::MemTable> pod = filas(m_context, tablaPod, QStringLiteral("V_COD_REC"), strCodRec);
        CambiosTabla prueba(m_context, tablaPod, {QStringLiteral("V_COD_REC"), QStringLiteral("V_NOM"), QStringLiteral("V_DNI")});
        // The proof is kept per pickup, not per incident. A later incident of such a type replaces
        // the name and the number of the stored row, while its creation time and author stay as
        // they were.
        if (pod->isEmpty()) {
            CambiosTabla alta(m_context, tablaPod,
                         {QStringLiteral("V_COD_REC"), QStringLiteral("V_NOM"), QStringLiteral("V_DNI"), QStringLiteral("D_FEC_HORA_ALTA"),
                          QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA")});
            alta.inserta({strCodRec, vNomPOD, vDNIPOD, ahora, usuario(session), esUsuario ? core::Variant::null() : core::Variant(session.codAgencia)});
            alta.aplica();
        } else {
            prueba.actualiza({strCodRec, core::Variant::null(), core::Variant::null()}, {strCodRec, vNomPOD, vDNIPOD});
            prueba.aplica();
        }
        boActualizaPODOut = true;
    }
    vIdOut = id;
    vFecHoraAltaOut = ahora;
    vCodAgeActOut = strCodAgeAct;
    // The automatic action of the type (CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI): code 7 when its action
    // type is unknown or inactive; the incident stays stored.
    const std::unique_ptr<dataset::MemTable> automaticas =
        filas(m_context, QStringLiteral("CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI"), QStringLiteral("V_COD_TIPO_INC"), strCodTipoInc);
    // A type without a row here has no automatic action: the action outputs stay null and the code
    // stays 0.
    if (!automaticas->isEmpty()) {
        const core::Variant tipoActu = automaticas->value(QStringLiteral("V_COD_TIPO_ACTU"));
        const std::unique_ptr<dataset::MemTable> actu = filas(m_context, QStringLiteral("CONS_TIPO_ACTU"), QStringLiteral("V_COD"), tipoActu);
        if (actu->isEmpty() || !activo(*actu, QStringLiteral("B_ACTIVA"))) {
            intCodErrorOut = 7;
        } else {
            CambiosTabla accion(m_context, tablaActuacionesRec,
                           {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID_REC_INC"), QStringLiteral("I_ID"),
                            QStringLiteral("V_COD_TIPO_ACTU"), QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("D_FEC_HORA_ALTA"),
                            QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE"), QStringLiteral("B_LEIDA"),
                            QStringLiteral("B_INCL_EMAIL_CLI"), QStringLiteral("D_FEC_HORA_CONCERTADA"), QStringLiteral("B_SOLUCIONADO")});
            // The action can take number 1 without a search, because its incident was created in
            // this same call. It is inserted after the earlier actions were marked read, so it
            // stays unread even when the open incidents were closed.
            accion.inserta({strCodRec, id, 1, tipoActu, actu->value(QStringLiteral("V_DES")), ahora, usuario(session),
                         strCodAgeAct.isEmpty() ? core::Variant::null() : core::Variant(strCodAgeAct), false, false, concertada, false});
            accion.aplica();
            vIdActuOut = 1;
            vCodTipoActuOut = tipoActu;
            vDesTipoActuOut = actu->value(QStringLiteral("V_DES"));
            const std::unique_ptr<dataset::MemTable> agencia =
                filas(m_context, QStringLiteral("CONS_AGENCIAS"), QStringLiteral("V_COD"), strCodAgeAct);
            // The name only informs the caller: a branch that is empty or cannot be read leaves it
            // null, and the action is stored all the same.
            if (!agencia->isEmpty())
                vNomAgeActOut = agencia->value(QStringLiteral("V_NOM"));
        }
    }
    // Reached with code 0 and also with 7, which is what keeps the incident when its automatic
    // action could not be added.
    transaccion.commit();
}

// Works in two savepoints: the first closes the incident, adds the state and moves the pickup
// date, the second marks the actions read. State and date have codes of their own that do not stop
// the commit: intCodErrorOut 0 with intCodErrorCamFecRecOut 2 means that the incident is closed
// and the date unchanged.
void RecogidaIncidencias::ResuelveIncidenciaRecogida(const QString& strCodRec, int intId, bool boAddEstado, const QString& strNuevoEstado,
                                                     bool boCambiaFecRec, const core::Variant& vNuevaFecRec, bool boBorraRep,
                                                     bool boMarcaActLeida, int& intCodErrorOut, core::Variant& vFecHoraCierreOut,
                                                     int& intCodErrorEstOut, int& intCodErrorCamFecRecOut)
{
    const Session session = m_context.currentSession();
    const auto marca = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    m_context.log.addDetail(session.clientId,
                            QStringList{strCodRec, QString::number(intId), marca(boAddEstado), strNuevoEstado, marca(boCambiaFecRec),
                                        vNuevaFecRec.isEmpty() ? QString() : vNuevaFecRec.toDateTime().date().toString(Qt::ISODate),
                                        marca(boBorraRep), marca(boMarcaActLeida)}
                                .join(u';'));
    intCodErrorOut = 0;
    intCodErrorEstOut = 0;
    intCodErrorCamFecRecOut = 0;
    vFecHoraCierreOut = core::Variant::null();
    const auto [rec, tablaRec] = recogida(m_context, strCodRec);
    const std::unique_ptr<dataset::MemTable> incs = filas(m_context, tablaIncidenciasRec, QStringLiteral("V_COD_REC"), strCodRec);
    // Four causes share code 1: no readable pickup, no Update right, no such incident, or one
    // already resolved. The order matters, since locate moves the cursor to the incident whose
    // B_RESUELTA is read next.
    if (rec->isEmpty() || !m_context.db.rights().allows(m_context.db.catalog().table(tablaIncidenciasRec), TableRights::Update)
        || !incs->locate(QStringLiteral("I_ID"), intId) || incs->value(QStringLiteral("B_RESUELTA")).toBool()) {
        intCodErrorOut = 1;
        return;
    }
    const core::Variant ahora = core::DateTime::now();
    Database::Savepoint transaccion(m_context.db);
    CambiosTabla resolucion(m_context, tablaIncidenciasRec, columnasResolucion);
    resolucion.actualiza({strCodRec, intId, core::Variant::null(), core::Variant::null(), core::Variant::null()},
                      {strCodRec, intId, true, usuario(session), ahora});
    resolucion.aplica();
    vFecHoraCierreOut = ahora;
    if (boAddEstado) {
        remoting::DataParameterArray entradas;
        // The state gets the time of the closing, so the two match in the pickup's history.
        const QList<std::pair<QString, core::Variant>> valores = {
            {QStringLiteral("vCod"), strCodRec},          {QStringLiteral("vCodEst"), strNuevoEstado},
            {QStringLiteral("vCodUsuGraba"), session.codUsuario},
            {QStringLiteral("vCodRepGraba"), QString()},  {QStringLiteral("vCodAgeGraba"), QString()},
            {QStringLiteral("vCodCliGraba"), QString()},  {QStringLiteral("vCodCliDepGraba"), QString()},
            {QStringLiteral("dFechaHora"), ahora},        {QStringLiteral("bRecFija"), false},
            {QStringLiteral("bModDatosTralvo"), false},   {QStringLiteral("iNumEnviosMDR"), core::Variant::null()},
            {QStringLiteral("fPesoMDR"), core::Variant::null()}, {QStringLiteral("iBultosMDR"), core::Variant::null()}};
        for (const auto& [nombre, valor] : valores) {
            remoting::DataParameter& p = entradas.AddNew();
            p.Name = nombre;
            p.Value = valor;
        }
        const remoting::DataParameterArray salidas =
            m_context.procedures.run(QStringLiteral("PA_GRABA_ESTADO_RECOGIDA"), Procedures::Call{m_context.db, entradas});
        // Set before the search, so that a run without an iCodError among its outputs is told
        // apart from a success, which is 0.
        intCodErrorEstOut = -1;
        for (int i = 0; i < salidas.Count(); ++i)
            if (salidas.ItemAt(i)->Name == u"iCodError")
                intCodErrorEstOut = salidas.ItemAt(i)->Value.toInt();
    }
    if (boCambiaFecRec) {
        // 2: a pickup of another origin branch than the session's (an administrator changes any);
        // 3: no date.
        const bool propia = administrador(session) || rec->value(QStringLiteral("V_COD_AGE_ORI")).toString() == session.codAgencia;
        // The kind is tested as well as the branch, because a client login may carry the origin
        // branch and would otherwise pass as its owner.
        if (!propia || session.kind != LoginKind::User) {
            intCodErrorCamFecRecOut = 2;
        } else if (vNuevaFecRec.isEmpty()) {
            intCodErrorCamFecRecOut = 3;
        } else {
            // The three lists run in parallel, so a column added to one needs a value in the other
            // two. Only the day of the new date is kept: an input at 14:30 is stored as that day
            // alone.
            QStringList columnas{QStringLiteral("V_COD"), QStringLiteral("D_FEC_REC")};
            QList<core::Variant> viejos{strCodRec, core::Variant::null()};
            QList<core::Variant> nuevos{strCodRec, core::DateTime::fromDate(vNuevaFecRec.toDateTime().date())};
            if (boBorraRep) {
                columnas.append(QStringLiteral("V_COD_REP"));
                viejos.append(core::Variant::null());
                nuevos.append(core::Variant::null());
            }
            // tablaRec is the table where the pickup was found, so a Tralvo pickup is changed in
            // REC_TRALVO and not in RECOGIDAS.
            CambiosTabla fecha(m_context, tablaRec, columnas);
            fecha.actualiza(viejos, nuevos);
            fecha.aplica();
        }
    }
    transaccion.commit();
    if (!boMarcaActLeida)
        return;
    // The incident stays resolved when its actions cannot be marked read.
    if (!m_context.db.rights().allows(m_context.db.catalog().table(tablaActuacionesRec), TableRights::Update)) {
        intCodErrorOut = 2;
        return;
    }
    const std::unique_ptr<dataset::MemTable> acts = filas(m_context, tablaActuacionesRec, QStringLiteral("V_COD_REC"), strCodRec);
    Database::Savepoint marcado(m_context.db);
    CambiosTabla lecturas(m_context, tablaActuacionesRec, columnasLectura);
    // Only the actions of this incident are marked, with the time of its closing; those of the
    // pickup's other incidents stay unread.
    marcaLeidas(lecturas, *acts, strCodRec, intId, session, ahora);
    lecturas.aplica();
    marcado.commit();
}

// Each incident is settled on its own, so a refused one does not hold back the rest, and only the
// refused ones are returned. In a list of three where the second has nothing left to solve, the
// other two are stored and the answer holds one item with code 3.
void RecogidaIncidencias::MarcaActuacionesSolucionadasRecogida(const std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidencias,
                                                               std::optional<RecIncidenciasMarcaActuStructArray>& arrRecIncidenciasOut)
{
    const Session session = m_context.currentSession();
    // Filled before anything else, so an absent input list is answered with an empty one, meaning
    // that nothing was refused.
    arrRecIncidenciasOut = RecIncidenciasMarcaActuStructArray();
    const int total = arrRecIncidencias ? arrRecIncidencias->Count() : 0;
    m_context.log.addDetail(session.clientId, QString::number(total));
    // Thrown before the loop, so a list that is too long changes nothing.
    if (total > maxActuacionesMarcadas)
        throw ServerError(QStringLiteral("A list of %1 incidents is longer than the %2 a call marks").arg(total).arg(maxActuacionesMarcadas));
    // Only a user of the central branch marks actions solved; any other session's incidents come
    // back with an unknown code (4).
    const bool central = session.kind == LoginKind::User && !session.codAgencia.isEmpty()
                         && VariableGeneralRecogidas(m_context, QStringLiteral("CodAgeCentral")) == session.codAgencia
                         && m_context.db.rights().allows(m_context.db.catalog().table(tablaActuacionesRec), TableRights::Update);
    const core::Variant ahora = core::DateTime::now();
    for (int i = 0; i < total; ++i) {
        const RecIncidenciasMarcaActuStruct& inc = *arrRecIncidencias->ItemAt(i);
        // Declared outside the lambda, which fills it, because it is applied further down. A new
        // one for each incident keeps the changes of a refused one from reaching the next.
        CambiosTabla soluciones(m_context, tablaActuacionesRec,
                           {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID_REC_INC"), QStringLiteral("I_ID"),
                            QStringLiteral("B_SOLUCIONADO"), QStringLiteral("V_COD_USU_SOL"), QStringLiteral("D_FEC_HORA_SOL")});
        const int codigo = [&] {
            // The test behind central includes the Update right and a branch that is not empty;
            // without the latter, an unset CodAgeCentral could equal the empty branch of a session
            // that has none.
            if (!central)
                return 4;
            if (recogida(m_context, inc.strCodRecogida).first->isEmpty())
                return 1;
            const std::unique_ptr<dataset::MemTable> incs = filas(m_context, tablaIncidenciasRec, QStringLiteral("V_COD_REC"), inc.strCodRecogida);
            if (!incs->locate(QStringLiteral("I_ID"), inc.intIdInci))
                return 2;
            const std::unique_ptr<dataset::MemTable> acts = filas(m_context, tablaActuacionesRec, QStringLiteral("V_COD_REC"), inc.strCodRecogida);
            // Actions already solved are passed over, which keeps their first solver and time. If
            // nothing is gathered, the incident has no action or only solved ones, and both give
            // 3.
            for (acts->first(); !acts->eof(); acts->next())
                if (acts->value(QStringLiteral("I_ID_REC_INC")).toInt() == inc.intIdInci
                    && !acts->value(QStringLiteral("B_SOLUCIONADO")).toBool()) {
                    const core::Variant id = acts->value(QStringLiteral("I_ID"));
                    soluciones.actualiza({inc.strCodRecogida, inc.intIdInci, id, core::Variant::null(), core::Variant::null(),
                                       core::Variant::null()},
                                      {inc.strCodRecogida, inc.intIdInci, id, true, usuario(session), ahora});
                }
            return soluciones.vacio() ? 3 : 0;
        }();
        if (codigo == 0) {
            Database::Savepoint transaccion(m_context.db);
            soluciones.aplica();
            transaccion.commit();
            continue;
        }
        RecIncidenciasMarcaActuStruct& rechazada = arrRecIncidenciasOut->AddNew();
        // The copy comes first because it brings the client's own intCodError along; set the other
        // way round, the code would be lost.
        rechazada = inc;
        rechazada.intCodError = codigo;
    }
}

} // namespace server
