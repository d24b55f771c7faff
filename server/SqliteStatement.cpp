/*
 * Carries one compiled statement through binding, stepping and reading, then hands it back to its
 * cache or finalizes it. The calls that reach SQLite take the handle from live(), which refuses an
 * ended statement and checks the thread. While the connection's turn is open, new statements link
 * themselves into a list headed in the connection, and endTurn() empties that list. The usual
 * order is bind, step until false, then reset before binding again.
 */
#include "server/SqliteStatement.h"

#include "server/ServerError.h"
#include "server/SqliteConnection.h"
#include "server/StatementCache.h"

#include <QtCore/QStringEncoder>
#include <QtCore/QtGlobal>

#include <sqlite3.h>

namespace server {

SqliteStatement::SqliteStatement(SqliteConnection& connection, const QString& sql)
    : m_connection(connection), m_stmt(compile(connection, sql.toUtf8()))
{
    if (connection.m_turnOpen)
        joinTurn();
}

// Takes over a statement the cache lends. The text, its hash and the plan travel along so that
// release() can hand them back without hashing again; entry is null for one just compiled, which
// the cache does not hold yet.
SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, StatementCache* home, QString sql, size_t sqlHash,
                                 Plan plan, quint64 generation, void* entry)
    : m_connection(connection), m_stmt(statement), m_home(home), m_sql(std::move(sql)), m_sqlHash(sqlHash), m_plan(std::move(plan)),
      m_generation(generation), m_entry(entry)
{
    if (connection.m_turnOpen)
        joinTurn();
}

sqlite3_stmt* SqliteStatement::compile(SqliteConnection& connection, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), sql.constData(), int(sql.size()), &statement, &tail) != SQLITE_OK)
        connection.fail(QStringLiteral("Bad query"));
    // A text of blanks or comments alone compiles without error to no statement.
    if (!statement)
        throw ServerError(QStringLiteral("Bad query: no statement"));
    // The tail starts after the first statement's semicolon: "select 1;" leaves nothing and
    // passes, "select 1; select 2" leaves " select 2" and is refused. No object owns the statement
    // yet, so it is finalized before the throw.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw ServerError(QStringLiteral("Bad query: only one statement is allowed"));
    }
    return statement;
}

SqliteStatement::~SqliteStatement()
{
    // Unlinked first, so that the turn's list never points at a destroyed statement. Both calls do
    // nothing when the turn has already ended this one.
    leaveTurn();
    release();
}

void SqliteStatement::release()
{
    if (!m_stmt)
        return;
    checkTurn();
    if (m_home)
        m_home->giveBack(std::move(m_sql), m_sqlHash, m_stmt, std::move(m_plan), m_generation, m_entry);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_home = nullptr;
}

void SqliteStatement::joinTurn()
{
    // A reference to the list's head, so that assigning first below changes the connection's own
    // pointer.
    SqliteStatement*& first = m_connection.m_turnStatements;
    m_turnNext = first;
    if (first)
        first->m_turnPrevious = this;
    first = this;
    m_inTurn = true;
}

void SqliteStatement::leaveTurn()
{
    if (!m_inTurn)
        return;
    // Without a previous one this is the head, and the connection must point past it.
    if (m_turnPrevious)
        m_turnPrevious->m_turnNext = m_turnNext;
    else
        m_connection.m_turnStatements = m_turnNext;
    if (m_turnNext)
        m_turnNext->m_turnPrevious = m_turnPrevious;
    m_turnPrevious = m_turnNext = nullptr;
    m_inTurn = false;
}

void SqliteStatement::endWithTurn()
{
    leaveTurn();
    release();
}

void SqliteStatement::beginTurn(SqliteConnection& connection)
{
    connection.m_turns = true;
    // Atomic because other threads read it to check themselves. Relaxed order publishes nothing
    // else, so passing the connection from thread to thread needs the callers' own
    // synchronisation.
    connection.m_turnHolder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    connection.m_turnOpen = true;
}

void SqliteStatement::endTurn(SqliteConnection& connection)
{
    // Closed first, so that no statement joins while the list empties; each pass takes the head,
    // which unlinks itself. The holder is cleared last because release() checks it, so a turn with
    // statements still held must end on the thread that began it.
    connection.m_turnOpen = false;
    while (connection.m_turnStatements)
        connection.m_turnStatements->endWithTurn();
    connection.m_turnHolder.store(std::thread::id(), std::memory_order_relaxed);
}

void SqliteStatement::checkTurn() const
{
    // Between turns the holder is the empty id, which matches no running thread, so touching a
    // live statement then ends the server too. A connection not taken in turns skips the check.
    if (m_connection.m_turns && m_connection.m_turnHolder.load(std::memory_order_relaxed) != std::this_thread::get_id())
        qFatal("velda-server: a statement of the transactions' writer was touched out of its write turn");
}

void SqliteStatement::usedAfterItsTurn()
{
    throw ServerError(QStringLiteral("A statement of the transactions' writer was used after its write turn ended"));
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(live());
}

QString SqliteStatement::parameterName(int index) const
{
    return QString::fromUtf8(sqlite3_bind_parameter_name(live(), index));
}

QByteArrayView SqliteStatement::parameterNameUtf8(int index) const
{
    return QByteArrayView(sqlite3_bind_parameter_name(live(), index));
}

// SQLite refuses to bind a statement that has been stepped and not reset, or an index out of
// range; both end in fail().
void SqliteStatement::bind(int index, const core::Variant& value)
{
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null:
        rc = sqlite3_bind_null(live(), index);
        break;
    case core::VariantKind::Boolean:
        rc = sqlite3_bind_int(live(), index, value.toBool() ? 1 : 0);
        break;
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
        rc = sqlite3_bind_int64(live(), index, value.toInt64());
        break;
    case core::VariantKind::Double:
    case core::VariantKind::DateTime:
        rc = sqlite3_bind_double(live(), index, value.toDouble());
        break;
    case core::VariantKind::String: {
        // Encoded once, straight into a buffer SQLite takes over.
        const QString& text = *value.valueIf<QString>();
        // A UTF-16 unit needs at most three UTF-8 bytes: "añ€" has 3 units, gets 10 bytes and uses
        // 6. The extra byte also keeps an empty text from asking for zero bytes, which
        // sqlite3_malloc64 answers with null.
        char* utf8 = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(text.size()) * 3 + 1));
        if (!utf8)
            m_connection.fail(QStringLiteral("Cannot bind parameter %1").arg(index));
        QStringEncoder encoder(QStringEncoder::Utf8);
        const char* end = encoder.appendToBuffer(utf8, text);
        // SQLite calls sqlite3_free on the buffer even when the bind fails, so it must not be
        // freed again here.
        rc = sqlite3_bind_text64(live(), index, utf8, sqlite3_uint64(end - utf8), sqlite3_free, SQLITE_UTF8);
        break;
    }
    case core::VariantKind::Bytes: {
        const QByteArray bytes = value.toBytes();
        // The array is gone at the end of this block, so SQLite must take its own copy.
        rc = sqlite3_bind_blob64(live(), index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        m_connection.fail(QStringLiteral("Cannot bind parameter %1").arg(index));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(live());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.fail(QStringLiteral("Query failed"));
}

void SqliteStatement::execute()
{
    // Steps once: a row counts as success as well, and the reset drops whatever would follow. The
    // bindings stay, unlike after reset(), so a caller can run it again changing only some values.
    const int rc = sqlite3_step(live());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection.handle()));
        sqlite3_reset(live());
        throw ServerError(message);
    }
    sqlite3_reset(live());
}

void SqliteStatement::reset()
{
    sqlite3_reset(live());
    // SQLite's reset keeps the bindings; cleared here, a parameter not bound anew reads as NULL.
    sqlite3_clear_bindings(live());
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(live());
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(live(), column));
}

QByteArrayView SqliteStatement::columnNameUtf8(int column) const
{
    return QByteArrayView(sqlite3_column_name(live(), column));
}

core::Variant SqliteStatement::value(int column) const
{
    sqlite3_stmt* const s = live();
    // The type is asked before the value is read, as a converting read can change what SQLite
    // reports. The result owns its text or bytes and outlives the next step.
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        return core::Variant(qint64(sqlite3_column_int64(s, column)));
    case SQLITE_FLOAT:
        return core::Variant(sqlite3_column_double(s, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return core::Variant(QString::fromUtf8(text, sqlite3_column_bytes(s, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(s, column));
        return core::Variant(QByteArray(data, sqlite3_column_bytes(s, column)));
    }
    default:
        return core::Variant::null();
    }
}

SqliteStatement::Storage SqliteStatement::storage(int column) const
{
    switch (sqlite3_column_type(live(), column)) {
    case SQLITE_INTEGER:
        return Storage::Integer;
    case SQLITE_FLOAT:
        return Storage::Real;
    case SQLITE_TEXT:
        return Storage::Text;
    case SQLITE_BLOB:
        return Storage::Blob;
    default:
        return Storage::Null;
    }
}

qint64 SqliteStatement::integer(int column) const
{
    // SQLite converts what is not an integer: NULL gives 0 and the text '12abc' gives 12, so
    // storage() is the way to tell them apart, asked first.
    return sqlite3_column_int64(live(), column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(live(), column);
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The text is fetched before its length, because the fetch may convert the value and so change
    // its byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(live(), column));
    return QByteArrayView(text, sqlite3_column_bytes(live(), column));
}

namespace {

SqliteStatement::Cell cellOf(sqlite3_stmt* stmt, int column)
{
    using Storage = SqliteStatement::Storage;
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    SqliteStatement::Cell c;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        c.storage = Storage::Integer;
        c.integer = sqlite3_value_int64(v);
        // Filled for integers too, so a caller after a number can read real alone. Beyond 2^53 it
        // rounds: 9007199254740993 becomes 9007199254740992, while integer stays exact.
        c.real = double(c.integer);
        break;
    case SQLITE_FLOAT:
        c.storage = Storage::Real;
        c.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        c.storage = Storage::Text;
        // The stored UTF-8 bytes as they are: sqlite3_value_text would copy a text read from a
        // page to end it with a zero. The files are UTF-8 (Database checks it).
        const auto* text = static_cast<const char*>(sqlite3_value_blob(v));
        c.bytes = QByteArrayView(text, sqlite3_value_bytes(v));
        break;
    }
    case SQLITE_BLOB: {
        c.storage = Storage::Blob;
        const auto* data = static_cast<const char*>(sqlite3_value_blob(v));
        c.bytes = QByteArrayView(data, sqlite3_value_bytes(v));
        break;
    }
    // NULL keeps the Cell's defaults: Null storage, zeros and an empty view.
    default:
        break;
    }
    return c;
}

} // namespace

SqliteStatement::Cell SqliteStatement::cell(int column) const
{
    return cellOf(live(), column);
}

void SqliteStatement::cells(std::span<Cell> cells) const
{
    // One check serves the whole row. The span must not be longer than columnCount(), since SQLite
    // leaves reads past the last column undefined.
    sqlite3_stmt* stmt = live();
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = cellOf(stmt, int(i));
}

QByteArrayView SqliteStatement::blob(int column) const
{
    // An empty blob comes as a null pointer, as NULL does, so both give an empty view; storage()
    // tells them apart.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(live(), column));
    return QByteArrayView(data, sqlite3_column_bytes(live(), column));
}

} // namespace server
