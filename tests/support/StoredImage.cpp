/*
 * Gives tests direct access to the server's SQLite file, builds bulk INSERT statements for it, and
 * describes image bytes through an external program. Each database call opens a connection of its
 * own and closes it on return or throw, so no lock or handle outlives the call. The SQL builders
 * only return text, which takes effect when passed to storedExec.
 */
#include "tests/support/StoredImage.h"

#include "tests/support/TempDir.h"

#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection openStored(const QString& databaseFile, int flags)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(databaseFile.toUtf8().constData(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed too, so it
    // gets its owner before the result is checked.
    Connection db(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot open " + databaseFile.toStdString());
    // The server may hold a lock on the same file; SQLite then retries for up to ten seconds
    // before reporting it busy.
    sqlite3_busy_timeout(db.get(), 10000);
    return db;
}

} // namespace

QByteArray storedBlob(const QString& databaseFile, const QString& sql)
{
    const Connection db = openStored(databaseFile, SQLITE_OPEN_READONLY);
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &rawStatement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    // Declared after the connection, so it is finalized first; sqlite3_close refuses to close
    // while a statement is left.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement, sqlite3_finalize);
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_DONE)
        return {};
    if (step != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
    // Copies the bytes, since SQLite's pointer dies with the statement. A NULL column gives a null
    // pointer and length 0, hence an empty result just like no row.
    return QByteArray(data, sqlite3_column_bytes(statement.get(), 0));
}

QString storedDump(const QString& databaseFile)
{
    const Connection db = openStored(databaseFile, SQLITE_OPEN_READONLY);
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    const auto prepare = [&](const QString& sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.get()));
        return Statement(raw, sqlite3_finalize);
    };
    // One read transaction: the tables as of one moment.
    sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    QStringList tables;
    // Each entry packs the table name and its ordering into one string, as "ENVIOS ORDER BY
    // rowid". WITHOUT ROWID tables have no rowid to sort by, so their entry is the name alone.
    for (const Statement names = prepare(QStringLiteral("SELECT name, sql LIKE '%WITHOUT ROWID%' FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
         sqlite3_step(names.get()) == SQLITE_ROW;)
        tables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)))
                      + (sqlite3_column_int(names.get(), 1) ? QString() : QStringLiteral(" ORDER BY rowid")));
    QString out;
    for (const QString& table : std::as_const(tables)) {
        // Splits the entry at its first space, which relies on table names having none: "ENVIOS"
        // is quoted in the query and " ORDER BY rowid" follows it.
        const QString name = table.section(u' ', 0, 0);
        out += u'[' + name + u"]\n";
        const Statement rows = prepare(QStringLiteral("SELECT * FROM \"%1\"%2").arg(name, table.mid(name.size())));
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(rows.get()); ++c) {
                // Read before the value, because fetching it as text may convert it and leave the
                // type undefined. The type number keeps equal-looking values apart: integer 1
                // prints as 1:1, text 1 as 3:1, and NULL as 5: against 3: for empty text. Blobs go
                // out in hex because arbitrary bytes would not survive the UTF-8 decoding.
                const int type = sqlite3_column_type(rows.get(), c);
                const QByteArray value = type == SQLITE_BLOB ? QByteArray(static_cast<const char*>(sqlite3_column_blob(rows.get(), c)),
                                                                          sqlite3_column_bytes(rows.get(), c)).toHex()
                                                             : QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), c)),
                                                                          sqlite3_column_bytes(rows.get(), c));
                out += QString::number(type) + u':' + QString::fromUtf8(value) + u'\t';
            }
            out += u'\n';
        }
    }
    sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    return out;
}

void storedExec(const QString& databaseFile, const QString& sql)
{
    // Without the create flag, a wrong path fails instead of making an empty database.
    const Connection db = openStored(databaseFile, SQLITE_OPEN_READWRITE);
    char* error = nullptr;
    if (sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied first because the buffer belongs to SQLite and is released before
        // the throw.
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

QString manyShipmentsSql(int count, const QDate& day)
{
    // The recursive query counts from 1 to count, and its first row comes unconditionally, so a
    // count of 0 still inserts one. Numbering restarts at each call, so a second run repeats the
    // same delivery notes. The date is a day count from 30 December 1899: 1 January 1900 becomes
    // 2. The two arg calls fill %1 and %2 and leave the %09d for SQLite's printf.
    return QStringLiteral("INSERT INTO ENVIOS (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, D_FECHA, V_COD_AGE_DES, V_COD_CLI, "
                          "V_COD_TIPO_SERV, I_BUL, B_ANULADO) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < %1) SELECT '000001', '000001', printf('8%09d', i), %2, '000001', '00001', '24', 1, 0 FROM n")
        .arg(count)
        .arg(QDate(1899, 12, 30).daysTo(day));
}

QString manyPickupsSql(int count, const QDate& day)
{
    // Counts and dates as manyShipmentsSql does; the single day argument fills both %2 markers.
    return QStringLiteral("INSERT INTO RECOGIDAS (V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_DES, V_COD_AGE_SOL, D_FEC_REC, "
                          "D_FEC_HORA_ALTA, V_COD_CLI, V_COD_TIPO_SERV, I_BUL, B_VALIDADA, B_REC_PROG_WEB) WITH RECURSIVE n(i) AS "
                          "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT printf('7%09d', i), '000001', '000001', '000001', "
                          "'000001', %2, %2, '00001', '24', 1, 1, 0 FROM n")
        .arg(count)
        .arg(QDate(1899, 12, 30).daysTo(day));
}

QString identify(const QByteArray& bytes)
{
    const TempDir dir;
    // The name has no extension, so the format is recognised from the bytes themselves.
    const QString file = dir.write(QStringLiteral("image"), bytes);
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), file});
    // A program that cannot start, runs past thirty seconds, crashes or returns an error code ends
    // in the same exception.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("identify failed: " + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace testsupport
