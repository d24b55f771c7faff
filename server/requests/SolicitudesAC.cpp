#include "server/requests/SolicitudesAC.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"

#include <memory>

namespace server::SolicitudesAC {

namespace {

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
    std::unique_ptr<dataset::MemTable> fila = context.tables.fetch(request);
    if (fila->isEmpty())
        throw ServerError(QStringLiteral("The request %1 of shipment %2 %3 %4 does not exist in \"%5\"")
                              .arg(clave.id)
                              .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran, clave.tabla));
    return fila;
}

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
    const auto anade = [&](const QString& nombre, const core::Variant& nuevo) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
        change.oldValues.append(actual.value(nombre));
        change.newValues.append(nuevo);
    };
    const QList<core::Variant> valores = valoresClave(clave);
    for (int i = 0; i < clavesSolicitud.size(); ++i)
        anade(clavesSolicitud[i], valores[i]);
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        anade(it.key(), it.value());
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

FilaSolicitud cambia(ServerContext& context, const ClaveSolicitud& clave, const QString& estado, const QString& sufijo)
{
    const std::unique_ptr<dataset::MemTable> actual = leeSolicitud(context, clave);
    if (actual->value(QStringLiteral("V_ESTADO")).toString() == u"R")
        throw ServerError(QStringLiteral("The request %1 of shipment %2 %3 %4 is already finished")
                              .arg(clave.id)
                              .arg(clave.codAgeCargo, clave.codAgeOri, clave.albaran));
    const Session session = context.currentSession();
    const std::optional<LoginRecord> login = context.logins.find(LoginKind::User, {}, {}, session.codUsuario);
    escribe(context, clave, *actual,
            {{QStringLiteral("V_ESTADO"), estado},
             {QStringLiteral("D_FEC_HORA_") + sufijo, core::DateTime::now()},
             {QStringLiteral("V_COD_USU_") + sufijo, session.codUsuario},
             {QStringLiteral("V_NOM_USU_") + sufijo, login ? login->nom : QString()}});
    return comoFila(*leeSolicitud(context, clave));
}

} // namespace

FilaSolicitud marcaRealizada(ServerContext& context, const ClaveSolicitud& clave, bool marca)
{
    if (!marca)
        return comoFila(*leeSolicitud(context, clave));
    return cambia(context, clave, QStringLiteral("R"), QStringLiteral("REALIZADA"));
}

FilaSolicitud poneEnSeguimiento(ServerContext& context, const ClaveSolicitud& clave)
{
    return cambia(context, clave, QStringLiteral("S"), QStringLiteral("SEGUIMIENTO"));
}

} // namespace server::SolicitudesAC
