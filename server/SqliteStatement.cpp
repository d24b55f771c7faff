#include "server/SqliteStatement.h"

#include "server/ServerError.h"
#include "server/SqliteConnection.h"
#include "server/StatementCache.h"

#include <QtCore/QStringEncoder>

#include <sqlite3.h>

namespace server {

SqliteStatement::SqliteStatement(SqliteConnection& connection, const QString& sql)
    : m_connection(connection), m_stmt(compile(connection, sql.toUtf8()))
{
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, StatementCache* home, QString sql, size_t sqlHash,
                                 Plan plan, quint64 generation, void* entry)
    : m_connection(connection), m_stmt(statement), m_home(home), m_sql(std::move(sql)), m_sqlHash(sqlHash), m_plan(std::move(plan)),
      m_generation(generation), m_entry(entry)
{
}

sqlite3_stmt* SqliteStatement::compile(SqliteConnection& connection, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), sql.constData(), int(sql.size()), &statement, &tail) != SQLITE_OK)
        connection.fail(QStringLiteral("Bad query"));
    if (!statement)
        throw ServerError(QStringLiteral("Bad query: no statement"));
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw ServerError(QStringLiteral("Bad query: only one statement is allowed"));
    }
    return statement;
}

SqliteStatement::~SqliteStatement()
{
    if (m_home)
        m_home->giveBack(std::move(m_sql), m_sqlHash, m_stmt, std::move(m_plan), m_generation, m_entry);
    else
        sqlite3_finalize(m_stmt);
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString SqliteStatement::parameterName(int index) const
{
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, index));
}

QByteArrayView SqliteStatement::parameterNameUtf8(int index) const
{
    return QByteArrayView(sqlite3_bind_parameter_name(m_stmt, index));
}

void SqliteStatement::bind(int index, const core::Variant& value)
{
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case core::VariantKind::Boolean:
        rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
        break;
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
        rc = sqlite3_bind_int64(m_stmt, index, value.toInt64());
        break;
    case core::VariantKind::Double:
    case core::VariantKind::DateTime:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case core::VariantKind::String: {
        // Encoded once, straight into a buffer SQLite takes over.
        const QString& text = *value.valueIf<QString>();
        char* utf8 = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(text.size()) * 3 + 1));
        if (!utf8)
            m_connection.fail(QStringLiteral("Cannot bind parameter %1").arg(index));
        QStringEncoder encoder(QStringEncoder::Utf8);
        const char* end = encoder.appendToBuffer(utf8, text);
        rc = sqlite3_bind_text64(m_stmt, index, utf8, sqlite3_uint64(end - utf8), sqlite3_free, SQLITE_UTF8);
        break;
    }
    case core::VariantKind::Bytes: {
        const QByteArray bytes = value.toBytes();
        rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        m_connection.fail(QStringLiteral("Cannot bind parameter %1").arg(index));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection.fail(QStringLiteral("Query failed"));
}

void SqliteStatement::execute()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection.handle()));
        sqlite3_reset(m_stmt);
        throw ServerError(message);
    }
    sqlite3_reset(m_stmt);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QByteArrayView SqliteStatement::columnNameUtf8(int column) const
{
    return QByteArrayView(sqlite3_column_name(m_stmt, column));
}

core::Variant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return core::Variant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return core::Variant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return core::Variant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return core::Variant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return core::Variant::null();
    }
}

SqliteStatement::Storage SqliteStatement::storage(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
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
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView SqliteStatement::blob(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

} // namespace server
