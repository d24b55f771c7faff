/*
 * Gives each pickup of a list a new state and, when asked, a courier, and answers with one code
 * per pickup. GeneraEstadoRecogida takes the session once, notes the call and passes the codes one
 * by one to generaEstado, which checks rights before it opens a savepoint. Inside it the state
 * goes through a stored procedure, while the courier goes as deltas through the table catalog. The
 * two results are judged separately, so a courier can be kept without the state, but a refused
 * courier also gives up the state.
 */
#include "server/pickups/RecogidaEstados.h"

#include "platform/dataset/Delta.h"
#include "platform/remoting/StringArray.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "server/ServerContext.h"
#include "server/TableCatalog.h"
#include "service/IntegerArray.h"

#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace recogidaestados {

// The codes a caller receives for each pickup. They are not a scale: 2 means more was stored than
// 1.
constexpr int EstadoYRepartidor = 0;
constexpr int Nada = 1;
constexpr int SoloRepartidor = 2;

// The rows of a table that match the parameters, owned by the caller. Callers test for an empty
// table before they rely on a row.
std::unique_ptr<dataset::MemTable> filas(ServerContext& context, const QString& tabla,
                                         const QList<std::pair<QString, core::Variant>>& parametros)
{
    FetchRequest request;
    request.table = tabla;
    request.params = parametros;
    return context.tables.fetch(request);
}

// The delta of one change of the named columns (old values for an update, none for an insert).
dataset::Delta cambio(const ServerContext& context, const QString& tabla, dataset::ChangeType tipo,
                      const QList<std::pair<QString, core::Variant>>& nuevos, const QList<core::Variant>& viejos = {})
{
    const TableDef& def = context.db.catalog().table(tabla);
    dataset::Delta delta;
    delta.tableName = def.name;
    dataset::DeltaChange change;
    change.id = 1;
    change.type = tipo;
    // Fields and new values grow in step, so viejos must follow the order of nuevos, one old value
    // per column. Each name has to be a column of the table's definition, since its index is used
    // directly.
    for (const auto& [nombre, valor] : nuevos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
        change.newValues.append(valor);
    }
    change.oldValues = viejos;
    delta.changes = {std::move(change)};
    return delta;
}

// True when no change came back in a status other than Resolved; one such change is enough to fail
// the whole delta.
bool aplicado(ServerContext& context, const dataset::Delta& delta)
{
    for (const dataset::ChangeResult& r : context.tables.apply(delta))
        if (r.status != dataset::ChangeStatus::Resolved)
            return false;
    return true;
}

// The procedure's own iCodError, or -1 when that output is absent or empty, so a missing answer is
// not taken for the 0 of a stored state.
int estado(ServerContext& context, const Session& session, const QString& codigo, const QString& tipo)
{
    remoting::DataParameterArray entradas;
    const QList<std::pair<QString, core::Variant>> valores{
        {QStringLiteral("vCod"), codigo},
        {QStringLiteral("vCodEst"), tipo},
        {QStringLiteral("vCodUsuGraba"), session.codUsuario},
        {QStringLiteral("vCodRepGraba"), QString()},
        {QStringLiteral("vCodAgeGraba"), QString()},
        {QStringLiteral("vCodCliGraba"), QString()},
        {QStringLiteral("vCodCliDepGraba"), QString()},
        {QStringLiteral("dFechaHora"), core::Variant::null()},
        {QStringLiteral("bRecFija"), false},
        {QStringLiteral("bModDatosTralvo"), false},
        {QStringLiteral("iNumEnviosMDR"), core::Variant::null()},
        {QStringLiteral("fPesoMDR"), core::Variant::null()},
        {QStringLiteral("iBultosMDR"), core::Variant::null()},
    };
    for (const auto& [nombre, valor] : valores) {
        remoting::DataParameter& p = entradas.AddNew();
        p.Name = nombre;
        p.Value = valor;
    }
    const remoting::DataParameterArray salidas =
        context.procedures.run(QStringLiteral("PA_GRABA_ESTADO_RECOGIDA"), Procedures::Call{context.db, entradas});
    for (int i = 0; i < salidas.Count(); ++i)
        if (const remoting::DataParameter* p = salidas.ItemAt(i); p && p->Name == u"iCodError")
            return p->Value.isEmpty() ? -1 : p->Value.toInt();
    return -1;
}

// The assignment row of the courier and the pickup's V_COD_REP, as the session's user.
bool asignaRepartidor(ServerContext& context, const Session& session, const dataset::MemTable& recogida,
                      const dataset::MemTable& repartidor)
{
    const QString codigo = recogida.value(QStringLiteral("V_COD")).toString();
    const std::unique_ptr<dataset::MemTable> asignaciones =
        filas(context, QStringLiteral("REC_REPARTIDOR"), {{QStringLiteral("V_COD_REC"), codigo}});
    // The next id is the highest one of this pickup plus one: rows 1, 2 and 5 give 6, and a pickup
    // with no assignments gets 1.
    int id = 0;
    for (int i = 0; i < asignaciones->recordCount(); ++i)
        id = std::max(id, asignaciones->valueAt(i, asignaciones->fieldIndex(QStringLiteral("I_ID"))).toInt());
    // Read once, so the assignment and the registration carry the same time.
    const core::DateTime ahora = core::DateTime::now();
    const core::Variant usuario = session.codUsuario.isEmpty() ? core::Variant::null() : core::Variant(session.codUsuario);
    const core::Variant rep = repartidor.value(QStringLiteral("V_COD"));
    if (!aplicado(context, cambio(context, QStringLiteral("REC_REPARTIDOR"), dataset::ChangeType::Insert,
                                  {{QStringLiteral("V_COD_REC"), codigo},
                                   {QStringLiteral("I_ID"), id + 1},
                                   {QStringLiteral("V_COD_REP"), rep},
                                   {QStringLiteral("V_NOM_REP"), repartidor.value(QStringLiteral("V_NOM"))},
                                   {QStringLiteral("D_FEC_HORA_ASIG_REC"), ahora},
                                   {QStringLiteral("V_COD_USU_ALTA"), usuario},
                                   {QStringLiteral("V_COD_AGE_ALTA"), session.codAgencia},
                                   {QStringLiteral("D_FEC_HORA_ALTA_REG"), ahora}})))
        return false;
    // V_COD goes in with equal old and new values, so the delta names the pickup it changes. The
    // old courier is the one read before the savepoint was opened.
    return aplicado(context, cambio(context, QStringLiteral("RECOGIDAS"), dataset::ChangeType::Update,
                                    {{QStringLiteral("V_COD"), codigo}, {QStringLiteral("V_COD_REP"), rep}},
                                    {codigo, recogida.value(QStringLiteral("V_COD_REP"))}));
}

// One pickup's code: only a pickup of the session's branch as its origin, read under the session's
// rights, and a courier of that branch that is active.
int generaEstado(ServerContext& context, const Session& session, const QString& codigo, const QString& tipo, const QString& rep)
{
    const std::unique_ptr<dataset::MemTable> recogida =
        filas(context, QStringLiteral("RECOGIDAS"), {{QStringLiteral("V_COD"), codigo}});
    // An empty branch is refused first, as it would otherwise equal the empty origin of a pickup
    // that has none.
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty() || recogida->isEmpty()
        || recogida->value(QStringLiteral("V_COD_AGE_ORI")).toString() != session.codAgencia)
        return Nada;
    std::unique_ptr<dataset::MemTable> repartidor;
    if (!rep.isEmpty()) {
        // The session's branch is part of the search, so a courier code of another branch finds no
        // row.
        repartidor = filas(context, QStringLiteral("REPARTIDORES"),
                           {{QStringLiteral("V_COD_AGE"), session.codAgencia}, {QStringLiteral("V_COD"), rep}});
        if (repartidor->isEmpty() || !repartidor->value(QStringLiteral("B_ACTIVO")).toBool())
            return Nada;
    }
    Database::Savepoint transaccion(context.db);
    // A failed state does not end the work here, because the courier may still be stored alone.
    // With a state code of 4 and an accepted courier the result is 2.
    const bool conEstado = estado(context, session, codigo, tipo) == 0;
    // Leaving without the commit drops the state just stored too, so 1 means that nothing remains.
    if (repartidor && !asignaRepartidor(context, session, *recogida, *repartidor))
        return Nada;
    if (!conEstado && !repartidor)
        return Nada;
    transaccion.commit();
    // With no courier asked for, a stored state alone also gives 0.
    return conEstado ? EstadoYRepartidor : SoloRepartidor;
}

} // namespace recogidaestados

// Runs the procedure without the branch check or the savepoint of generaEstado, so both are up to
// the caller. Besides the procedure's codes it can return -1.
int RecogidaEstados::estadoRecogida(const Session& session, const QString& codigo, const QString& tipo)
{
    return recogidaestados::estado(m_context, session, codigo, tipo);
}

void RecogidaEstados::GeneraEstadoRecogida(const std::optional<remoting::StringArray>& arrCod, const QString& strEst,
                                           const QString& strUsuario, const QString& strRep, std::optional<IntegerArray>& arrErr)
{
    const Session session = m_context.currentSession();
    QStringList codigos;
    // An absent list counts as an empty one: the call is still noted and arrErr comes back present
    // with no values.
    for (int i = 0; arrCod && i < arrCod->Count(); ++i)
        codigos.append(arrCod->ItemAt(i));
    m_context.log.addDetail(session.clientId, QStringList{codigos.join(u','), strEst, strUsuario, strRep}.join(u';'));
    arrErr.emplace();
    // One code is added per entry, so positions match the list. A repeated pickup is processed
    // again, and its second pass reads what the first one stored.
    for (const QString& codigo : std::as_const(codigos))
        arrErr->AddValue(recogidaestados::generaEstado(m_context, session, codigo, strEst, strRep));
}

} // namespace server
