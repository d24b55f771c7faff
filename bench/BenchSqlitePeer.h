#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "server/NoteTriggers.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QTableView>

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace bench {

// What a SQLite peer needs to write what the stand-in writes: the stand-in's own tables and
// indexes and the triggers of its writers, so that both store into the same B-trees; and what a
// peer of a report's grid needs to show a query's rows as a plain Qt program does.

// A value bound as the stand-in binds it: Booleans as 0 or 1, dates as their day numbers, texts as UTF-8.
inline void bindVariant(sqlite3_stmt* s, int i, const core::Variant& value)
{
    switch (value.kind()) {
    case core::VariantKind::Boolean: sqlite3_bind_int(s, i, value.toBool() ? 1 : 0); break;
    case core::VariantKind::Integer:
    case core::VariantKind::Int64: sqlite3_bind_int64(s, i, value.toInt64()); break;
    case core::VariantKind::Double:
    case core::VariantKind::DateTime: sqlite3_bind_double(s, i, value.toDouble()); break;
    case core::VariantKind::String: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite3_bind_null(s, i); break;
    }
}

// The row's values of the fields, bound to parameters 1… by the fields' types, empties as nulls.
inline void bindFields(sqlite3_stmt* s, const dataset::MemTable& t, int row, const QList<int>& fields)
{
    for (int k = 0; k < fields.size(); ++k) {
        const int f = fields[k];
        const core::Variant v = t.valueAt(row, f);
        if (v.isEmpty()) {
            sqlite3_bind_null(s, k + 1);
            continue;
        }
        switch (t.field(f).type()) {
        case dataset::FieldType::Integer:
        case dataset::FieldType::Boolean: sqlite3_bind_int64(s, k + 1, v.toInt()); break;
        case dataset::FieldType::Float:
        case dataset::FieldType::DateTime: sqlite3_bind_double(s, k + 1, v.toDouble()); break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(s, k + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
}

inline void peerExec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "sqlite failed";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// The stand-in's CREATE statements of the tables named and of their indexes, as they stand in its
// database file, run again on db, tables first.
inline void copyStoredSchema(const QString& serverFile, sqlite3* db, const QStringList& tables)
{
    sqlite3* server = nullptr;
    if (sqlite3_open_v2(serverFile.toUtf8().constData(), &server, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(server);
        throw std::runtime_error("the peer cannot read the stand-in's database");
    }
    sqlite3_busy_timeout(server, 30000);
    sqlite3_stmt* schema = nullptr;
    sqlite3_prepare_v2(server, "SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type <> 'table', name", -1,
                       &schema, nullptr);
    int copied = 0;
    for (const QString& table : tables) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(schema, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(schema) == SQLITE_ROW) {
            peerExec(db, QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0))));
            ++copied;
        }
        sqlite3_reset(schema);
    }
    sqlite3_finalize(schema);
    sqlite3_close(server);
    if (copied < tables.size())
        throw std::runtime_error("the stand-in's database lacks a table the peer copies");
}

// A copy of the stand-in's database file beside it (FILE.peer, in WAL mode like the server's), for a
// peer that must not write into the server's file; its name.
inline QString copyForPeer(const QString& serverFile)
{
    const QString copy = serverFile + QStringLiteral(".peer");
    QFile::remove(copy);
    sqlite3* db = nullptr;
    sqlite3_open_v2(serverFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray vacuum = "VACUUM INTO '" + copy.toUtf8().replace('\'', "''") + '\'';
    const int rc = sqlite3_exec(db, vacuum.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("the database cannot be copied for the peer");
    sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return copy;
}

// The stand-in's triggers of a writer connection (the delivery notes in use) on db, whose
// velda_session function the caller defines.
inline void addNoteTriggers(sqlite3* db)
{
    for (const QString& trigger : server::noteTriggers())
        peerExec(db, trigger.toUtf8());
}

// The rows' number and the sum of a hash of each row's line of the columns named, whatever their
// order: texts as they are (a null as empty), numbers in thousandths (a null as 0).
struct RowsChecksum {
    int rows = 0;
    quint64 sum = 0;
    bool operator==(const RowsChecksum&) const = default;
    std::string text() const { return std::to_string(rows) + " rows, checksum " + std::to_string(sum); }
};

class ChecksumLine {
public:
    void text(const QString& t)
    {
        m_line += t.toUtf8();
        m_line += '\x1f';
    }
    void number(double n) { text(QString::number(qint64(std::llround(n * 1000)))); }
    // FNV-1a of the line, the line emptied.
    quint64 hash()
    {
        quint64 h = 14695981039346656037ull;
        for (const char c : std::as_const(m_line))
            h = (h ^ quint8(c)) * 1099511628211ull;
        m_line.clear();
        return h;
    }

private:
    QByteArray m_line;
};

// The checksum of a memory table's rows.
inline RowsChecksum tableChecksum(const dataset::MemTable& table, const QStringList& texts, const QStringList& numbers)
{
    QList<int> t, n;
    for (const QString& name : texts)
        t.append(table.fieldIndex(name));
    for (const QString& name : numbers)
        n.append(table.fieldIndex(name));
    if (t.contains(-1) || n.contains(-1))
        throw std::runtime_error("the table lacks a column of the checksum");
    RowsChecksum out;
    ChecksumLine line;
    for (int row = 0; row < table.recordCount(); ++row) {
        for (const int f : std::as_const(t))
            line.text(table.valueAt(row, f).toString());
        for (const int f : std::as_const(n)) {
            const core::Variant v = table.valueAt(row, f);
            line.number(v.isEmpty() ? 0.0 : v.toDouble());
        }
        out.sum += line.hash();
        ++out.rows;
    }
    return out;
}

// A query's rows as a plain Qt program keeps them for a view: a QVariant a cell, as QSqlQuery
// gives them, a QVariantList a row; the columns headed by their names.
class SqliteRowsModel : public QAbstractTableModel {
public:
    // The query's rows in place of those held, the model reset.
    void load(sqlite3* db, const QByteArray& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        const int columns = sqlite3_column_count(st);
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names.append(QString::fromUtf8(sqlite3_column_name(st, c)));
        QList<QVariantList> rows;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList& row = rows.emplaceBack();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row.append(qlonglong(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row.append(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT:
                    row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)));
                    break;
                case SQLITE_BLOB:
                    row.append(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
                    break;
                default: row.append(QVariant()); break;
                }
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        beginResetModel();
        m_columns.swap(names);
        m_rows.swap(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_rows[index.row()][index.column()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
            return m_columns[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // The checksum of the rows held; column names compared without letter case.
    RowsChecksum checksum(const QStringList& texts, const QStringList& numbers) const
    {
        const auto column = [this](const QString& name) {
            for (int c = 0; c < m_columns.size(); ++c)
                if (m_columns[c].compare(name, Qt::CaseInsensitive) == 0)
                    return c;
            throw std::runtime_error("the query lacks the column " + name.toStdString());
        };
        QList<int> t, n;
        for (const QString& name : texts)
            t.append(column(name));
        for (const QString& name : numbers)
            n.append(column(name));
        RowsChecksum out;
        ChecksumLine line;
        for (const QVariantList& row : m_rows) {
            for (const int c : std::as_const(t))
                line.text(row[c].toString());
            for (const int c : std::as_const(n))
                line.number(row[c].toDouble());
            out.sum += line.hash();
            ++out.rows;
        }
        return out;
    }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// The peer of a report's fetch into its grid: the same query on a read-only connection to the
// server's database file (the same indexes), its rows kept in a SqliteRowsModel and shown by a
// plain QTableView, shown (offscreen) at the size given, each fetch laid out and painted.
class SqliteGridPeer : public QObject {
public:
    SqliteGridPeer(const QString& file, const QSize& size)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            throw std::runtime_error("the peer cannot open the server's database");
        }
        m_view.setModel(&m_model);
        m_view.viewport()->installEventFilter(this);
        m_view.resize(size);
        m_view.show();
        settle();
    }
    ~SqliteGridPeer() override
    {
        m_view.viewport()->removeEventFilter(this);
        sqlite3_close(m_db);
    }
    SqliteGridPeer(const SqliteGridPeer&) = delete;
    SqliteGridPeer& operator=(const SqliteGridPeer&) = delete;

    // The query's rows into the view, shown; the number of rows the view has.
    int show(const QByteArray& sql)
    {
        m_model.load(m_db, sql);
        settle();
        return m_view.model()->rowCount();
    }
    const SqliteRowsModel& model() const { return m_model; }
    const QTableView& view() const { return m_view; }
    // A statement on the peer's connection before its queries: a temporary view, say.
    void exec(const QByteArray& sql) { peerExec(m_db, sql); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    // Events processed until the view has laid its rows out and painted them.
    void settle()
    {
        m_painted = false;
        for (int turn = 0; turn < 100 && !m_painted; ++turn)
            QCoreApplication::processEvents();
        if (!m_painted)
            throw std::runtime_error("the peer's view was not painted");
    }

    sqlite3* m_db = nullptr;
    SqliteRowsModel m_model;
    QTableView m_view;
    bool m_painted = false;
};

} // namespace bench
