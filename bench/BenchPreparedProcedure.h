#pragma once

#include "bench/BenchSqlitePeer.h"
#include "platform/core/Variant.h"
#include "platform/remoting/DataParameterArray.h"
#include "server/RowStamps.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifndef VELDA_SOURCE_DIR
#error "a peer of the procedures reads service/catalogues/procedures.tsv from VELDA_SOURCE_DIR"
#endif

namespace bench {

// A procedure's statements as procedures.tsv declares them, each joined from its indented lines:
// its "set" lines, its refusal and check, then the statements of its transaction in order.
struct ProcedureText {
    QList<std::pair<QByteArray, QByteArray>> sets; // the input it replaces, its text
    QByteArray refuse;
    QByteArray check;
    QList<QByteArray> statements;
};

inline ProcedureText procedureText(const QString& name)
{
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/service/catalogues/procedures.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the procedure declarations are missing");
    QList<std::pair<QByteArray, QByteArray>> items; // kind, text
    bool inside = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("procedure\t")) {
            inside = line.mid(10) == name.toLatin1();
            continue;
        }
        if (!inside || line.isEmpty() || line.startsWith('#'))
            continue;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !items.isEmpty()) {
            items.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        items.append({line.left(tab), tab < 0 ? QByteArray() : line.mid(tab + 1)});
    }
    ProcedureText out;
    for (const auto& [kind, text] : std::as_const(items)) {
        if (kind == "refuse")
            out.refuse = text;
        else if (kind == "check")
            out.check = text;
        else if (kind == "sql" || kind == "read")
            out.statements.append(text);
        else if (kind == "set") {
            const qsizetype tab = text.indexOf('\t');
            out.sets.append({text.left(tab), text.mid(tab + 1)});
        }
    }
    if (out.statements.isEmpty())
        throw std::runtime_error("the procedure has no statements");
    return out;
}

// The values of velda_session(NAME) as the server gives them to the peer's session; null for a
// name it lacks.
using PeerSession = std::map<QByteArray, QByteArray>;

inline void peerSessionValue(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto& session = *static_cast<const PeerSession*>(sqlite3_user_data(context));
    const auto it = session.find(QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(values[0]))));
    if (it == session.end())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, it->second.constData(), int(it->second.size()), SQLITE_STATIC);
}

// The server's GETDATE(), now as days since 1899-12-30, and FN_D_FECHA(d), the day of a date-time
// (null stays null), on the peer's connection.
inline void peerNow(sqlite3_context* context, int, sqlite3_value**)
{
    const QDateTime now = QDateTime::currentDateTime();
    const double day = double(QDate(1899, 12, 30).daysTo(now.date()));
    sqlite3_result_double(context, day + double(now.time().msecsSinceStartOfDay()) / 86400000.0);
}

inline void peerDayOf(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, std::floor(sqlite3_value_double(values[0])));
}

// SQLite in-process running a procedure as the server does: its statements compiled once on a
// connection of its own to the server's database file, with the server's note triggers, their
// inputs bound by name for each call; a "set" line's first column replaces its input for the
// statements after it. With stamps, the rows each statement inserts into a stored table get a
// U_GUID and the save's row version by the server's own statements, as the server stamps them.
class PreparedProcedure {
public:
    enum class Stamps { No, AsTheServer };

    PreparedProcedure(const QString& file, const ProcedureText& text, PeerSession session, Stamps stamps = Stamps::No)
        : m_session(std::move(session))
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("the peer cannot open the database");
        // As the server's writers: waiting for the write lock, WAL without a sync at each commit.
        sqlite3_busy_timeout(m_db, 30000);
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_create_function(m_db, "velda_session", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &m_session, &peerSessionValue, nullptr, nullptr);
        sqlite3_create_function(m_db, "GETDATE", 0, SQLITE_UTF8, nullptr, &peerNow, nullptr, nullptr);
        sqlite3_create_function(m_db, "FN_D_FECHA", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &peerDayOf, nullptr, nullptr);
        // The server's writers note each new delivery note among the notes in use.
        addNoteTriggers(m_db);
        for (const auto& [input, sql] : text.sets)
            m_sets.push_back({input, prepare(sql)});
        m_refuse = prepare(text.refuse);
        m_check = prepare(text.check);
        m_begin = prepare("BEGIN IMMEDIATE");
        // The tables a statement inserts into, its triggers' included, as the server notes them.
        sqlite3_set_authorizer(m_db, &PreparedProcedure::noteInsert, this);
        for (const QByteArray& sql : text.statements) {
            m_inserting.clear();
            m_statements.push_back(prepare(sql));
            std::vector<Stamp>& stampsOf = m_stamps[m_statements.back()];
            for (const QByteArray& table : std::as_const(m_inserting))
                if (stamps == Stamps::AsTheServer)
                    if (const QByteArray version = versionColumn(table); !version.isEmpty())
                        stampsOf.push_back({prepare(server::lastRowIdSql(quoted(table)).toUtf8()),
                                            prepare(server::stampSql(quoted(table), quoted(version)).toUtf8())});
        }
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        m_nextVersion = prepare(server::nextVersionSql().toUtf8());
        m_commit = prepare("COMMIT");
    }
    PreparedProcedure(const PreparedProcedure&) = delete;
    PreparedProcedure& operator=(const PreparedProcedure&) = delete;
    ~PreparedProcedure()
    {
        for (sqlite3_stmt* s : m_all)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    // The call: its sets, refusal and check, then its statements in one transaction.
    void save(const remoting::DataParameterArray& inputs)
    {
        m_names.resize(size_t(inputs.Count()));
        m_values.resize(size_t(inputs.Count()));
        for (int k = 0; k < inputs.Count(); ++k) {
            m_names[size_t(k)] = inputs.ItemAt(k)->Name;
            m_values[size_t(k)] = inputs.ItemAt(k)->Value;
        }
        for (auto& [input, s] : m_sets) {
            const int k = int(std::find(m_names.cbegin(), m_names.cend(), QString::fromUtf8(input)) - m_names.cbegin());
            const bool row = bindAndStep(s);
            if (k < int(m_values.size()))
                m_values[size_t(k)] = row ? columnValue(s, 0) : core::Variant::null();
            sqlite3_reset(s);
        }
        bindAndStep(m_refuse);
        if (sqlite3_column_type(m_refuse, 0) == SQLITE_TEXT)
            throw std::runtime_error("the peer's save was refused");
        sqlite3_reset(m_refuse);
        bindAndStep(m_check);
        if (sqlite3_column_int(m_check, 0) != 0)
            throw std::runtime_error("the peer's save failed its check");
        sqlite3_reset(m_check);
        run(m_begin);
        qint64 version = 0;
        for (sqlite3_stmt* s : m_statements) {
            std::vector<Stamp>& stamps = m_stamps[s];
            for (Stamp& stamp : stamps) {
                sqlite3_step(stamp.lastRowId);
                stamp.rowId = sqlite3_column_int64(stamp.lastRowId, 0);
                sqlite3_reset(stamp.lastRowId);
            }
            const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
            // A statement done at its first step is not stepped again: SQLite would run it anew.
            if (bindAndStep(s))
                while (sqlite3_step(s) == SQLITE_ROW) {
                }
            sqlite3_reset(s);
            if (stamps.empty() || sqlite3_total_changes64(m_db) == changesBefore)
                continue;
            if (version == 0) {
                sqlite3_step(m_nextVersion);
                version = sqlite3_column_int64(m_nextVersion, 0);
                sqlite3_reset(m_nextVersion);
            }
            for (const Stamp& stamp : stamps) {
                sqlite3_bind_int64(stamp.stamp, 1, version);
                sqlite3_bind_int64(stamp.stamp, 2, stamp.rowId);
                run(stamp.stamp);
            }
        }
        run(m_commit);
    }

    // Whether the table's last row has a U_GUID and the last row version handed out.
    bool lastRowStamped(const QByteArray& table)
    {
        const QByteArray sql = "SELECT U_GUID IS NOT NULL AND " + quoted(versionColumn(table)).toUtf8()
            + " = (SELECT value FROM srv_meta WHERE name = 'version') FROM " + quoted(table).toUtf8() + " ORDER BY rowid DESC LIMIT 1";
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &query, nullptr);
        const bool stamped = sqlite3_step(query) == SQLITE_ROW && sqlite3_column_int(query, 0) == 1;
        sqlite3_finalize(query);
        return stamped;
    }

private:
    struct Stamp {
        sqlite3_stmt* lastRowId = nullptr;
        sqlite3_stmt* stamp = nullptr;
        qint64 rowId = 0;
    };

    static int noteInsert(void* self, int action, const char* table, const char*, const char*, const char*)
    {
        if (action == SQLITE_INSERT && table)
            static_cast<PreparedProcedure*>(self)->m_inserting.insert(QByteArray(table));
        return SQLITE_OK;
    }

    static QString quoted(const QByteArray& name) { return u'"' + QString::fromUtf8(name) + u'"'; }

    // The row-version column of a stored table of the catalogue (each has U_GUID and one), none
    // for the server's own tables.
    QByteArray versionColumn(const QByteArray& table)
    {
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr);
        sqlite3_bind_text(info, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        bool guid = false;
        QByteArray version;
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
            guid = guid || name == "U_GUID";
            if (name.startsWith("RV_VERSION"))
                version = name;
        }
        sqlite3_finalize(info);
        return guid ? version : QByteArray();
    }

    sqlite3_stmt* prepare(const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        m_all.push_back(s);
        return s;
    }

    void run(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    // Binds every named input and takes the first step, true for a row; a failed step is an
    // error. As the server does, each parameter's input is found by its name once, the first time.
    bool bindAndStep(sqlite3_stmt* s)
    {
        std::vector<int>& plan = m_plans[s];
        if (plan.empty()) {
            for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
                const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(s, i) + 1);
                const auto it = std::find(m_names.cbegin(), m_names.cend(), name);
                plan.push_back(it == m_names.cend() ? -1 : int(it - m_names.cbegin()));
            }
        }
        for (int i = 1; i <= int(plan.size()); ++i) {
            const int source = plan[size_t(i - 1)];
            bindVariant(s, i, source < 0 ? m_null : m_values[size_t(source)]);
        }
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const std::string error = sqlite3_errmsg(m_db);
            sqlite3_reset(s);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw std::runtime_error(error);
        }
        return rc == SQLITE_ROW;
    }

    static core::Variant columnValue(sqlite3_stmt* s, int column)
    {
        switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: return core::Variant(qint64(sqlite3_column_int64(s, column)));
        case SQLITE_FLOAT: return core::Variant(sqlite3_column_double(s, column));
        case SQLITE_TEXT: return core::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column))));
        default: return core::Variant::null();
        }
    }

    PeerSession m_session;
    sqlite3* m_db = nullptr;
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> m_sets;
    sqlite3_stmt* m_refuse = nullptr;
    sqlite3_stmt* m_check = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::vector<sqlite3_stmt*> m_all;
    // Per statement, the input of each parameter in order (-1: none, bound null).
    std::map<sqlite3_stmt*, std::vector<int>> m_plans;
    // Per statement, the stamps of the stored tables it inserts into.
    std::map<sqlite3_stmt*, std::vector<Stamp>> m_stamps;
    QSet<QByteArray> m_inserting;
    sqlite3_stmt* m_nextVersion = nullptr;
    // The call's inputs by name, the sets' values in place.
    std::vector<QString> m_names;
    std::vector<core::Variant> m_values;
    const core::Variant m_null = core::Variant::null();
};

} // namespace bench
