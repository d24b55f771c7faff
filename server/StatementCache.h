#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include "server/SqliteStatement.h"

#include <list>
#include <memory>

struct sqlite3_stmt;

namespace server {

class SqliteConnection;

// The compiled statements of one connection, by their SQL text, the least recently used that is
// not in use dropped beyond the capacity. A statement is lent to one holder at a time and comes
// back reset, its bindings cleared, when the holder drops it; it keeps its place while lent, so a
// loan and its return allocate nothing. While lent, the same text compiles anew. Compiling runs the connection's authorizer, so a text kept here is only ever reused on its
// own connection, whose authorizer decides by the text alone. Statements lent must not outlive the
// cache; one lent before clear() is finalized when it comes back. A kept statement keeps its
// binding plan (SqliteStatement::plan) with it.
class StatementCache {
public:
    StatementCache(SqliteConnection& connection, int capacity);
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache();

    // The statement of sql (one statement only, as SqliteStatement takes it), kept or compiled;
    // compiled tells which.
    std::unique_ptr<SqliteStatement> prepare(const QString& sql, bool* compiled = nullptr);
    // The kept statement of sql, when one is kept and not lent; else null, nothing compiled.
    std::unique_ptr<SqliteStatement> lendKept(const QString& sql);
    // Drops every kept statement (the schema changed).
    void clear();
    // The hash by which a text is kept, and whether two texts are the same (at once when they
    // share their characters, as a text kept and the same text lent again do).
    static size_t hashOf(const QString& sql) { return qHash(sql, QHashSeed::globalSeed()); }
    static bool sameText(const QString& a, const QString& b)
    {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    }

    struct Counts {
        qint64 reused = 0;
        qint64 compiled = 0;
        int kept = 0;
    };
    Counts counts() const;

private:
    friend class SqliteStatement;
    struct Entry {
        QString sql;
        size_t hash;
        sqlite3_stmt* statement;
        SqliteStatement::Plan plan;
        bool lent = false;
    };
    using Index = QMultiHash<size_t, std::list<Entry>::iterator>;
    // The kept entry of sql, whose hash is given.
    Index::iterator find(const QString& sql, size_t hash);
    // The kept entry whose text shares sql's characters, without hashing it; end() when none.
    std::list<Entry>::iterator findShared(const QString& sql);
    void forget(std::list<Entry>::iterator entry);
    // The kept statement of sql lent, or null; hash is sql's either way.
    std::unique_ptr<SqliteStatement> lend(const QString& sql, size_t& hash);
    void giveBack(QString sql, size_t hash, sqlite3_stmt* statement, SqliteStatement::Plan plan, quint64 generation, void* lentFrom);

    SqliteConnection& m_connection;
    const int m_capacity;
    quint64 m_generation = 0;
    std::list<Entry> m_entries; // most recently used first; those lent among them
    // By the hash of each text, taken once for a loan and its return: a long text is not hashed
    // again to find, give back or drop it.
    Index m_index;
    // The entries by the characters their text holds: a caller passing the text it keeps (a
    // procedure's statement, a table's insert) finds its entry without hashing the text. An entry
    // keeps its characters, so no other text can take their place while it is here.
    QHash<const QChar*, std::list<Entry>::iterator> m_byCharacters;
    qint64 m_reused = 0;
    qint64 m_compiled = 0;
};

} // namespace server
