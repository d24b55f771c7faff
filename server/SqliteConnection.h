#pragma once

#include <QtCore/QString>

struct sqlite3;

namespace server {

// One SQLite connection (C API). Failures are ServerError with SQLite's message.
class SqliteConnection {
public:
    enum class Mode { ReadWrite, ReadOnly };

    SqliteConnection(const QString& path, Mode mode);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    sqlite3* handle() const { return m_db; }
    // Runs statements of the server's own, without parameters.
    void exec(const QString& sql);
    qint64 changes() const;
    // The rows inserted, updated or deleted since the connection opened, triggers' included.
    qint64 totalChanges() const;
    qint64 lastInsertRowId() const;
    [[noreturn]] void fail(const QString& what) const;

private:
    sqlite3* m_db = nullptr;
};

} // namespace server
