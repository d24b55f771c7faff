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
    if (compiled)
        *compiled = false;
    if (const auto found = m_index.constFind(sql); found != m_index.cend()) {
        const auto entry = found.value();
        sqlite3_stmt* statement = entry->statement;
        SqliteStatement::Plan plan = std::move(entry->plan);
        m_index.erase(found);
        m_entries.erase(entry);
        ++m_reused;
        return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, sql, std::move(plan), m_generation));
    }
    sqlite3_stmt* statement = SqliteStatement::compile(m_connection, sql.toUtf8());
    ++m_compiled;
    if (compiled)
        *compiled = true;
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, sql, {}, m_generation));
}

void StatementCache::giveBack(QString sql, sqlite3_stmt* statement, SqliteStatement::Plan plan, quint64 generation)
{
    // The reset ends the statement's read of the database, so a kept one holds no snapshot.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (generation != m_generation || m_index.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    m_entries.push_front({sql, statement, std::move(plan)});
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
