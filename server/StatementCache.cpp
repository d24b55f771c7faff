/*
 * Lends compiled statements by their text and takes them back for reuse. The entries stand in a
 * list in order of use, with one index by the text's hash and one by the address of its
 * characters. Both indexes, and the entry pointer a loan carries, rely on list nodes staying in
 * place while others move or go. A statement enters the list only when first given back, and the
 * generation number marks loans older than the last clear().
 */
#include "server/StatementCache.h"

#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>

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

std::list<StatementCache::Entry>::iterator StatementCache::findShared(const QString& sql)
{
    // The size is compared too, since a text at the same address may be shorter.
    const auto it = m_byCharacters.constFind(sql.constData());
    return it != m_byCharacters.cend() && (*it)->sql.size() == sql.size() ? *it : m_entries.end();
}

void StatementCache::forget(std::list<Entry>::iterator entry)
{
    // Different texts can share a hash, so the row is matched by its entry. Both indexes are
    // cleaned before the list, as they need the entry's hash and text.
    for (auto it = m_index.find(entry->hash); it != m_index.end() && it.key() == entry->hash; ++it)
        if (it.value() == entry) {
            m_index.erase(it);
            break;
        }
    if (const auto it = m_byCharacters.find(entry->sql.constData()); it != m_byCharacters.end() && *it == entry)
        m_byCharacters.erase(it);
    m_entries.erase(entry);
}

std::unique_ptr<SqliteStatement> StatementCache::lend(const QString& sql, size_t& hash)
{
    auto entry = findShared(sql);
    hash = entry != m_entries.end() ? entry->hash : hashOf(sql);
    if (entry == m_entries.end())
        if (const auto found = find(sql, hash); found != m_index.end())
            entry = found.value();
    // A second loan would share bindings and row position with the first. The hash is already set,
    // so prepare() can compile without taking it again.
    if (entry == m_entries.end() || entry->lent)
        return nullptr;
    entry->lent = true;
    // Moves the node to the front without copying it, so iterators and the pointer passed below
    // stay valid.
    m_entries.splice(m_entries.begin(), m_entries, entry);
    ++m_reused;
    return std::unique_ptr<SqliteStatement>(
        new SqliteStatement(m_connection, entry->statement, this, entry->sql, hash, std::move(entry->plan), m_generation, &*entry));
}

std::unique_ptr<SqliteStatement> StatementCache::lendKept(const QString& sql)
{
    size_t hash = 0;
    return lend(sql, hash);
}

std::unique_ptr<SqliteStatement> StatementCache::prepare(const QString& sql, bool* compiled)
{
    if (compiled)
        *compiled = false;
    size_t hash = 0;
    if (std::unique_ptr<SqliteStatement> kept = lend(sql, hash))
        return kept;
    sqlite3_stmt* statement = SqliteStatement::compile(m_connection, sql.toUtf8());
    ++m_compiled;
    if (compiled)
        *compiled = true;
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(m_connection, statement, this, sql, hash, {}, m_generation, nullptr));
}

void StatementCache::giveBack(QString sql, size_t hash, sqlite3_stmt* statement, SqliteStatement::Plan plan, quint64 generation,
                              void* lentFrom)
{
    // The reset ends the statement's read of the database, so a kept one holds no snapshot.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A statement lent before clear() has no entry any more.
    if (generation != m_generation) {
        sqlite3_finalize(statement);
        return;
    }
    // Read only after the generation check: past a clear(), this pointer would lead to a destroyed
    // entry.
    if (lentFrom) {
        auto* entry = static_cast<Entry*>(lentFrom);
        entry->plan = std::move(plan);
        entry->lent = false;
        return;
    }
    // The same text was compiled again while the kept one was lent, and another copy has been kept
    // since or still is; this one is surplus.
    if (find(sql, hash) != m_index.end()) {
        sqlite3_finalize(statement);
        return;
    }
    m_entries.push_front({std::move(sql), hash, statement, std::move(plan)});
    m_index.insert(hash, m_entries.begin());
    if (!m_entries.front().sql.isEmpty())
        m_byCharacters.insert(m_entries.front().sql.constData(), m_entries.begin());
    // The least recently used beyond the capacity go, but for those lent.
    for (auto it = m_entries.end(); int(m_entries.size()) > m_capacity && it != m_entries.begin();) {
        // Goes from the least recently used forward. With capacity 2 and C, B, A in the list, A
        // lent, A is skipped and B dropped. When all are lent, the list stays over capacity.
        --it;
        if (it->lent)
            continue;
        sqlite3_finalize(it->statement);
        // Steps off the entry before forget() erases it, which would invalidate the iterator.
        const auto gone = it++;
        forget(gone);
    }
}

void StatementCache::clear()
{
    // Those lent are finalized when they come back.
    for (const Entry& entry : m_entries)
        if (!entry.lent)
            sqlite3_finalize(entry.statement);
    m_entries.clear();
    m_index.clear();
    m_byCharacters.clear();
    ++m_generation;
}

StatementCache::Counts StatementCache::counts() const
{
    return {m_reused, m_compiled, int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.lent; }))};
}

} // namespace server
