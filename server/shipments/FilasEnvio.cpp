/*
 * Turns a shipment's key into fetched rows, and changes to those rows into deltas that are applied
 * to the tables. The usual path is filasEnvio to fetch, the caller placing the cursor on a row,
 * actualizaFila to build the update from that row, and aplica to send it. Values and fields are
 * paired by position throughout, so the order of the column lists matters. Stored procedures go
 * through ejecuta, and grabaEstado builds on it to fill in who is recording from the session.
 */
#include "server/shipments/FilasEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"

#include <QtCore/QHash>

#include <algorithm>
#include <memory>

namespace server::envios {

// The delta's fields: the table's columns of those names.
QList<dataset::Field> camposDelta(const TableDef& def, const QStringList& campos)
{
    // The fields come out in the order of campos, and the values of a change must follow the same
    // order. Every name has to be a column of def, since the index found is used as it is.
    QList<dataset::Field> out;
    for (const QString& nombre : campos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        out.append(dataset::Field(c.name, c.type, c.size));
    }
    return out;
}

// The rows of the table with the shipment's key that the session may read.
std::unique_ptr<dataset::MemTable> filasEnvio(ServerContext& context, const QString& tabla, const QString& cargo, const QString& ori,
                                             const QString& albaran)
{
    // When nothing matches, callers test isEmpty on the table, whereas envioModificable answers
    // with a null pointer.
    FetchRequest request;
    request.table = tabla;
    request.params = {{QStringLiteral("V_COD_AGE_CARGO"), cargo}, {QStringLiteral("V_COD_AGE_ORI"), ori}, {QStringLiteral("V_ALBARAN"), albaran}};
    return context.tables.fetch(request);
}

// The shipment's row when the session may change it (delete, with borrar), else none.
std::unique_ptr<dataset::MemTable> envioModificable(ServerContext& context, const QString& cargo, const QString& ori, const QString& albaran,
                                                    bool borrar)
{
    const TableDef& envios = context.db.catalog().table(QStringLiteral("ENVIOS"));
    std::unique_ptr<dataset::MemTable> envio = filasEnvio(context, envios.name, cargo, ori, albaran);
    // A missing right and a missing or unreadable shipment both end as nullptr, so the caller
    // cannot tell them apart. Callers need only test the pointer.
    if (!context.db.rights().allows(envios, borrar ? TableRights::Delete : TableRights::Update) || envio->isEmpty())
        return nullptr;
    return envio;
}

// A change of the delta: the named columns with their old and new values (none for a deletion).
dataset::DeltaChange cambioFila(dataset::Delta& delta, const TableDef& def, dataset::ChangeType tipo,
                                const QList<std::pair<QString, core::Variant>>& viejos, const QList<core::Variant>& nuevos)
{
    // The first change defines the delta's fields from the names in viejos; later ones leave them
    // alone. Changes built for the same delta must therefore name the same columns in the same
    // order.
    if (delta.fields.isEmpty())
        for (const auto& [nombre, valor] : viejos) {
            const ColumnDef& c = def.columns[def.columnIndex(nombre)];
            delta.fields.append(dataset::Field(c.name, c.type, c.size));
        }
    dataset::DeltaChange change;
    // Ids count from 1 by the changes already in the delta: with two stored, the next gets 3. The
    // change is returned, not appended, so the caller must append it before building another, or
    // both would carry the same id.
    change.id = delta.changes.size() + 1;
    change.type = tipo;
    for (const auto& [nombre, valor] : viejos)
        change.oldValues.append(valor);
    // nuevos has no names and must run parallel to viejos. For a deletion it is ignored and
    // newValues stays empty.
    if (tipo != dataset::ChangeType::Delete)
        change.newValues = nuevos;
    return change;
}

// Sends the delta and throws at the first change that was not resolved, with that change's
// message. A normal return means that every result was Resolved, so callers commit their savepoint
// only after it.
void aplica(ServerContext& context, const dataset::Delta& delta)
{
    for (const dataset::ChangeResult& r : context.tables.apply(delta))
        if (r.status != dataset::ChangeStatus::Resolved)
            throw ServerError(r.message);
}

// The highest integer of the column among the rows, 0 for none.
int mayorEntero(dataset::MemTable& filas, const QString& columna)
{
    // Starting from 0 means that negative values never win. The loop leaves the cursor past the
    // last row, so a caller that goes on using filas has to place it again.
    int out = 0;
    for (filas.first(); !filas.eof(); filas.next())
        out = std::max(out, filas.value(columna).toInt());
    return out;
}

// Runs a stored procedure of the catalogue with the named inputs; its outputs by name.
QHash<QString, core::Variant> ejecuta(ServerContext& context, const QString& nombre,
                                      const QList<std::pair<QString, core::Variant>>& valores)
{
    return context.procedures.run(nombre, context.db, valores);
}

// Records a state of the shipment as the session's user; the procedure's error and information codes.
std::pair<int, int> grabaEstado(ServerContext& context, const QString& cargo, const QString& ori, const QString& albaran,
                                const QString& estado, bool pantallaResolucion, bool manual)
{
    const Session session = context.currentSession();
    // A session with a user code records under the user and leaves the branch blank; without one,
    // the session's branch is passed instead.
    const bool usuario = !session.codUsuario.isEmpty();
    const QHash<QString, core::Variant> salida = ejecuta(context, QStringLiteral("PA_GRABA_ESTADO_ENVIO"),
                                                         {
                                                             {QStringLiteral("vAgeCar"), cargo},
                                                             {QStringLiteral("vAgeOri"), ori},
                                                             {QStringLiteral("vAlbaran"), albaran},
                                                             {QStringLiteral("vCodEst"), estado},
                                                             {QStringLiteral("vCodUsuGraba"), session.codUsuario},
                                                             {QStringLiteral("vCodCliGraba"), session.codCliente},
                                                             {QStringLiteral("vCodCliDepGraba"), session.codDepartamento},
                                                             {QStringLiteral("vCodRepGraba"), QString()},
                                                             {QStringLiteral("vCodAgeGraba"), usuario ? QString() : session.codAgencia},
                                                             {QStringLiteral("dFechaHora"), core::Variant::null()},
                                                             {QStringLiteral("bImpDig"), false},
                                                             {QStringLiteral("bPantResInci"), pantallaResolucion},
                                                             {QStringLiteral("bProcManual"), manual},
                                                             {QStringLiteral("bIncCambioEstado"), false},
                                                         });
    // A missing error output becomes -1, so it cannot pass for the success code 0. A missing
    // information output is simply 0.
    return {salida.value(QStringLiteral("iCodError"), -1).toInt(), salida.value(QStringLiteral("iCodInfo"), 0).toInt()};
}

// The update of the focused row of filas: its key columns kept, the named columns set.
dataset::Delta actualizaFila(const TableDef& def, const dataset::MemTable& filas, const QStringList& claves,
                             const QList<std::pair<QString, core::Variant>>& cambios)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    QList<std::pair<QString, core::Variant>> viejos;
    QList<core::Variant> nuevos;
    // Key columns go in with the same old and new value, so they identify the row without
    // changing. With four keys and three changes, the delta has seven fields, the keys first.
    for (const QString& c : claves) {
        viejos.append({c, filas.value(c)});
        nuevos.append(filas.value(c));
    }
    // The old value is read from the focused row, so the cursor must be on the row to change when
    // this is called. A column should be named in claves or in cambios, not in both, or it would
    // appear twice in the fields.
    for (const auto& [c, v] : cambios) {
        viejos.append({c, filas.value(c)});
        nuevos.append(v);
    }
    delta.changes.append(cambioFila(delta, def, dataset::ChangeType::Update, viejos, nuevos));
    return delta;
}

} // namespace server::envios
