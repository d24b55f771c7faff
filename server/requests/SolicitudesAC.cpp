/*
 * Moves a customer-service request between its states and stamps who did it and when. The changes
 * share one path: read the row as the session sees it, check the state and the rights, write the
 * changed columns as a delta, then read the row again for the answer. State R is closed to every
 * change except reopening. Failures are thrown as ServerError, so a returned row means the call
 * went through.
 */
#include "server/requests/SolicitudesAC.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"

#include <functional>
#include <memory>

namespace server::SolicitudesAC {

namespace {

// Paired by index with valoresClave, so both must keep the same order and length.
const QStringList clavesSolicitud{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID")};

QList<core::Variant> valoresClave(const ClaveSolicitud& clave)
{
    return {clave.codAgeCargo, clave.codAgeOri, clave.albaran, clave.id};
}

// The row as the session may read it; none when it is not there for the session.
std::unique_ptr<dataset::MemTable> leeSolicitud(ServerContext& context, const ClaveSolicitud& clave)
{
    FetchRequest request;
    request.table = clave.tabla;
    const QList<core::Variant> valores = valoresClave(clave);
    for (int i = 0; i < clavesSolicitud.size(); ++i)
        request.params.append({clavesSolicitud[i], valores[i]});
    // An empty answer throws, so a returned pointer holds a row and the callers use it unchecked.
    std::unique_ptr<dataset::MemTable> fila = context.tables.fetch(request);
    if (fila->isEmpty())
        throw ServerError(QStringLiteral("The request %1 of shipment %2 %3 %4 does not exist in \"%5\"")
                              .arg(clave.id)
                              .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran, clave.tabla));
    return fila;
}

// Copies the current record into a map by column name, so the answer outlives the table it came
// from.
FilaSolicitud comoFila(const dataset::MemTable& tabla)
{
    FilaSolicitud fila;
    for (int i = 0; i < tabla.fieldCount(); ++i)
        fila.insert(tabla.field(i).name(), tabla.value(i));
    return fila;
}

// Writes the columns of the row through the table's update, under the session's rights.
void escribe(ServerContext& context, const ClaveSolicitud& clave, const dataset::MemTable& actual, const FilaSolicitud& cambios)
{
    const TableDef& def = context.db.catalog().table(clave.tabla);
    dataset::Delta delta;
    delta.tableName = def.name;
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Update;
    // Field, old value and new value go into three lists that must stay aligned, so each column is
    // added through here. The name must be a column of the table, as its index is used directly.
    const auto anade = [&](const QString& nombre, const core::Variant& nuevo) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
        change.oldValues.append(actual.value(nombre));
        change.newValues.append(nuevo);
    };
    // The key columns go in with equal old and new values, since the row was fetched by them; they
    // say which row to update.
    const QList<core::Variant> valores = valoresClave(clave);
    for (int i = 0; i < clavesSolicitud.size(); ++i)
        anade(clavesSolicitud[i], valores[i]);
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        anade(it.key(), it.value());
    delta.changes = {std::move(change)};
    // One change was sent, so the first result is the one that counts; any status but Resolved
    // becomes an exception with its message.
    const dataset::ChangeResult result = context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

// Gives an empty name when the login is not found, so a missing login does not stop the change.
QString nombreUsuario(ServerContext& context, const Session& session)
{
    const std::optional<LoginRecord> login = context.logins.find(LoginKind::User, {}, {}, session.codUsuario);
    return login ? login->nom : QString();
}

void exigeGestor(const Session& session, const ClaveSolicitud& clave)
{
    if (!session.requestsManager)
        throw ServerError(QStringLiteral("The session does not manage the customer-service requests (request %1 of shipment %2 %3 %4)")
                              .arg(clave.id)
                              .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran));
}

// The suffix picks the columns to stamp: "LEIDA" sets D_FEC_HORA_LEIDA, V_COD_USU_LEIDA and
// V_NOM_USU_LEIDA. The optional permite refuses by throwing, and runs after the state check and
// before the write.
FilaSolicitud cambia(ServerContext& context, const ClaveSolicitud& clave, const QString& estado, const QString& sufijo,
                     const std::function<void(const Session&, const dataset::MemTable&)>& permite = {})
{
    const std::unique_ptr<dataset::MemTable> actual = leeSolicitud(context, clave);
    if (actual->value(QStringLiteral("V_ESTADO")).toString() == u"R")
        throw ServerError(QStringLiteral("The request %1 of shipment %2 %3 %4 is already finished")
                              .arg(clave.id)
                              .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran));
    // One copy of the session serves both the permission check and the stamps, so they concern the
    // same user.
    const Session session = context.currentSession();
    if (permite)
        permite(session, *actual);
    FilaSolicitud cambios{{QStringLiteral("V_ESTADO"), estado},
                          {QStringLiteral("D_FEC_HORA_") + sufijo, core::DateTime::now()},
                          {QStringLiteral("V_COD_USU_") + sufijo, session.codUsuario},
                          {QStringLiteral("V_NOM_USU_") + sufijo, nombreUsuario(context, session)}};
    // The first reader of a request without a manager becomes its manager; one already set is
    // kept. The name is taken from the stamp just built, which saves a second login lookup.
    if (sufijo == u"LEIDA" && actual->value(QStringLiteral("V_COD_USU_GESTOR")).toString().isEmpty()) {
        cambios.insert(QStringLiteral("V_COD_USU_GESTOR"), session.codUsuario);
        cambios.insert(QStringLiteral("V_NOM_USU_GESTOR"), cambios.value(QStringLiteral("V_NOM_USU_LEIDA")));
    }
    escribe(context, clave, *actual, cambios);
    // Read again so that the answer holds the row as stored, not the values that were sent.
    return comoFila(*leeSolicitud(context, clave));
}

// A finished request back to where it stood before it was finished.
FilaSolicitud reabre(ServerContext& context, const ClaveSolicitud& clave)
{
    exigeGestor(context.currentSession(), clave);
    const std::unique_ptr<dataset::MemTable> actual = leeSolicitud(context, clave);
    if (actual->value(QStringLiteral("V_ESTADO")).toString() != u"R")
        throw ServerError(QStringLiteral("The request %1 of shipment %2 %3 %4 is not finished")
                              .arg(clave.id)
                              .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran));
    // The pending time survives finishing, so it tells the earlier state: with one the request
    // returns to P, without one to L.
    const bool enGestion = !actual->value(QStringLiteral("D_FEC_HORA_PENDIENTE")).isNull();
    // Only the finishing stamps are cleared; those of reading and pending stay.
    escribe(context, clave, *actual,
            {{QStringLiteral("V_ESTADO"), enGestion ? QStringLiteral("P") : QStringLiteral("L")},
             {QStringLiteral("D_FEC_HORA_REALIZADA"), core::Variant()},
             {QStringLiteral("V_COD_USU_REALIZADA"), core::Variant()},
             {QStringLiteral("V_NOM_USU_REALIZADA"), core::Variant()}});
    return comoFila(*leeSolicitud(context, clave));
}

} // namespace

FilaSolicitud marcaRealizada(ServerContext& context, const ClaveSolicitud& clave, bool marca)
{
    // Reopening needs a manager, whereas finishing is also open to the charge branch.
    if (!marca)
        return reabre(context, clave);
    // The branch is compared with the one in the stored row. Capturing the key by reference is
    // fine because cambia calls this before it returns.
    return cambia(context, clave, QStringLiteral("R"), QStringLiteral("REALIZADA"), [&clave](const Session& session, const dataset::MemTable& fila) {
        if (!session.requestsManager && fila.value(QStringLiteral("V_COD_AGE_CARGO")).toString() != session.codAgencia)
            throw ServerError(QStringLiteral("Only the charge branch or a manager finishes the request %1 of shipment %2 %3 %4")
                                  .arg(clave.id)
                                  .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran));
    });
}

// The right is checked before the row is read, so a session that is not a manager gets that
// refusal whether or not the request exists.
FilaSolicitud marcaLeida(ServerContext& context, const ClaveSolicitud& clave)
{
    exigeGestor(context.currentSession(), clave);
    const std::unique_ptr<dataset::MemTable> actual = leeSolicitud(context, clave);
    // Only state A moves to L. Returning here also spares a finished request the exception cambia
    // would throw, and keeps the first reader's stamp.
    if (actual->value(QStringLiteral("V_ESTADO")).toString() != u"A")
        return comoFila(*actual);
    return cambia(context, clave, QStringLiteral("L"), QStringLiteral("LEIDA"));
}

// Accepts every state but R. Repeating it on a request already in S renews the time and the user.
FilaSolicitud poneEnSeguimiento(ServerContext& context, const ClaveSolicitud& clave)
{
    return cambia(context, clave, QStringLiteral("S"), QStringLiteral("SEGUIMIENTO"));
}

} // namespace server::SolicitudesAC
