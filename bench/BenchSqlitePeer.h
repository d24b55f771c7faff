#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "server/NoteTriggers.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

// What a SQLite peer needs to write what the stand-in writes: the stand-in's own tables and
// indexes and the triggers of its writers, so that both store into the same B-trees.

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

} // namespace bench
