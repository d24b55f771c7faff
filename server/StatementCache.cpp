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

StatementCache::Index::iterator StatementCache::find(const QString& sql, size_t hash)
{
    for (auto it = m_index.find(hash); it != m_index.end() && it.key() == hash; ++it)
        if (sameText(it.value()->sql, sql))
            return it;
    return m_index.end();
}

std::unique_ptr<SqliteStatement> StatementCache::prepare(const QString& sql, bool* compiled)
{
    if (compiled)
        *compiled = false;
    const size_t hash = hashOf(sql);
    if (const auto found = find(sql, hash); found != m_index.end()) {
        const auto entry = found.value();
        sqlite3_stmt* statement = entry->statement;
        SqliteStatement::Plan plan = std::move(entry->plan);
        m_index.erase(found);
        m_entries.erase(entry);
        ++m_reused;
        return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, sql, hash, std::move(plan), m_generation));
    }
    sqlite3_stmt* statement = SqliteStatement::compile(m_connection, sql.toUtf8());
    ++m_compiled;
    if (compiled)
        *compiled = true;
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, sql, hash, {}, m_generation));
}

void StatementCache::giveBack(QString sql, size_t hash, sqlite3_stmt* statement, SqliteStatement::Plan plan, quint64 generation)
{
    // The reset ends the statement's read of the database, so a kept one holds no snapshot.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (generation != m_generation || find(sql, hash) != m_index.end()) {
        sqlite3_finalize(statement);
        return;
    }
    m_entries.push_front({std::move(sql), hash, statement, std::move(plan)});
    m_index.insert(hash, m_entries.begin());
    while (int(m_entries.size()) > m_capacity) {
        const auto last = std::prev(m_entries.end());
        sqlite3_finalize(last->statement);
        for (auto it = m_index.find(last->hash); it != m_index.end() && it.key() == last->hash; ++it)
            if (it.value() == last) {
                m_index.erase(it);
                break;
            }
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
