#include "server/StatementCache.h"

#include "server/SqliteStatement.h"

#include <sqlite3.h>

namespace server {

StatementCache::StatementCache(SqliteConnection& connection, int capacity) : m_connection(connection), m_capacity(capacity)
{
}

StatementCache::~StatementCache()
{
    clear();
}

std::unique_ptr<SqliteStatement> StatementCache::prepare(const QString& sql, bool* compiled)
{
    QByteArray text = sql.toUtf8();
    if (compiled)
        *compiled = false;
    if (const auto found = m_index.constFind(text); found != m_index.cend()) {
        sqlite3_stmt* statement = found.value()->statement;
        m_entries.erase(found.value());
        m_index.erase(found);
        ++m_reused;
        return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, std::move(text), m_generation));
    }
    sqlite3_stmt* statement = SqliteStatement::compile(m_connection, text);
    ++m_compiled;
    if (compiled)
        *compiled = true;
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, std::move(text), m_generation));
}

void StatementCache::giveBack(QByteArray sql, sqlite3_stmt* statement, quint64 generation)
{
    // The reset ends the statement's read of the database, so a kept one holds no snapshot.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (generation != m_generation || m_index.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    m_entries.push_front({sql, statement});
    m_index.insert(std::move(sql), m_entries.begin());
    while (int(m_entries.size()) > m_capacity) {
        sqlite3_finalize(m_entries.back().statement);
        m_index.remove(m_entries.back().sql);
        m_entries.pop_back();
    }
}

void StatementCache::clear()
{
    for (const Entry& entry : m_entries)
        sqlite3_finalize(entry.statement);
    m_entries.clear();
    m_index.clear();
    ++m_generation;
}

StatementCache::Counts StatementCache::counts() const
{
    return {m_reused, m_compiled, int(m_entries.size())};
}

} // namespace server
