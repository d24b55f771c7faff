#pragma once

#include <QtCore/QString>

namespace server {

// The statements by which the server stamps the rows a write inserts into a stored table with a
// new U_GUID and the row version: the table's highest rowid before the write, the stamp of the
// rows after it, and the next row version. Header-only, so that a benchmark's SQLite peer stamps
// its rows as the server does. Table and column names come quoted.
inline QString lastRowIdSql(const QString& table)
{
    return QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(table);
}

// ?1 the row version, ?2 the highest rowid before the write.
inline QString stampSql(const QString& table, const QString& versionColumn)
{
    return QStringLiteral("UPDATE %1 SET U_GUID = upper('{' || lower(hex(randomblob(4))) || '-' || "
                          "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2))) || '-' || "
                          "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}'), %2 = ?1 "
                          "WHERE rowid > ?2")
        .arg(table, versionColumn);
}

// The row-version counter, shared by every table, in one statement: another connection may take
// the next value between two.
inline QString nextVersionSql()
{
    return QStringLiteral("UPDATE srv_meta SET value = value + 1 WHERE name = 'version' RETURNING value");
}

} // namespace server
