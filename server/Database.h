#pragma once

#include "server/SqliteConnection.h"
#include "server/StatementCache.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <unordered_map>

namespace server {

class SqliteStatement;
class WriteGate;
struct FunctionLookups;

// The server's SQLite database (WAL): the catalogue's tables, the server's own tables (prefix
// "srv_": logins, profiles, deleted rows, counters, the progress of running processes) and, for each thread that uses it, two
// connections of its own. Transactions (Savepoint) take turns on one writer of the server, which
// begins them IMMEDIATE; other writes go through the thread's writer and are serialised by SQLite; every query that carries client text runs on the thread's
// reader, opened read-only, whose authorizer lets a statement read catalogue tables and call
// functions of a fixed set, and nothing else (no write, attach, pragma, transaction, recursive
// query or other table).
//
// On the reader, a table that the rights restrict, or that has password columns, is shadowed by
// a temporary view of the same name: the rows the thread's Access may read, the password columns
// null. A statement reads such a table only through its view, whatever it names. Both connections
// know the function velda_session(name), the value of Access::value; the reader also the server's
// FN_CR(branch), the branch's regional centre, and FN_TRANSITO(charge, origin, destination): "I"
// when the origin and destination branches belong to different centres, else "R" when the
// charge branch is not the origin branch, else "P".
//
// The reader keeps its compiled statements (StatementCache) by their text: the authorizer decides
// by the text and the catalogue alone, and what a session may see is the views' condition, which
// reads velda_session when the statement runs. The writer keeps the statements of the server's own
// texts (procedures, a delta's rows, counters) likewise, each with the catalogue tables it inserts
// into; the write gate judges what they write as they run. A change of the schema drops them.
class Database {
public:
    // An empty path: a new database in a temporary folder, gone when the server ends.
    // core::FormatError when the rights name a column their table lacks.
    Database(const QString& path, TableCatalog catalog, TableRights rights = {});
    ~Database();

    // The database file (in the temporary folder when none was given).
    const QString& file() const { return m_file; }
    const TableCatalog& catalog() const { return m_catalog; }
    // This database among those the process opened, never the same twice.
    quint64 serial() const { return m_serial; }
    const TableRights& rights() const { return m_rights; }
    // Within a Savepoint the server's one transaction writer, else the thread's own.
    SqliteConnection& writer() { return *currentWriter().connection; }
    // The write gate of that writer (server/WriteGate.h).
    WriteGate& gate() { return *currentWriter().gate; }
    // A statement on the read-only connection, compiled or kept from an earlier call of the same
    // text; it may run for queryTimeout at most.
    std::unique_ptr<SqliteStatement> prepareRead(const QString& sql);
    // The same for a read whose columns are taken only once it has stepped (a table's fetch): a
    // kept statement is lent without a look at the schema.
    std::unique_ptr<SqliteStatement> prepareSteppedRead(const QString& sql);
    static constexpr std::chrono::seconds queryTimeout{10};
    // The schema version the thread's reader last read (-1 before its first statement).
    qint64 readSchema() { return connections().readSchema; }
    // The thread's outermost Savepoint holds the transaction writer.
    bool inTransaction() { return connections().inTurn; }
    // While it lives, the thread's reads on its reader outside a write turn (a long list's checks)
    // share one read transaction, and so one snapshot of the database: its locks are taken and
    // the schema looked at once, not at every statement. Within a turn, or another snapshot, it
    // does nothing.
    class ReadSnapshot {
    public:
        explicit ReadSnapshot(Database& db);
        ReadSnapshot(const ReadSnapshot&) = delete;
        ReadSnapshot& operator=(const ReadSnapshot&) = delete;
        ~ReadSnapshot();

    private:
        Database& m_db;
        bool m_open = false;
    };
    // Within the thread's outermost Savepoint, a statement of the server's own text read as the
    // caller on the transaction writer, kept likewise: a table the rights shadow on the reader is
    // a common table of the text holding the view's rows and columns, and the text may read what
    // the reader would let it read, nothing else. It sees what the transaction wrote; its
    // pages are the writer's, which no other connection of the server invalidates.
    std::unique_ptr<SqliteStatement> prepareReadAsCaller(const QString& sql);
    // A read's budget: SQLite's steps (in thousands of instructions, about rows visited), the
    // longest text or blob a value may grow to, and the heap past which SQLite gives its caches
    // back; a read past the first two fails.
    static constexpr qint64 readStepBudget = 2000000;
    static constexpr int readValueBytes = 32 * 1024 * 1024;
    static constexpr qint64 softHeapBytes = 256LL * 1024 * 1024;
    // The page cache of the transactions' writer.
    static constexpr int transactionCacheKib = 32 * 1024;
    static constexpr int keptReadStatements = 256;
    // The log's size, in pages, past which a commit's thread copies it back: by default four times
    // SQLite's, so that the pages each commit rewrites (the tables' last leaves, their indexes') are
    // copied once for many commits.
    static constexpr int checkpointFrames = 4000;
    void setCheckpointFrames(int frames) { m_checkpointFrames = frames; }

    // A statement of the server's own text on the thread's writer, compiled or kept from an earlier
    // call, and the catalogue's tables (upper case) it inserts into, its triggers' included.
    // Never a client's text: those run through execInScope.
    struct WriteStatement {
        std::unique_ptr<SqliteStatement> statement;
        QStringList inserts;
    };
    WriteStatement prepareWrite(const QString& sql);
    static constexpr int keptWriteStatements = 256;

    // A statement of one of the server's own fixed texts that a road runs on every call (a save's
    // checks and rows), kept on the thread's writer for as long as the writer lives rather than
    // lent by its cache: compiled on first use, recompiled by SQLite itself when the schema
    // changes. Given back reset when the handle goes, and within a Savepoint at the end of its
    // write turn at the latest (SqliteStatement::beginTurn), whatever the order the holders go
    // in; used after that it is a ServerError. Never a client's text, nor a text built from a
    // request: each text is kept for good.
    class KeptWrite {
    public:
        explicit KeptWrite(std::unique_ptr<SqliteStatement> statement) : m_statement(std::move(statement)) {}
        SqliteStatement* operator->() const { return m_statement.get(); }
        SqliteStatement& operator*() const { return *m_statement; }

    private:
        std::unique_ptr<SqliteStatement> m_statement;
    };
    KeptWrite keptWrite(const QString& sql);

    // The row-version counter, shared by every table: the next value (inside the writer's
    // transaction) and the last one handed out.
    qint64 nextVersion();
    qint64 currentVersion();

    // The rows written into a stored table after its highest rowid was rowId (lastRowId, on the
    // writer) get a new U_GUID and the row version, whatever the writing gave them.
    qint64 lastRowId(const TableDef& table);
    void stampRowsAfter(const TableDef& table, qint64 rowId, qint64 version);

    // A flag kept in the database ("seeded").
    bool flag(const QString& name);
    void setFlag(const QString& name);

    // Functions a client fragment may call (lower case); velda_session among them.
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

private:
    struct Writer;

    // The write turn, taken in the order asked for: a thread that ends its turn and asks again at
    // once (a long list's next step) waits behind those already waiting. A turn's end wakes the
    // next ticket's waiter alone, not every waiter.
    class WriteTurn {
    public:
        void lock();
        void unlock();

    private:
        // Waiters by ticket modulo their number: more waiters than these share one, and wake each
        // other to find it is not their turn.
        static constexpr size_t queues = 64;
        std::mutex m_mutex;
        std::array<std::condition_variable, queues> m_free;
        quint64 m_taken = 0; // the turns asked for so far
        quint64 m_ended = 0;
    };

public:
    // A nested transaction on the writer: rolled back unless committed. The outermost checks the
    // changes of the session that nothing checked yet through the write gate before it commits.
    // The outermost takes the server's one transaction writer for its thread until it ends: the
    // threads' transactions take turns on it, the next going on as soon as one ends rather than
    // polling SQLite's busy lock (left for other processes on the file), and its page cache stays
    // warm, since no other connection of the server commits in between.
    class Savepoint {
    public:
        explicit Savepoint(Database& db);
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        ~Savepoint();
        void commit();

    private:
        Database& m_owner;
        const bool m_outer;
        std::unique_lock<WriteTurn> m_turn;
        Writer& m_writer;
        SqliteConnection& m_db;
        WriteGate& m_gate;
        const qsizetype m_mark;
        bool m_done = false;
    };

    // The writes of a long list in steps: each a transaction of its own that commits once it has
    // held the write turn for stepHold, so that another session's write waits that long at most
    // behind it; a committed step stays whatever the steps after it meet. Within another call's
    // transaction the steps are savepoints of it.
    class Steps {
    public:
        explicit Steps(Database& db) : m_db(db) {}
        // Before each piece of the list: ends the step that has held the turn its time and begins
        // the next when none is open.
        void next();
        // Commits the open step.
        void commit();

    private:
        Database& m_db;
        std::optional<Savepoint> m_step;
        std::chrono::steady_clock::time_point m_since;
    };
    static constexpr std::chrono::milliseconds stepHold{50};

private:
    // Every kind of session, then each of the five.
    static constexpr int callerKinds = 6;

    // A writer connection, its gate and the statements it keeps.
    struct Writer {
        Writer() = default;
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        ~Writer();
        std::unique_ptr<SqliteConnection> connection;
        std::unique_ptr<WriteGate> gate; // goes before the connection
        // Before the gate and the connection go, the statements go.
        std::unique_ptr<StatementCache> writes;
        // keptWrite's, by text, never dropped; they go before the connection, as the cache's do.
        std::unique_ptr<StatementCache> kept;
        // Of each statement of writes, by the hash of its text: the text, the tables it inserts
        // into and whether it changes the schema.
        struct WriteNote {
            QString text;
            QStringList inserts;
            bool altersSchema = false;
        };
        QMultiHash<size_t, WriteNote> writeInserts;
        std::unique_ptr<SqliteStatement> schemaVersion;
        // The write turn in which schema was read: while the turn holds the write lock only this
        // writer's own statements can change the schema, and one that may (or a rollback) makes
        // the next statement read it again.
        quint64 schemaTurn = 0;
        bool alteringSchema = false; // the authorizer saw a change of the schema being compiled
        // The commands of a Savepoint, outermost and nested.
        std::unique_ptr<SqliteStatement> begin, commit, savepoint, release;
        qint64 schema = -1;
        // What the authorizer does: notes the tables a statement being compiled inserts into, or
        // allows a client's text only its scope; else it allows everything.
        QSet<QString>* noting = nullptr;
        const WriteScope* scope = nullptr;
        // The transaction writer's: while true the authorizer judges a text read as the caller,
        // as the reader's does; the texts as compiled, by the server's text.
        const Database* db = nullptr;
        bool caller = false;
        std::array<QHash<QString, QString>, callerKinds> callerTexts; // by callerKind
        // The same by the characters of the server's text, which each entry holds: a kept text
        // (a procedure's) finds its caller's text without hashing it.
        std::array<QHash<const QChar*, std::pair<QString, QString>>, callerKinds> callerTextsByCharacters;
        std::unique_ptr<FunctionLookups> centres;
    };

    struct Connections {
        // Reads and writes outside a transaction (logins, progress, flags).
        std::unique_ptr<Writer> writer;
        bool inTurn = false; // the thread's outermost Savepoint holds the transaction writer
        std::unique_ptr<SqliteConnection> reader;
        // Before the reader goes, its statements go.
        std::unique_ptr<StatementCache> reads;
        std::unique_ptr<FunctionLookups> centres;
        std::unique_ptr<SqliteStatement> schemaVersion;
        std::unique_ptr<SqliteStatement> schemaReload;
        // A ReadSnapshot's read transaction, and whether its schema was looked at.
        std::unique_ptr<SqliteStatement> snapshotBegin, snapshotEnd;
        bool inSnapshot = false;
        bool snapshotSchemaRead = false;
        qint64 readSchema = -1;
        // The write turn in which readSchema was read: while the thread's transaction holds the
        // write lock no connection can change the schema, so one check serves the whole turn.
        quint64 readSchemaTurn = 0;
        bool ownQuery = false; // the authorizer lets the two statements above read the schema
        bool makingViews = false; // the authorizer lets the reader make its views
        QSet<QString> views;      // the shadowed tables whose views the reader has made
        std::chrono::steady_clock::time_point deadline;
        qint64 steps = 0; // thousands of instructions of the read being run
        const Database* db = nullptr;
    };

    Connections& connections();
    std::unique_ptr<Connections> open();
    std::unique_ptr<Writer> openWriter();
    Writer& currentWriter();
    // The transaction writer for an outermost Savepoint, whose turn the thread holds.
    Writer& enterTurn();
    void leaveTurn();
    // After an outermost Savepoint gave the turn back: once the log has grown past
    // m_checkpointFrames, its pages are copied into the database on the thread's own writer, while
    // the next turn writes (a passive checkpoint, which waits for no one).
    void checkpointAfterTurn();
    static int noteLogFrames(void* self, sqlite3* db, const char* database, int frames);
    static qint64 runOwnQuery(Connections& c, SqliteStatement& query);
    static int authorize(void* self, int action, const char* arg1, const char* arg2, const char* database, const char* trigger);
    static int authorizeScope(const WriteScope& scope, int action, const char* arg1, const char* arg2);
    static int authorizeCaller(const Database& db, int action, const char* arg1, const char* arg2, const char* database,
                               const char* view);
    // The text read as the caller: its shadowed tables named as the writer's views, their rows
    // those of the thread's kind of session (index of callerTexts and m_callerRows).
    QString callerText(const QString& sql, int kind) const;
    // Calls f with every name of the text outside its literals, upper-cased.
    static void forEachName(const QString& sql, const std::function<void(const QString&)>& f);
    // Makes on the reader the views of the shadowed tables the text names that it lacks.
    void ensureViews(Connections& c, const QString& sql);
    static int callerKind();
    static int authorizeWriter(void* self, int action, const char* arg1, const char* arg2, const char* database,
                               const char* trigger);
    static int progress(void* self);

    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_file;
    TableCatalog m_catalog;
    TableRights m_rights;
    QSet<QString> m_readableTables; // upper case
    QHash<QString, QString> m_views; // upper-case stored name: the view's statement
    // The same rows as a common table of the writer's texts, by callerKind.
    std::array<QHash<QString, QString>, callerKinds> m_callerRows;
    const quint64 m_serial;
    std::mutex m_connectionsMutex;
    WriteTurn m_writeTurn; // held by each thread's outermost Savepoint
    // The frames in the log after the transaction writer's last commit (its log hook's), and
    // whether a thread is copying them back into the database.
    std::atomic<int> m_logFrames{0};
    int m_checkpointFrames = checkpointFrames;
    std::atomic<bool> m_checkpointing{false};
    std::unique_ptr<Writer> m_transactions; // the transaction writer, used by the turn's holder alone
    quint64 m_turnSerial = 0; // the turns taken so far, counted and read by the turn's holder alone
    // Of the request slots, and of the threads that serve outside them (start-up, the sweeper).
    std::unordered_map<int, std::unique_ptr<Connections>> m_slotConnections;
    std::unordered_map<std::thread::id, std::unique_ptr<Connections>> m_connections;
};

} // namespace server
