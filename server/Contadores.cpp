#include "server/Contadores.h"

#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"

namespace server {

qint64 Contadores::proximo(ServerContext& context, const QString& nombre)
{
    if (nombre.trimmed().isEmpty())
        throw ServerError(QStringLiteral("A counter needs a name"));
    static const QString texto = QStringLiteral(
        "INSERT INTO \"CONTADORES\" (\"V_NOM\", \"I_VALOR\", \"U_GUID\", \"RV_VERSION\") VALUES (?1, 1, "
        "upper('{' || lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2))) || '-' || "
        "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}'), ?2) "
        "ON CONFLICT (\"V_NOM\") DO UPDATE SET \"I_VALOR\" = \"I_VALOR\" + 1, \"RV_VERSION\" = ?2 RETURNING \"I_VALOR\"");
    Database::Savepoint transaccion(context.db);
    const qint64 version = context.db.nextVersion();
    const Database::WriteStatement siguiente = context.db.prepareWrite(texto);
    siguiente.statement->bind(1, nombre);
    siguiente.statement->bind(2, version);
    if (!siguiente.statement->step())
        throw ServerError(QStringLiteral("The counter %1 gave no value").arg(nombre));
    const qint64 valor = siguiente.statement->value(0).toInt64();
    // The statement ends before the commit, which the write gate checks.
    siguiente.statement->reset();
    transaccion.commit();
    return valor;
}

} // namespace server
