#include "server/Database.h"

#include "server/ServerError.h"
#include "server/SqliteStatement.h"

#include <QtCore/QScopeGuard>

#include <sqlite3.h>

namespace server {

Database::Database(const QString& path, TableCatalog catalog) : m_catalog(std::move(catalog))
{
    QString file = path;
    if (file.isEmpty()) {
        m_tempDir = std::make_unique<QTemporaryDir>();
        if (!m_tempDir->isValid())
            throw ServerError(QStringLiteral("Cannot make a temporary folder for the database"));
        file = m_tempDir->filePath(QStringLiteral("velda-server.db"));
    }
    m_writer = std::make_unique<SqliteConnection>(file, SqliteConnection::Mode::ReadWrite);
    m_writer->exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS srv_meta (name TEXT PRIMARY KEY, value);"
        "INSERT OR IGNORE INTO srv_meta (name, value) VALUES ('version', 0);"
        "CREATE TABLE IF NOT EXISTS srv_logins (id TEXT PRIMARY KEY, kind TEXT NOT NULL, cod_age TEXT NOT NULL,"
        " cod_cli TEXT NOT NULL, cod TEXT NOT NULL, nom TEXT, salt BLOB, pass_hash BLOB, tipo TEXT, activo INTEGER,"
        " permiso INTEGER, caducado INTEGER, verifica INTEGER, email TEXT, cod_verif TEXT, multidel INTEGER,"
        " UNIQUE (kind, cod_age, cod_cli, cod));"
        "CREATE TABLE IF NOT EXISTS srv_perfiles (login_id TEXT NOT NULL, menu TEXT, tipo TEXT);"
        "CREATE TABLE IF NOT EXISTS srv_perfiles_av (login_id TEXT NOT NULL, nom TEXT, valor TEXT);"
        "CREATE TABLE IF NOT EXISTS srv_borrados (tabla TEXT NOT NULL, guid TEXT, version INTEGER NOT NULL);"));
    // One transaction: a statement each would wait for the disk several hundred times.
    m_writer->exec(QStringLiteral("BEGIN"));
    m_catalog.createTables(*m_writer);
    m_writer->exec(QStringLiteral("COMMIT"));
    for (const TableDef& table : m_catalog.tables())
        m_readableTables.insert(table.name.toUpper());

    m_reader = std::make_unique<SqliteConnection>(file, SqliteConnection::Mode::ReadOnly);
    sqlite3* reader = m_reader->handle();
    sqlite3_limit(reader, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(reader, &Database::authorize, this);
    sqlite3_progress_handler(reader, 10000, &Database::progress, this);
}

Database::~Database() = default;

const QSet<QString>& Database::allowedFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("abs"),      QStringLiteral("avg"),       QStringLiteral("coalesce"), QStringLiteral("count"),
        QStringLiteral("date"),     QStringLiteral("datetime"),  QStringLiteral("glob"),     QStringLiteral("group_concat"),
        QStringLiteral("ifnull"),   QStringLiteral("iif"),       QStringLiteral("instr"),    QStringLiteral("julianday"),
        QStringLiteral("length"),   QStringLiteral("like"),      QStringLiteral("lower"),    QStringLiteral("ltrim"),
        QStringLiteral("max"),      QStringLiteral("min"),       QStringLiteral("nullif"),   QStringLiteral("round"),
        QStringLiteral("rtrim"),    QStringLiteral("strftime"),  QStringLiteral("substr"),   QStringLiteral("substring"),
        QStringLiteral("sum"),      QStringLiteral("time"),      QStringLiteral("total"),    QStringLiteral("trim"),
        QStringLiteral("upper"),
    };
    return names;
}

int Database::authorize(void* self, int action, const char* arg1, const char* arg2, const char*, const char*)
{
    const auto* db = static_cast<const Database*>(self);
    switch (action) {
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_READ:
        return arg1 && db->m_readableTables.contains(QString::fromUtf8(arg1).toUpper()) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        return arg2 && allowedFunctions().contains(QString::fromUtf8(arg2).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

int Database::authorizeScope(void* scope, int action, const char* arg1, const char* arg2, const char*, const char*)
{
    const auto* s = static_cast<const WriteScope*>(scope);
    const QString table = arg1 ? QString::fromUtf8(arg1).toUpper() : QString();
    switch (action) {
    case SQLITE_INSERT:
        return s->insertInto.contains(table) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_UPDATE:
        return arg2 && s->updateColumns.value(table).contains(QString::fromUtf8(arg2).toUpper()) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
        return s->insertInto.contains(table) || s->updateColumns.contains(table) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return arg2 && allowedFunctions().contains(QString::fromUtf8(arg2).toLower()) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

qint64 Database::execInScope(const QString& sql, const WriteScope& scope)
{
    sqlite3* db = m_writer->handle();
    Savepoint savepoint(*this);
    qint64 changed = 0;
    {
        sqlite3_set_authorizer(db, &Database::authorizeScope, const_cast<WriteScope*>(&scope));
        auto restore = qScopeGuard([db] { sqlite3_set_authorizer(db, nullptr, nullptr); });
        const QByteArray text = sql.toUtf8();
        const char* tail = text.constData();
        const char* end = tail + text.size();
        while (tail < end) {
            sqlite3_stmt* statement = nullptr;
            const char* next = nullptr;
            if (sqlite3_prepare_v2(db, tail, int(end - tail), &statement, &next) != SQLITE_OK)
                m_writer->fail(QStringLiteral("SQLExecuteCommand"));
            tail = next;
            if (!statement)
                continue; // blanks or a comment
            const int rc = sqlite3_step(statement);
            sqlite3_finalize(statement);
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                m_writer->fail(QStringLiteral("SQLExecuteCommand"));
            changed += sqlite3_changes(db);
        }
    }
    if (changed > 0) {
        const qint64 version = nextVersion();
        QSet<QString> tables = scope.insertInto;
        for (auto it = scope.updateColumns.cbegin(); it != scope.updateColumns.cend(); ++it)
            tables.insert(it.key());
        for (const QString& name : std::as_const(tables)) {
            const TableDef* def = m_catalog.find(name);
            if (!def)
                continue;
            // The rows the text inserted are those without a GUID or version.
            m_writer->exec(QStringLiteral("UPDATE %1 SET U_GUID = upper('{' || lower(hex(randomblob(4))) || '-' || "
                                          "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2))) || '-' || "
                                          "lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}') WHERE U_GUID IS NULL")
                               .arg(def->storedName()));
            m_writer->exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                               .arg(def->storedName(), def->versionColumn)
                               .arg(version));
        }
    }
    savepoint.commit();
    return changed;
}

int Database::progress(void* self)
{
    return std::chrono::steady_clock::now() > static_cast<const Database*>(self)->m_deadline ? 1 : 0;
}

std::unique_ptr<SqliteStatement> Database::prepareRead(const QString& sql)
{
    m_deadline = std::chrono::steady_clock::now() + queryTimeout;
    return std::make_unique<SqliteStatement>(*m_reader, sql);
}

qint64 Database::nextVersion()
{
    m_writer->exec(QStringLiteral("UPDATE srv_meta SET value = value + 1 WHERE name = 'version'"));
    return currentVersion();
}

qint64 Database::currentVersion()
{
    SqliteStatement query(*m_writer, QStringLiteral("SELECT value FROM srv_meta WHERE name = 'version'"));
    return query.step() ? query.value(0).toInt64() : 0;
}

bool Database::flag(const QString& name)
{
    SqliteStatement query(*m_writer, QStringLiteral("SELECT 1 FROM srv_meta WHERE name = ?1"));
    query.bind(1, QString(QStringLiteral("flag:") + name));
    return query.step();
}

void Database::setFlag(const QString& name)
{
    SqliteStatement insert(*m_writer, QStringLiteral("INSERT OR IGNORE INTO srv_meta (name, value) VALUES (?1, 1)"));
    insert.bind(1, QString(QStringLiteral("flag:") + name));
    insert.step();
}

Database::Savepoint::Savepoint(Database& db) : m_db(db.writer())
{
    m_db.exec(QStringLiteral("SAVEPOINT velda"));
}

Database::Savepoint::~Savepoint()
{
    if (m_done)
        return;
    sqlite3_exec(m_db.handle(), "ROLLBACK TO velda; RELEASE velda", nullptr, nullptr, nullptr);
}

void Database::Savepoint::commit()
{
    m_db.exec(QStringLiteral("RELEASE velda"));
    m_done = true;
}

} // namespace server
