#pragma once

#include <QtCore/QString>

#include <atomic>
#include <thread>

struct sqlite3;

namespace server {

class SqliteStatement;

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

    // A connection that requests take turns on (the transactions' writer): while a turn is open,
    // every statement made or lent on it joins the turn, and endTurn() ends each one still held
    // (reset, then given back to its cache or finalized) and leaves it inert, so that whatever a
    // request still holds touches nothing of the connection once its turn is over, whatever the
    // order its holders go in. An inert statement's use is a ServerError; a statement of the
    // connection touched by a thread other than the turn's holder ends the server (qFatal), a
    // broken rule rather than a corrupted heap.
    void beginTurn();
    void endTurn();
    // No more turns: the connection's own statements go with it, from any thread.
    void endTurns() { m_turns = false; }

private:
    friend class SqliteStatement;
    sqlite3* m_db = nullptr;
    // Whether the connection is taken in turns, the holder of the open turn, none between turns.
    bool m_turns = false;
    std::atomic<std::thread::id> m_turnHolder{};
    bool m_turnOpen = false;
    SqliteStatement* m_turnStatements = nullptr; // the first of the turn's, linked through them
};

} // namespace server
