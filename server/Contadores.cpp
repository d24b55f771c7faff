/*
 * Draws the next value of a named counter with one upsert, which inserts 1 or adds 1 and returns
 * the result. Both forms of proximo take the same path: a savepoint, the write gate's mark, the
 * upsert, the gate's check and the commit, so a refusal by the gate leaves before the commit. The
 * form on CONTADORES also notes the value and the session's login in srv_contadores_dados, which
 * dadoA reads back.
 */
#include "server/Contadores.h"

#include "server/Access.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/Session.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/WriteGate.h"

namespace server {

qint64 Contadores::proximo(ServerContext& context, const QString& nombre)
{
    // Trimming serves the test alone: the name is bound as given, with its outer blanks.
    if (nombre.trimmed().isEmpty())
        throw ServerError(QStringLiteral("A counter needs a name"));
    // I_VALOR holds the last value drawn: the first call for a name stores and returns 1, the
    // second meets the conflict on V_NOM, stores 2 and returns 2. U_GUID comes from 16 random
    // bytes at the insert and stays as it is on later draws, while RV_VERSION moves with each.
    static const QString texto = QStringLiteral(
        "INSERT INTO \"CONTADORES\" (\"V_NOM\", \"I_VALOR\", \"U_GUID\", \"RV_VERSION\") VALUES (?1, 1, "
        "upper('{' || lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2))) || '-' || "
        "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}'), ?2) "
        "ON CONFLICT (\"V_NOM\") DO UPDATE SET \"I_VALOR\" = \"I_VALOR\" + 1, \"RV_VERSION\" = ?2 RETURNING \"I_VALOR\"");
    Database::Savepoint transaccion(context.db);
    WriteGate& gate = context.db.gate();
    // Taken before the upsert, so that the check below covers what was written since.
    const qsizetype marca = gate.mark();
    const qint64 version = context.db.nextVersion();
    const Database::WriteStatement siguiente = context.db.prepareWrite(texto);
    siguiente.statement->bind(1, nombre);
    siguiente.statement->bind(2, version);
    if (!siguiente.statement->step())
        throw ServerError(QStringLiteral("The counter %1 gave no value").arg(nombre));
    const qint64 valor = siguiente.statement->value(0).toInt64();
    // The statement ends before the check.
    siguiente.statement->reset();
    // Advanced here alone, on the rows of the names the session reads.
    gate.check(marca, {{QStringLiteral("CONTADORES"), TableRights::Insert | TableRights::Update}});
    // A draw without a session leaves no note. The note is written inside the savepoint, so it is
    // committed together with the advanced counter.
    if (const Session* session = Access::session()) {
        const Database::KeptWrite anota =
            context.db.keptWrite(QStringLiteral("INSERT OR IGNORE INTO srv_contadores_dados (nombre, valor, login) VALUES (?1, ?2, ?3)"));
        anota->bind(1, nombre);
        anota->bind(2, valor);
        anota->bind(3, session->loginId);
        anota->step();
    }
    transaccion.commit();
    return valor;
}

qint64 Contadores::proximo(ServerContext& context, const DeAgencia& contador)
{
    if (contador.nombre.trimmed().isEmpty() || contador.agencia.trimmed().isEmpty())
        throw ServerError(QStringLiteral("A counter needs a branch and a name"));
    // A table name cannot be a bound parameter, so the catalog's own name for it goes quoted into
    // the text.
    const TableDef& tabla = context.db.catalog().table(contador.tabla);
    // The coalesce counts a row whose I_VALOR is null as 0, since null + 1 would stay null: such a
    // row gives 1, one at 41 gives 42.
    const QString texto = QStringLiteral(
        "INSERT INTO %1 (\"V_COD_AGE\", \"V_NOM\", \"I_VALOR\", \"U_GUID\", \"RV_VERSION\") VALUES (?3, ?1, 1, "
        "upper('{' || lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2))) || '-' || "
        "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}'), ?2) "
        "ON CONFLICT (\"V_COD_AGE\", \"V_NOM\") DO UPDATE SET \"I_VALOR\" = coalesce(\"I_VALOR\", 0) + 1, \"RV_VERSION\" = ?2 "
        "RETURNING \"I_VALOR\"").arg(TableCatalog::quoted(tabla.name));
    Database::Savepoint transaccion(context.db);
    WriteGate& gate = context.db.gate();
    const qsizetype marca = gate.mark();
    const Database::KeptWrite siguiente = context.db.keptWrite(texto);
    siguiente->bind(1, contador.nombre);
    siguiente->bind(2, context.db.nextVersion());
    siguiente->bind(3, contador.agencia);
    if (!siguiente->step())
        throw ServerError(QStringLiteral("The counter %1 gave no value").arg(contador.nombre));
    const qint64 valor = siguiente->value(0).toInt64();
    siguiente->reset();
    gate.check(marca, {{tabla.name.toUpper(), TableRights::Insert | TableRights::Update}});
    transaccion.commit();
    return valor;
}

// Name, value and login must match one noted draw. A value drawn through DeAgencia, or without a
// session, has no note to find.
bool Contadores::dadoA(Database& db, const QString& nombre, qint64 valor, const QString& login)
{
    const Database::KeptWrite s =
        db.keptWrite(QStringLiteral("SELECT 1 FROM srv_contadores_dados WHERE nombre = ?1 AND valor = ?2 AND login = ?3"));
    s->bind(1, nombre);
    s->bind(2, valor);
    s->bind(3, login);
    return s->step();
}

} // namespace server
