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

    // A connection that requests take turns on (the transactions' writer) opens and ends each turn
    // through SqliteStatement::beginTurn and endTurn, which keep here the turn's statements.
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
