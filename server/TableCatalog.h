#pragma once

#include "platform/dataset/Field.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <optional>

namespace server {

class SqliteConnection;

// A column of a server table: its name, type, size and whether it is part of the key.
struct ColumnDef {
    QString name;
    dataset::FieldType type = dataset::FieldType::String;
    int size = 0;
    bool key = false;
    // A fetch parameter on this column also keeps the rows where it is empty (null or '').
    bool orEmpty = false;
    // A fetch parameter of a single blank on this column (the client's "any") narrows nothing.
    bool anyBlank = false;
};

// A server table by logical name. Every table has U_GUID and its row-version column, both kept by
// the server; they are added when the catalogue does not declare them.
struct TableDef {
    QString name;
    QString versionColumn;
    QList<ColumnDef> columns;
    // A read-only copy: the rows of this stored table, through the copy's columns (its row version
    // is the stored table's), or through its query, which gives the columns; empty for a stored table.
    QString source;
    QHash<QString, int> columnsByName; // upper case
    // The name the rows go by in the server's own conditions and in the client's fragment; the
    // table's name when empty.
    QString alias;
    // The server's own condition on the rows (under the alias), whatever the client asks.
    QString where;
    // The server's query of the rows, "{rows}" standing for the fetched rows of the stored table;
    // the client's fragment completes it.
    QString query;
    // The only fragments the client may send ("{list}" a list of quoted texts, "{text}" one,
    // "{int}" an integer, "{day}" a 'yyyymmdd', "{branch}" the session's own branch quoted,
    // "{each PART}" the part once or more, "{one PART|PART...}" one of the parts); none: any.
    QStringList fragments;
    // A fragment of one shape that the server answers with its own query instead of the client's
    // text: the shape is written as a fragment line, where "{text NAME}" and "{day NAME}" (a
    // 'yyyymmdd') also name the literal they match, a name again matching the same literal, and
    // "{part NAME PATTERN}" names the text its pattern matches. In the answer, "{NAME}" of a text
    // is its value bound (a day its number, as the server stores dates), "{NAME}" of a part the
    // matched text read as a fragment is, and "{rows}" the fetched rows of the stored table.
    // "{cond NAME}" names a free condition (TableAccess): literals closed and parentheses balanced
    // outside them, no ";", comment or quoted name; "{NAME}" in the answer is it read as a fragment,
    // to be written inside the answer's own parentheses ("WHERE (1 = 1 {NAME})").
    // A head is a shape followed by a free condition ("{tail}" in the head where fixed text follows
    // it), "{tail}" in its answer; a table with a head
    // takes no fragment that matches none of its shapes and fragment lines.
    struct Shape {
        QString pattern;
        QString answer;
        bool head = false;
    };
    QList<Shape> shapes;
    bool headed() const
    {
        return std::any_of(shapes.cbegin(), shapes.cend(), [](const Shape& s) { return s.head; });
    }
    // Parameters that do not narrow the rows although the table has a column of their name.
    QStringList ignored; // upper case
    // Parameters that compare a column of another name (upper-case parameter: column).
    QHash<QString, QString> paramColumns;
    // Key columns the client's rows leave out, given by the session (upper-case column: "branch").
    QHash<QString, QString> sessionKeys;
    // The logical names a service gives this table instead of its own (SERVICE, NAME).
    QList<std::pair<QString, QString>> servedAs;
    // The counts and amounts, never below 0 (the write gate refuses a value under it).
    QStringList nonNegative; // upper case
    // The most rows a fetch returns, whatever the client asks; 0 for no cap.
    int cap = 0;
    // The names of the rows-per-page and page parameters (":NReg", ":NPag") that the client's
    // fragment may hold, bound by a paged fetch; empty for none.
    QStringList pages;
    // The named parameters (":D_FEC_ING") the client's fragment may hold, each bound to the fetch's
    // parameter of that name (null when absent); empty for none.
    QStringList binds;
    // The fetch parameters that must hold an integer within bounds (a number of decimals): a fetch
    // giving another value is refused; one giving none takes the query's default.
    struct Range {
        QString param;
        qint64 lowest = 0, highest = 0;
    };
    QList<Range> ranges;
    // The table that MENSAJES names in the client's fragment (SqlDialect.h); empty: the shipments'.
    QString messages;
    // The terms of each index the stored table has besides its key ("V_COD_AGE_CARGO, V_ALBARAN").
    QStringList indexes;
    // The insertion of a row of every column in order, as ?1 ... ?N (set by reindex).
    QString insertSql;
    // The highest rowid of the stored table, and the stamp of its rows after a rowid (?2) with a
    // new U_GUID and the row version ?1 (set by reindex).
    QString lastRowIdSql;
    QString stampSql;
    // The columns in order, quoted and joined, as a fetch of a stored table selects them, and the
    // fields a table stream carries (set by reindex; built again while they cover fewer columns).
    QString selectColumns;
    QList<dataset::Field> streamFields;
    // A copy whose deltas write its stored table's rows, by that table's key, under that table's
    // rights and the write gate.
    bool writesThrough = false;
    // A copy's columns derived from its stored table's columns: the SQL of each over them (bare
    // names), which a fetch gives for the column and compares the column's parameters with.
    QList<std::pair<QString, QString>> derived;
    // A stored column holding columns of a copy that writes joined, each but the last at its full
    // size: a delta's values of those columns are written into it, joined; no other derived column
    // is written.
    struct Join {
        QString stored;
        QStringList parts;
    };
    QList<Join> joins;
    // The columns a session's new row takes from the server, whatever it sends: "now" the
    // server's time, "user" the session's user.
    QList<std::pair<QString, QString>> stamps;
    // A deleted row takes with it the rows of the tables that follow it in the rights
    // (TableRights::details), in the same transaction and through the write gate.
    bool cascades = false;
    // A table SQLite holds as a view over another stored table (viewOf): the view's select, whose
    // columns are the declared ones; it is read as a stored table is, and nothing writes it.
    QString viewOf;
    QString view;

    const QString& storedName() const { return source.isEmpty() ? name : source; }
    // The SQL a derived column is read by; empty for a column of the stored table's.
    QString derivedSql(const QString& column) const;

    // Case-insensitive; -1 when unknown.
    int columnIndex(const QString& column) const;
    // Indexes the columns by name, and writes insertSql; columnIndex reads the index while it
    // covers every column.
    void reindex();
    QList<int> keyColumns() const;
    // The fields that a table stream carries (the row version is not logged).
    QList<dataset::Field> fields() const;
};

// The tables the server stores, read from a line-oriented text file:
//
//   table   LOGICAL_NAME  [row-version column, RV_VERSION when absent]
//   column  NAME  type  [size]  [key]  [orempty]
//   reads   STORED_TABLE      (after a table: a read-only copy of that table's rows)
//   writes                    (after a copy: its deltas write the stored table's rows instead)
//   derive  COLUMN  SQL       (after a copy: its column is SQL over the stored table's columns)
//   joins   STORED  COL,COL...(after a copy that writes: the stored column holds the copy's
//                              columns, declared above, joined, each but the last at its size;
//                              each is derived from it)
//   stamps  COLUMN=now|user...(after a stored table: a session's new row takes the server's time
//                              or the session's user in the column, whatever it sends)
//   alias   NAME              (after a table: the name of its rows in conditions and fragments)
//   where   SQL               (after a table: the server's own condition on its rows)
//   query   SQL               (after a table: its query, "{rows}" the rows fetched; see TableDef)
//   fragment TEXT             (after a table: a fragment the client may send, "{list}" standing
//                              for quoted texts joined by ", ", "{text}" for one, "{int}" for an
//                              integer, "{each PART}" for the part once or more, "{one
//                              PART|PART...}" for one of the parts; a table with none takes any)
//   shape   TEXT              (after a table: a fragment answered by the server's query below,
//                              its literals named; see TableDef::Shape)
//   head    TEXT              (after a table: a shape followed by a free condition, "{tail}" in
//                              its answer, or with "{tail}" where the condition stands when fixed
//                              text follows it; the table then takes no fragment of no shape)
//   answer  SQL               (after a shape or head: the query that answers it)
//   ignores COLUMN...         (after a table: parameters that do not narrow its rows)
//   param   NAME  COLUMN      (after a table: a fetch parameter NAME compares COLUMN)
//   serves  SERVICE  NAME     (after a table: the table SERVICE's clients call NAME, a name that
//                              is another table's for the other services)
//   nonnegative COLUMN...     (after a stored table: its counts and amounts, none below 0)
//   cap     ROWS              (after a table: the most rows a fetch returns)
//   pages   ROWS PAGE         (after a table: the fragment may hold the named parameters :ROWS
//                              and :PAGE, the rows per page and the page, from 0, of a paged
//                              fetch; since the stand-in's answer for page n holds every row up
//                              to the end of that page, they are bound to ROWS * (PAGE + 1) and 0)
//   binds   NAME...           (after a table: the fragment may hold the named parameters :NAME,
//                              each bound to the value of the fetch's parameter NAME)
//   range   NAME MIN MAX      (after a table: a fetch parameter NAME, when given, is an integer
//                              from MIN to MAX, else the fetch is refused)
//   messages TABLE            (after a table: MENSAJES in the client's fragment reads TABLE,
//                              MENSAJES_ENVIO when absent)
//   index   TERMS             (after a stored table: an index on its columns or expressions)
//   cascade                   (after a stored table: a deleted row takes its detail rows with it)
//   view    STORED  SQL       (after a stored table: SQLite holds it as a view of SQL over the
//                              stored table STORED, giving the declared columns; a table of the
//                              name left by an older database has its rows moved into STORED)
//   search  FLAG  COLUMN...   (every table: a true parameter FLAG drops the parameters on COLUMN)
//
// one item a line, tab-separated, "#" starting a comment line; an indented line continues the line
// above, joined with one space (a long query is written one clause a line). Types: string, memo, guid,
// integer, largeint, autoinc, float, datetime, boolean, blob. Names are identifiers (letters,
// digits, "_"; column names also blanks inside), so they can be quoted into SQL.
class TableCatalog {
public:
    static constexpr QLatin1StringView guidColumn{"U_GUID"};

    // core::FormatError naming the line when the text is not sound.
    static TableCatalog parse(const QString& text, const QString& sourceName);
    static TableCatalog load(const QString& fileName);

    const QList<TableDef>& tables() const { return m_tables; }
    // Case-insensitive.
    const TableDef* find(const QString& name) const;
    // The table that the service's clients call by the name: the one that "serves" it under that
    // name, else the name itself.
    QString servedTable(QLatin1StringView service, const QString& name) const;
    // As find; ServerError "Unknown table" when missing.
    const TableDef& table(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }

    // Tables of this catalogue merged in; a table of the same name is replaced.
    void merge(const TableCatalog& other);
    // As merge, but a table of the same name keeps its key and columns and takes the other's
    // columns it lacks.
    void mergeColumns(const TableCatalog& other);

    // The columns whose parameters a true parameter of the name drops; empty for none.
    QStringList searchDrops(const QString& flag) const { return m_searchFlags.value(flag.toUpper()); }

    // Creates the missing tables and indexes and adds missing columns to existing tables.
    void createTables(SqliteConnection& db) const;

    static bool isIdentifier(const QString& name);
    static bool isColumnName(const QString& name);
    static QString quoted(const QString& identifier);

private:
    void reindex();

    QList<TableDef> m_tables;
    QHash<QString, int> m_byName; // upper case
    QHash<QString, QString> m_served; // "SERVICE/NAME" upper case: table name
    QHash<QString, QStringList> m_searchFlags; // upper case
};

} // namespace server
