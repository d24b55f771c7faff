/*
 * Opens the database, runs the server's own SQL on it and turns SQLite's failures into
 * ServerError. SqliteStatement objects run on this same handle, so changes(), lastInsertRowId()
 * and fail() tell of whatever ran last on it.
 */
#include "server/SqliteConnection.h"

#include "server/ServerError.h"

#include <sqlite3.h>

namespace server {

SqliteConnection::SqliteConnection(const QString& path, Mode mode)
{
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open mostly still gives a handle, which holds the fuller message. The text is
        // copied before the close frees it, and the handle is closed here because no destructor
        // runs after a constructor throws.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ServerError(QStringLiteral("Cannot open the database \"%1\": %2").arg(path, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Writes are serialised: a writer waits its turn behind a long upload rather than failing.
    sqlite3_busy_timeout(m_db, 30000);
}

SqliteConnection::~SqliteConnection()
{
    // Statements must be finalized by now: sqlite3_close refuses a connection that still has some.
    sqlite3_close(m_db);
}

void SqliteConnection::exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw ServerError(message);
    }
}

qint64 SqliteConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

qint64 SqliteConnection::totalChanges() const
{
    return sqlite3_total_changes64(m_db);
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void SqliteConnection::fail(const QString& what) const
{
    throw ServerError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace server
