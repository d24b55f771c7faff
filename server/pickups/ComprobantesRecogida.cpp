/*
 * Keeps at most one receipt image per pickup in REC_DIG_IMAGEN and lets a session query, store or
 * delete it. Each public method resolves the U_GUID to a pickup row first, then uses that row's
 * V_COD as the receipt's key, V_COD_REC. Storing and deleting decide permission from the session
 * and send a single change through the table layer. Refusals foreseen here come back in
 * intCodErrorOut, while a change that isn't resolved is thrown as ServerError, so the code becomes
 * 0 only after the write has gone through.
 */
#include "server/pickups/ComprobantesRecogida.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/Logins.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"

#include <QtCore/QDate>

#include <memory>

namespace server {

namespace {

const QString tablaComprobanteRec = QStringLiteral("REC_DIG_IMAGEN");

// The pickup of that U_GUID, plain or Tralvo, as the session may read it; none when not there.
std::unique_ptr<dataset::MemTable> recogidaPorGuid(ServerContext& context, const QString& guid)
{
    // A blank guid ends here without a query, so callers see it as a pickup that isn't there.
    if (guid.trimmed().isEmpty())
        return nullptr;
    // REC_TRALVO is asked only when RECOGIDAS gave no row, so a guid present in both yields the
    // RECOGIDAS one.
    for (const QString& tabla : {QStringLiteral("RECOGIDAS"), QStringLiteral("REC_TRALVO")}) {
        FetchRequest request;
        request.table = tabla;
        request.params = {{QStringLiteral("U_GUID"), guid}};
        request.limit = 1;
        std::unique_ptr<dataset::MemTable> fila = context.tables.fetch(request);
        if (!fila->isEmpty())
            return fila;
    }
    return nullptr;
}

std::unique_ptr<dataset::MemTable> comprobanteRec(ServerContext& context, const QString& codigo)
{
    FetchRequest request;
    request.table = tablaComprobanteRec;
    request.params = {{QStringLiteral("V_COD_REC"), codigo}};
    return context.tables.fetch(request);
}

// The session's own rule, never the client's flag: a user of the pickup's origin branch, or a
// profile with "EdCompEntr".
bool puedeCambiarComprobante(ServerContext& context, const Session& session, const dataset::MemTable& recogida)
{
    // Without the test for an empty codAgencia, a session with no branch would match a pickup
    // whose V_COD_AGE_ORI is empty.
    const bool origen = session.kind == LoginKind::User && !session.codAgencia.isEmpty()
                        && recogida.value(QStringLiteral("V_COD_AGE_ORI")).toString() == session.codAgencia;
    return origen || context.logins.advancedFlag(session.loginId, QStringLiteral("EdCompEntr"));
}

// The fields follow the order of campos, so the values inside change must be listed in that same
// order. Every name has to be a column of the table, because its index is used directly.
void aplicaComprobanteRec(ServerContext& context, dataset::DeltaChange change, const QStringList& campos)
{
    const TableDef& def = context.db.catalog().table(tablaComprobanteRec);
    dataset::Delta delta;
    delta.tableName = def.name;
    for (const QString& nombre : campos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    change.id = 1;
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

} // namespace

std::optional<QByteArray> ComprobantesRecogida::ConsPODRecogida(const QString& strGuidRec, bool& boExistePOD, bool& boPermCambiar)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strGuidRec);
    // Both flags are cleared before the lookup, so the return for an unknown pickup leaves them
    // false.
    boExistePOD = false;
    boPermCambiar = false;
    const std::unique_ptr<dataset::MemTable> recogida = recogidaPorGuid(m_context, strGuidRec);
    if (!recogida)
        return std::nullopt;
    const std::unique_ptr<dataset::MemTable> comprobante = comprobanteRec(m_context, recogida->value(QStringLiteral("V_COD")).toString());
    boExistePOD = !comprobante->isEmpty();
    const core::Variant grabado = boExistePOD ? comprobante->value(QStringLiteral("D_FEC_HORA_GRABA")) : core::Variant::null();
    // Whole calendar days are counted and the time of day is ignored: with daysToDelete at 2, a
    // receipt stored on the 10th may be changed up to the 12th and not on the 13th. With no
    // receipt there is no date, so only the session's flag can give true.
    boPermCambiar = m_context.logins.advancedFlag(session.loginId, QStringLiteral("EdCompEntr"))
                    || (!grabado.isEmpty() && grabado.toDateTime().date().daysTo(QDate::currentDate()) <= m_context.settings.daysToDelete);
    if (!boExistePOD)
        return std::nullopt;
    return comprobante->value(QStringLiteral("IM_COMPROBANTE")).toBytes();
}

void ComprobantesRecogida::GrabaImgComprobanteRec(const QString& strGuidRec, const std::optional<QByteArray>& bComprobante,
                                                  int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strGuidRec + u';' + QString::number(bComprobante ? bComprobante->size() : 0));
    const std::unique_ptr<dataset::MemTable> recogida = recogidaPorGuid(m_context, strGuidRec);
    if (!recogida) {
        intCodErrorOut = 1;
        return;
    }
    // A missing image, an empty one and a lack of permission share code 2.
    if (!bComprobante || bComprobante->isEmpty() || !puedeCambiarComprobante(m_context, session, *recogida)) {
        intCodErrorOut = 2;
        return;
    }
    const QString codigo = recogida->value(QStringLiteral("V_COD")).toString();
    dataset::DeltaChange change;
    change.newValues = {codigo, session.codUsuario.isEmpty() ? core::Variant::null() : core::Variant(session.codUsuario),
                        core::DateTime::now(), core::Variant(*bComprobante)};
    if (comprobanteRec(m_context, codigo)->isEmpty()) {
        change.type = dataset::ChangeType::Insert;
    } else {
        change.type = dataset::ChangeType::Update;
        // The old values line up with the four fields passed below; only the key is filled in.
        change.oldValues = {codigo, core::Variant::null(), core::Variant::null(), core::Variant::null()};
    }
    aplicaComprobanteRec(m_context, std::move(change),
           {QStringLiteral("V_COD_REC"), QStringLiteral("V_COD_USU_GRABA"), QStringLiteral("D_FEC_HORA_GRABA"), QStringLiteral("IM_COMPROBANTE")});
    intCodErrorOut = 0;
}

void ComprobantesRecogida::BorraImgComprobanteRec(const QString& strGuidRec, bool boPermCambiar, int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strGuidRec + u';' + (boPermCambiar ? u'1' : u'0'));
    const std::unique_ptr<dataset::MemTable> recogida = recogidaPorGuid(m_context, strGuidRec);
    // An unknown pickup is answered with 2 here, not with 1 as when storing; 1 is kept for a
    // pickup that has no receipt.
    if (!recogida || !puedeCambiarComprobante(m_context, session, *recogida)) {
        intCodErrorOut = 2;
        return;
    }
    const QString codigo = recogida->value(QStringLiteral("V_COD")).toString();
    if (comprobanteRec(m_context, codigo)->isEmpty()) {
        intCodErrorOut = 1;
        return;
    }
    dataset::DeltaChange change;
    change.type = dataset::ChangeType::Delete;
    change.oldValues = {codigo};
    // The key alone identifies the row, so one field and one old value are enough.
    aplicaComprobanteRec(m_context, std::move(change), {QStringLiteral("V_COD_REC")});
    intCodErrorOut = 0;
}

} // namespace server
