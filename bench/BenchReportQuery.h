#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

// A table's item of server/tables.tsv ("query", "answer"…) with the indented lines after it, the
// table's first of that item.
inline QString tableItem(const QString& table, const QString& item)
{
    QFile file(QStringLiteral(VELDA_SOURCE_DIR "/server/tables.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read tables.tsv");
    bool inTable = false;
    bool inQuery = false;
    QString query;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (inQuery && (text.startsWith(u"    ") || text.startsWith(u'\t'))) {
            query += u' ' + text.trimmed();
            continue;
        }
        if (inQuery)
            break;
        if (text.startsWith(u"table\t"))
            inTable = text == u"table\t" + table;
        else if (inTable && text.startsWith(item + u'\t')) {
            query = text.mid(item.size() + 1);
            inQuery = true;
        }
    }
    if (query.isEmpty())
        throw std::runtime_error("no " + item.toStdString() + " of " + table.toStdString());
    return query;
}

// A report's query as server/tables.tsv gives it, over the stored table: "{rows}" read as every
// row of stored.
inline QString reportQuery(const QString& table, const QString& stored)
{
    return tableItem(table, QStringLiteral("query")).replace(QStringLiteral("{rows}"), QStringLiteral("(SELECT * FROM %1)").arg(stored));
}

// The query stepped to its end with every column of every row read; a throw when it brings
// another number of rows than expected.
inline void stepEveryColumn(sqlite3* db, const QByteArray& sql, int expected)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    int rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_value(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    if (rows != expected)
        throw std::runtime_error("SQLite stepped another number of rows");
}

} // namespace bench
