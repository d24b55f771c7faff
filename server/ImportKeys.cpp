/*
 * Finds the import key in an incoming stream and keeps the answer given to each row under login,
 * key and row number. keyOf gets the key, the constructor ties it to a login, and answer and note
 * then read and write one record of srv_importaciones. With an empty key both return before
 * touching the database; otherwise they expect a transaction to be open already.
 */
#include "server/ImportKeys.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/Database.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "service/ClaveImportacion.h"

namespace server {

QString ImportKeys::keyOf(const dataset::TableStream& stream)
{
    if (!stream.contains(contract::tablaClaveImportacion))
        return {};
    dataset::MemTable table;
    stream.load(table, contract::tablaClaveImportacion);
    if (table.isEmpty() || !table.hasField(contract::campoClaveImportacion))
        return {};
    table.first();
    const QString key = table.value(contract::campoClaveImportacion).toString();
    // Exactly the limit still passes. A longer key is refused rather than cut, as two long keys
    // with the same beginning would otherwise become one.
    if (key.size() > contract::tamannoClaveImportacion)
        throw ServerError(QStringLiteral("An import key holds at most %1 characters").arg(contract::tamannoClaveImportacion));
    return key;
}

ImportKeys::ImportKeys(Database& db, QString login, QString key) : m_db(db), m_login(std::move(login)), m_key(std::move(key)) {}

std::optional<QString> ImportKeys::answer(int row) const
{
    if (!hasKey())
        return std::nullopt;
    Q_ASSERT(m_db.inTransaction());
    const Database::KeptWrite s =
        m_db.keptWrite(QStringLiteral("SELECT respuesta FROM srv_importaciones WHERE login = ?1 AND clave = ?2 AND fila = ?3"));
    s->bind(1, m_login);
    s->bind(2, m_key);
    s->bind(3, row);
    // No value means that nothing was noted; an answer noted as empty text comes back as an empty
    // string instead.
    if (!s->step())
        return std::nullopt;
    return s->value(0).toString();
}

void ImportKeys::note(int row, const QString& answer)
{
    if (!hasKey())
        return;
    Q_ASSERT(m_db.inTransaction());
    const Database::KeptWrite s =
        m_db.keptWrite(QStringLiteral("INSERT OR REPLACE INTO srv_importaciones (login, clave, fila, respuesta) VALUES (?1, ?2, ?3, ?4)"));
    s->bind(1, m_login);
    s->bind(2, m_key);
    s->bind(3, row);
    s->bind(4, answer);
    s->step();
}

} // namespace server
