#pragma once

#include "server/ServerError.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace server {

class SqliteConnection;
class TableCatalog;
class TableRights;
struct TableDef;

// A change the gate does not let through: a right the session lacks (Right) or a value its column
// cannot hold (Bounds), each with its text for the user.
class WriteRefused : public ServerError {
public:
    enum class Kind { Right, Bounds };
    WriteRefused(Kind kind, const QString& message)
        : ServerError(message, kind == Kind::Right ? noRightText : outOfBoundsText), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// The one gate of every write a session makes on the catalogue's tables, whatever the road (a
// delta, a stored procedure, a service method). On the writer connection it records, through
// SQLite's pre-update hook, each row the session's statements insert, update or delete, with the
// row as it was; before the transaction commits, each row changed is checked against the table
// rights (server/rights.tsv) from the session alone: the right of its change, the row it was
// (update, delete) and the row it is (insert, update) each one the session may see, and every
// value written within its column (text size, no NUL, 32-bit integers, finite amounts, dates of
// server/DateRange.h, no count or amount of the catalogue's "nonnegative" below 0). A
// refusal rolls back. The server's own writes (Access::Server) are not recorded.
//
// A transaction that commits with changes not checked is rolled back, so a write that no caller
// checks cannot be stored. Database::Savepoint checks before the outermost commit and forgets the
// records of what it rolls back.
class WriteGate {
public:
    // Rights a stored procedure grants beyond the table's (upper-case table: TableRights::Right
    // bits); the rows must still be ones the session may see.
    using Grants = QHash<QString, int>;

    WriteGate(SqliteConnection& writer, const TableCatalog& catalog, const TableRights& rights);
    WriteGate(const WriteGate&) = delete;
    WriteGate& operator=(const WriteGate&) = delete;
    ~WriteGate();

    // The server's own tables that keep the gate's promises (the delivery notes in use), on a new
    // database; filled from the rows already stored.
    static void createSchema(SqliteConnection& setup, const TableCatalog& catalog);

    // While it lives, the rows the writer changes are the server's own (the stamps of rows the
    // session inserted, which the gate checks as they are at the end), and are not recorded.
    class Unrecorded {
    public:
        explicit Unrecorded(WriteGate& gate) : m_gate(gate), m_was(gate.m_unrecorded) { gate.m_unrecorded = true; }
        Unrecorded(const Unrecorded&) = delete;
        Unrecorded& operator=(const Unrecorded&) = delete;
        ~Unrecorded() { m_gate.m_unrecorded = m_was; }

    private:
        WriteGate& m_gate;
        const bool m_was;
    };

    // Records so far; a mark to check or to roll back to.
    qsizetype mark() const { return qsizetype(m_records.size()); }
    // WriteRefused for the first change after the mark not yet checked that the session may not make.
    void check(qsizetype from = 0, const Grants& grants = {});
    // A savepoint was rolled back: its records go.
    void rollbackTo(qsizetype mark);
    void clear();

private:
    struct Record;
    struct TableState;

    static void preUpdate(void* self, sqlite3* db, int op, const char* database, const char* table, long long oldRowid,
                          long long newRowid);
    static int beforeCommit(void* self);
    static void afterRollback(void* self);
    // The statements judging the table's rows for a kind of session (TableRights::kindOfAccess).
    TableState* stateOf(const TableDef& table, int kind);
    // The catalogue's table of a name as SQLite gives it, found once a name.
    const TableDef* tableNamed(const char* name);
    sqlite3_stmt* prepare(const QByteArray& sql);
    // Drops the records from index on, kept as spares.
    void dropFrom(size_t index);

    SqliteConnection& m_writer;
    const TableCatalog& m_catalog;
    const TableRights& m_rights;
    std::vector<std::unique_ptr<Record>> m_records;
    qsizetype m_unchecked = 0; // records not yet checked
    // Records of ended transactions, kept with their buffers for the next rows recorded.
    std::vector<std::unique_ptr<Record>> m_spare;
    bool m_unrecorded = false;
    QHash<std::pair<const TableDef*, int>, std::shared_ptr<TableState>> m_tables; // by table and kind of session
    QHash<QByteArray, const TableDef*> m_tablesByName; // SQLite's spelling: the catalogue's table or null
};

} // namespace server
