#pragma once

#include "server/SqliteConnection.h"
#include "server/TableCatalog.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <memory>

namespace server {

class SqliteStatement;

// The server's SQLite database: the catalogue's tables, the server's own tables (prefix
// "srv_": logins, profiles, deleted rows, counters) and two connections. Writes go through the
// writer; every query that carries client text runs on the reader, opened read-only, whose
// authorizer lets a statement read catalogue tables and call functions of a fixed set, and nothing
// else (no write, attach, pragma, transaction, recursive query or other table). Used by one thread.
class Database {
public:
    // An empty path: a new database in a temporary folder, gone when the server ends.
    Database(const QString& path, TableCatalog catalog);
    ~Database();

    const TableCatalog& catalog() const { return m_catalog; }
    SqliteConnection& writer() { return *m_writer; }
    // A statement on the read-only connection; it may run for queryTimeout at most.
    std::unique_ptr<SqliteStatement> prepareRead(const QString& sql);
    static constexpr std::chrono::seconds queryTimeout{10};

    // The row-version counter, shared by every table: the next value (inside the writer's
    // transaction) and the last one handed out.
    qint64 nextVersion();
    qint64 currentVersion();

    // A flag kept in the database ("seeded").
    bool flag(const QString& name);
    void setFlag(const QString& name);

    // Functions a client fragment may call (lower case).
    static const QSet<QString>& allowedFunctions();

    // What a client's SQL text may change: tables it may insert into, and per table the columns
    // it may update (upper case). It may read those tables and nothing else.
    struct WriteScope {
        QSet<QString> insertInto;
        QHash<QString, QSet<QString>> updateColumns;
    };
    // Runs the statements of a client's text on the writer, all or none, with an authorizer
    // limited to the scope (no other write, read, pragma, attach or transaction); inserted rows get
    // a U_GUID and a row version. A refused or failing statement is a
    // ServerError and leaves the database unchanged. Returns the rows changed.
    qint64 execInScope(const QString& sql, const WriteScope& scope);

    // A nested transaction on the writer: rolled back unless committed.
    class Savepoint {
    public:
        explicit Savepoint(Database& db);
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        ~Savepoint();
        void commit();

    private:
        SqliteConnection& m_db;
        bool m_done = false;
    };

private:
    static int authorize(void* self, int action, const char* arg1, const char* arg2, const char* database, const char* trigger);
    static int authorizeScope(void* scope, int action, const char* arg1, const char* arg2, const char* database,
                              const char* trigger);
    static int progress(void* self);

    std::unique_ptr<QTemporaryDir> m_tempDir;
    TableCatalog m_catalog;
    QSet<QString> m_readableTables; // upper case
    std::unique_ptr<SqliteConnection> m_writer;
    std::unique_ptr<SqliteConnection> m_reader;
    std::chrono::steady_clock::time_point m_deadline;
};

} // namespace server
