#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <span>
#include <vector>

struct sqlite3_stmt;

namespace server {

class SqliteConnection;
class StatementCache;

// One prepared statement. Only a single statement is accepted: text after the first one (";"
// and more) is refused, so a client fragment cannot append statements of its own. One lent by a
// StatementCache goes back to it when dropped. One made or lent on a connection while its turn is
// open (SqliteConnection::beginTurn) is ended with the turn at the latest; its use after that is a
// ServerError.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const QString& sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // The highest parameter index the statement uses.
    int parameterCount() const;
    // The name of a 1-based parameter as written (":name"); empty for a nameless one.
    QString parameterName(int index) const;
    // The same as SQLite keeps it; empty for a nameless parameter.
    QByteArrayView parameterNameUtf8(int index) const;
    // 1-based. Unassigned and null bind NULL; booleans 0/1; date-times their day count.
    void bind(int index, const core::Variant& value);
    // True while a row is available.
    bool step();
    void reset();
    // Runs a statement that returns no rows to its end and resets it; a failure is a ServerError
    // of SQLite's message alone, as SqliteConnection::exec gives it.
    void execute();

    int columnCount() const;
    QString columnName(int column) const;
    // The same as SQLite keeps it.
    QByteArrayView columnNameUtf8(int column) const;
    // The value in its storage class: null, qint64, double, text or bytes.
    core::Variant value(int column) const;

    // The value as SQLite holds it, without a copy: valid until the next step.
    enum class Storage { Null, Integer, Real, Text, Blob };
    Storage storage(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArrayView utf8(int column) const;
    QByteArrayView blob(int column) const;
    // A cell read at once: its storage and its value in that storage (text and bytes without a
    // copy, valid until the next step).
    struct Cell {
        Storage storage = Storage::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView bytes;
    };
    Cell cell(int column) const;
    // The cells of the row stepped to, columns 0 to cells.size() - 1, the statement checked once.
    void cells(std::span<Cell> cells) const;

    // What a caller worked out once for binding this statement (the value bound to each
    // parameter), for the caller that says it is its owner; a statement kept by a StatementCache
    // keeps it for its next loan. The parameters of a text are the same at every compilation.
    struct Plan {
        quint64 owner = 0; // none
        std::vector<int> sources;
    };
    Plan& plan() { return m_plan; }
    // The hash of its text (StatementCache::hashOf) for a statement a cache lent.
    size_t sqlHash() const { return m_sqlHash; }
    // Ended with its connection's turn: nothing is left to run.
    bool ended() const { return !m_stmt; }

    // A connection that requests take turns on (the transactions' writer): while a turn is open,
    // every statement made or lent on it joins the turn, and endTurn ends each one still held
    // (reset, then given back to its cache or finalized) and leaves it inert, so that whatever a
    // request still holds touches nothing of the connection once its turn is over, whatever the
    // order its holders go in. An inert statement's use is a ServerError; a statement of the
    // connection touched by a thread other than the turn's holder ends the server (qFatal), a
    // broken rule rather than a corrupted heap.
    static void beginTurn(SqliteConnection& connection);
    static void endTurn(SqliteConnection& connection);

private:
    friend class StatementCache;
    friend class SqliteConnection;
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, StatementCache* home, QString sql, size_t sqlHash, Plan plan,
                    quint64 generation, void* entry);
    static sqlite3_stmt* compile(SqliteConnection& connection, const QByteArray& sql);
    // The statement to run; a ServerError once it ended with its turn.
    sqlite3_stmt* live() const
    {
        if (!m_stmt)
            usedAfterItsTurn();
        checkTurn();
        return m_stmt;
    }
    [[noreturn]] static void usedAfterItsTurn();
    // On a connection taken in turns, only the turn's holder touches a statement.
    void checkTurn() const;
    void joinTurn();
    void leaveTurn();
    // Given back or finalized, and inert from now on.
    void endWithTurn();
    void release();

    SqliteConnection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    StatementCache* m_home = nullptr;
    QString m_sql;
    size_t m_sqlHash = 0; // as the cache found it
    Plan m_plan;
    quint64 m_generation = 0;
    void* m_entry = nullptr; // the cache's entry it was lent from, when kept there
    // Of its connection's open turn, when it joined one.
    SqliteStatement* m_turnPrevious = nullptr;
    SqliteStatement* m_turnNext = nullptr;
    bool m_inTurn = false;
};

} // namespace server
