/*
 * Turns the text of a table catalogue into table definitions and brings a SQLite database's
 * tables, indexes and views in line with them. Parsing goes line by line, a table line opening the
 * definition that the lines after it fill, then checks the references between tables and builds
 * the lookups. Loading reads a file into that parser, the two merges lay one catalogue over
 * another, and creating the tables comes last, from the finished definitions. Name lookups, SQL
 * texts and stream fields are derived from the columns and cached, so a change of tables or
 * columns has to end in a reindex.
 */
#include "server/TableCatalog.h"

#include "platform/core/Exception.h"
#include "server/DataLines.h"
#include "server/RowStamps.h"
#include "server/ServerError.h"
#include "server/SqliteConnection.h"
#include "server/SqliteStatement.h"

#include <algorithm>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace server {

namespace {

const QLatin1StringView defaultVersionColumn{"RV_VERSION"};
// Longer names are no name of a table or column: a lookup ends before it reads them.
constexpr qsizetype maxNameLength = 128;

// The spelling has to match exactly, lower case included, and an unknown word gives nullopt, which
// parse reports as a bad line. FieldType::Variant has no word here, so a catalogue line cannot
// declare such a column.
std::optional<dataset::FieldType> typeFromName(const QString& name)
{
    using dataset::FieldType;
    static const QList<std::pair<QLatin1StringView, FieldType>> names = {
        {QLatin1StringView("string"), FieldType::String},     {QLatin1StringView("memo"), FieldType::Memo},
        {QLatin1StringView("guid"), FieldType::Guid},         {QLatin1StringView("integer"), FieldType::Integer},
        {QLatin1StringView("largeint"), FieldType::LargeInt}, {QLatin1StringView("autoinc"), FieldType::AutoInc},
        {QLatin1StringView("float"), FieldType::Float},       {QLatin1StringView("datetime"), FieldType::DateTime},
        {QLatin1StringView("boolean"), FieldType::Boolean},   {QLatin1StringView("blob"), FieldType::Blob},
    };
    for (const auto& [text, type] : names) {
        if (name == text)
            return type;
    }
    return std::nullopt;
}

// The column type written into CREATE TABLE and ALTER TABLE. Booleans share INTEGER with the
// counters, and dates are kept as REAL numbers beside the floats, so values written to these
// columns have to follow the same choice. The switch has no default, which lets a compiler warn
// when an enum value is added; the last return covers a value outside the enum.
QString sqlType(dataset::FieldType type)
{
    using dataset::FieldType;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Guid:
        return QStringLiteral("TEXT");
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
    case FieldType::DateTime:
        return QStringLiteral("REAL");
    case FieldType::Blob:
    case FieldType::Variant:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

// Adds U_GUID and the row-version column when the table does not declare them.
void completeTable(TableDef& table)
{
    // Both go after the declared columns and are never keys, so declared positions stay as the
    // catalogue wrote them. The lookup still works here, before any index exists, because
    // columnIndex scans the list while the index and the columns differ in count.
    if (table.columnIndex(TableCatalog::guidColumn) < 0)
        table.columns.append({TableCatalog::guidColumn, dataset::FieldType::Guid, 38, false, false});
    if (table.columnIndex(table.versionColumn) < 0)
        table.columns.append({table.versionColumn, dataset::FieldType::LargeInt, 0, false, false});
}

} // namespace

// Finds a column's position whatever its case, or -1. The hash answers only while it has as many
// entries as there are columns; during parsing and merging columns are appended without it, the
// counts differ, and the list is scanned instead. With 5 columns indexed and a sixth just
// appended, 5 != 6 and the scan finds the new one too. The count does not reveal a column renamed
// in place, so that needs a reindex.
int TableDef::columnIndex(const QString& column) const
{
    if (columnsByName.size() == columns.size())
        return column.size() > maxNameLength ? -1 : columnsByName.value(column.toUpper(), -1);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The first entry of the name wins, so a derive line placed above a joins line that covers the
// same column takes precedence. An empty result means that the column has no expression of its
// own, which parse relies on when it checks a copy's columns.
QString TableDef::derivedSql(const QString& column) const
{
    for (const auto& [name, sql] : derived)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return sql;
    return {};
}

// Rebuilds everything derived from the columns. Placeholder numbers are positions plus one:
// columns A and B give INSERT INTO "T" ("A", "B") VALUES (?1, ?2), so the value of column i is
// bound at i + 1. The columns are named rather than implied because createTables adds missing ones
// at the end of an existing table, where their order can differ from the catalogue's.
void TableDef::reindex()
{
    columnsByName.clear();
    QStringList names;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) {
        columnsByName.insert(columns[i].name.toUpper(), i);
        names.append(TableCatalog::quoted(columns[i].name));
        marks.append(QStringLiteral("?%1").arg(i + 1));
    }
    insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(TableCatalog::quoted(name), names.join(u", "), marks.join(u", "));
    // The server:: prefix is needed: inside this method the plain name would mean the member being
    // assigned, not the function.
    lastRowIdSql = server::lastRowIdSql(TableCatalog::quoted(storedName()));
    stampSql = server::stampSql(TableCatalog::quoted(storedName()), TableCatalog::quoted(versionColumn));
    selectColumns = names.join(u", ");
    // Emptied first because fields() hands back the cached list whenever its length equals the
    // column count. Without this, a definition whose columns changed but not their number would
    // keep its old fields.
    streamFields.clear();
    streamFields = fields();
}

// Positions in column order, not names; the list is empty for a table that declares no key.
QList<int> TableDef::keyColumns() const
{
    QList<int> keys;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].key)
            keys.append(i);
    }
    return keys;
}

// Answers from the cache once reindex has filled it and builds the list otherwise, one field per
// column in the same order, so a column's position is also its field's. The row-version column is
// marked NotLogged, matched without regard to case because the table line and the column line may
// spell it differently.
QList<dataset::Field> TableDef::fields() const
{
    if (streamFields.size() == columns.size())
        return streamFields;
    QList<dataset::Field> fields;
    for (const ColumnDef& column : columns) {
        dataset::FieldFlags flags;
        if (column.key)
            flags |= dataset::FieldFlag::Key;
        if (column.name.compare(versionColumn, Qt::CaseInsensitive) == 0)
            flags |= dataset::FieldFlag::NotLogged;
        fields.append(dataset::Field(column.name, column.type, column.size, flags));
    }
    return fields;
}

// A letter or underscore, then letters, digits or underscores. Names with blanks need
// isColumnName; tables, aliases, services and parameters are held to this stricter form.
bool TableCatalog::isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// Blanks may stand inside a name but not at its end: "A B" passes, "A " does not. The optional
// group lets a single character such as "A" through.
bool TableCatalog::isColumnName(const QString& name)
{
    // Some of the system's column names hold blanks ("Bultos cerrados").
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_]([A-Za-z0-9_ ]*[A-Za-z0-9_])?$"));
    return pattern.match(name).hasMatch();
}

// The argument has to satisfy isColumnName. That pattern admits no double quote, which is why the
// name is wrapped without escaping anything inside it.
QString TableCatalog::quoted(const QString& identifier)
{
    Q_ASSERT(isColumnName(identifier));
    return u'"' + identifier + u'"';
}

// Reads the whole text in one pass and then checks it as a whole. A bad line throws, so the caller
// gets either a complete catalogue or none. Item words are matched exactly, and a word that is not
// known is an error rather than skipped.
TableCatalog TableCatalog::parse(const QString& text, const QString& sourceName)
{
    TableCatalog catalog;
    TableDef* current = nullptr;
    for (const DataLine& entry : dataLines(text, sourceName, Continuations::Joined)) {
        const QString& line = entry.text;
        const auto bad = [&entry](const QString& why) { return entry.bad(why); };
        // Items are separated by tabs alone, so an SQL text with blanks and commas stays one item.
        // The first item exists even for an empty string, since split then returns one empty
        // entry.
        const QStringList items = line.split(u'\t');
        if (items[0] == u"table") {
            if (items.size() < 2 || items.size() > 3 || !isIdentifier(items[1]))
                throw bad(QStringLiteral("expected: table NAME [VERSION_COLUMN]"));
            if (catalog.find(items[1]))
                throw bad(QStringLiteral("table %1 declared twice").arg(items[1]));
            if (items[1].startsWith(QLatin1StringView("srv_"), Qt::CaseInsensitive)
                || items[1].startsWith(QLatin1StringView("sqlite_"), Qt::CaseInsensitive))
                throw bad(QStringLiteral("the prefixes srv_ and sqlite_ are the server's own"));
            // "table T" takes RV_VERSION as its version column, and a third item names another.
            // The column itself need not be declared, as it is added after the last line.
            const QString version = items.size() == 3 ? items[2] : QString(defaultVersionColumn);
            if (!isIdentifier(version))
                throw bad(QStringLiteral("bad row-version column"));
            TableDef table;
            table.name = items[1];
            table.versionColumn = version;
            // The name goes into the index by hand because reindex runs only at the end, and the
            // check for a table declared twice looks there. The append may move the list's
            // elements, which would leave an older pointer dangling, so current is taken again
            // from the list after it.
            catalog.m_tables.append(table);
            catalog.m_byName.insert(items[1].toUpper(), int(catalog.m_tables.size() - 1));
            current = &catalog.m_tables.last();
        } else if (items[0] == u"column") {
            if (!current)
                throw bad(QStringLiteral("column before any table"));
            if (items.size() < 3 || items.size() > 6 || !isColumnName(items[1]))
                throw bad(QStringLiteral("expected: column NAME TYPE [SIZE] [key] [orempty|anyblank]"));
            if (current->columnIndex(items[1]) >= 0)
                throw bad(QStringLiteral("column %1 declared twice").arg(items[1]));
            const std::optional<dataset::FieldType> type = typeFromName(items[2]);
            if (!type)
                throw bad(QStringLiteral("unknown type \"%1\"").arg(items[2]));
            ColumnDef column{items[1], *type, 0, false, false};
            // The options may come in any order, and an empty item is passed over, so a line can
            // leave the size blank and still give a key. A negative number is not taken as a size
            // and falls through to the unknown option error. When two sizes are given, the later
            // one stands.
            for (int k = 3; k < items.size(); ++k) {
                if (items[k].isEmpty())
                    continue;
                bool number = false;
                const int size = items[k].toInt(&number);
                if (number && size >= 0)
                    column.size = size;
                else if (items[k] == u"key")
                    column.key = true;
                else if (items[k] == u"orempty")
                    column.orEmpty = true;
                else if (items[k] == u"anyblank")
                    column.anyBlank = true;
                else
                    throw bad(QStringLiteral("unknown column option \"%1\"").arg(items[k]));
            }
            current->columns.append(column);
        } else if (items[0] == u"reads") {
            if (!current || items.size() != 2 || !isIdentifier(items[1]))
                throw bad(QStringLiteral("expected: reads TABLE, after a table"));
            current->source = items[1];
        } else if (items[0] == u"writes") {
            if (!current || items.size() != 1 || current->source.isEmpty())
                throw bad(QStringLiteral("expected: writes, after a copy's reads"));
            current->writesThrough = true;
        } else if (items[0] == u"derive") {
            // Depends on a reads line above it, as writes does; joins in turn depends on writes. A
            // copy's lines therefore go reads, writes, joins, and another order is refused.
            if (!current || items.size() != 3 || current->source.isEmpty() || !isColumnName(items[1]) || items[2].trimmed().isEmpty())
                throw bad(QStringLiteral("expected: derive COLUMN SQL, after a copy's reads"));
            current->derived.append({items[1], items[2]});
        } else if (items[0] == u"joins") {
            if (!current || items.size() != 3 || !current->writesThrough || !isColumnName(items[1]))
                throw bad(QStringLiteral("expected: joins STORED COLUMN,COLUMN..., after a copy's writes"));
            // One stored column holds several columns of the copy end to end, and each part is cut
            // back out of it by position. With parts A of size 4, B of size 3 and C, the start
            // runs 1, 5, 8: A is substr("S", 1, 4), B is substr("S", 5, 3) and C is substr("S",
            // 8). The last part takes the rest, so it alone may lack a size. The parts have to be
            // declared above this line, because their sizes are read here.
            TableDef::Join join{items[1], items[2].split(u',')};
            int start = 1;
            for (qsizetype k = 0; k < join.parts.size(); ++k) {
                const auto part = std::find_if(current->columns.cbegin(), current->columns.cend(), [&](const ColumnDef& c) {
                    return c.name.compare(join.parts[k], Qt::CaseInsensitive) == 0;
                });
                if (part == current->columns.cend() || (part->size <= 0 && k + 1 < join.parts.size()))
                    throw bad(QStringLiteral("\"%1\" is no column of a size declared above").arg(join.parts[k]));
                const QString stored = quoted(join.stored);
                current->derived.append({part->name, k + 1 < join.parts.size()
                                                         ? QStringLiteral("substr(%1, %2, %3)").arg(stored).arg(start).arg(part->size)
                                                         : QStringLiteral("substr(%1, %2)").arg(stored).arg(start)});
                start += part->size;
            }
            current->joins.append(join);
        } else if (items[0] == u"view") {
            if (!current || items.size() != 3 || !current->source.isEmpty() || !isColumnName(items[1]) || items[2].trimmed().isEmpty())
                throw bad(QStringLiteral("expected: view STORED SQL, after a stored table"));
            current->viewOf = items[1];
            current->view = items[2];
        } else if (items[0] == u"cascade") {
            if (!current || items.size() != 1 || !current->source.isEmpty())
                throw bad(QStringLiteral("expected: cascade, after a stored table"));
            current->cascades = true;
        } else if (items[0] == u"stamps") {
            if (!current || items.size() < 2 || !current->source.isEmpty())
                throw bad(QStringLiteral("expected: stamps COLUMN=now|user..., after a stored table"));
            // Everything after the first equals sign is the value: "A=now" gives A and now, while
            // "A=B=now" gives the value "B=now" and is refused. Whether the table has the column
            // is checked after the last line, so a stamp may stand above its column.
            for (int k = 1; k < items.size(); ++k) {
                const QString column = items[k].section(u'=', 0, 0);
                const QString value = items[k].section(u'=', 1);
                if (!isColumnName(column) || (value != u"now" && value != u"user"))
                    throw bad(QStringLiteral("bad stamp \"%1\"").arg(items[k]));
                current->stamps.append({column, value});
            }
        } else if (items[0] == u"alias") {
            if (!current || items.size() != 2 || !isIdentifier(items[1]))
                throw bad(QStringLiteral("expected: alias NAME, after a table"));
            current->alias = items[1];
        } else if (items[0] == u"where" || items[0] == u"query" || items[0] == u"fragment") {
            if (!current || items.size() != 2 || items[1].trimmed().isEmpty())
                throw bad(QStringLiteral("expected: %1 TEXT, after a table").arg(items[0]));
            // A second where or query replaces the first, while fragments add up, one for each
            // line.
            if (items[0] == u"where")
                current->where = items[1];
            else if (items[0] == u"query")
                current->query = items[1];
            else
                current->fragments.append(items[1]);
        } else if (items[0] == u"shape" || items[0] == u"head" || items[0] == u"answer") {
            if (!current || items.size() != 2 || items[1].trimmed().isEmpty())
                throw bad(QStringLiteral("expected: %1 TEXT, after a table").arg(items[0]));
            // "{tab}" in a shape or head is the tab character a line cannot hold.
            const QString texto = items[0] == u"answer" ? items[1] : QString(items[1]).replace(QLatin1StringView("{tab}"), QStringLiteral("\t"));
            // A head is stored as a shape with an open end and marked by the third member.
            // "x{tail}y" becomes "x{cond tail}y", and "x" without a mark becomes "x{cond tail}".
            // An answer fills the latest shape and is refused when that one already has its
            // answer, so each shape is followed by its own answer before the next begins; one left
            // without is caught by the checks at the end.
            if (items[0] == u"shape")
                current->shapes.append({texto, {}});
            else if (items[0] == u"head")
                current->shapes.append({texto.contains(QLatin1StringView("{tail}"))
                                            ? QString(texto).replace(QLatin1StringView("{tail}"), QLatin1StringView("{cond tail}"))
                                            : texto + QStringLiteral("{cond tail}"),
                                        {}, true});
            else if (current->shapes.isEmpty() || !current->shapes.last().answer.isEmpty())
                throw bad(QStringLiteral("expected: answer SQL, after a shape or head"));
            else
                current->shapes.last().answer = items[1];
        } else if (items[0] == u"cap") {
            // A line with a wrong number of items leaves the number unset, so it fails the same
            // test as a word or a number below 1.
            bool number = false;
            const int rows = items.size() == 2 ? items[1].toInt(&number) : 0;
            if (!current || !number || rows <= 0)
                throw bad(QStringLiteral("expected: cap ROWS, after a table"));
            current->cap = rows;
        } else if (items[0] == u"range") {
            // Both bounds belong to the range and may be equal, which leaves a single value. They
            // are read as 64-bit numbers; one that does not fit fails the conversion and with it
            // the line.
            bool lowOk = false, highOk = false;
            const qint64 lowest = items.size() == 4 ? items[2].toLongLong(&lowOk) : 0;
            const qint64 highest = items.size() == 4 ? items[3].toLongLong(&highOk) : 0;
            if (!current || items.size() != 4 || !isIdentifier(items[1]) || !lowOk || !highOk || lowest > highest)
                throw bad(QStringLiteral("expected: range NAME MIN MAX, after a table"));
            current->ranges.append({items[1], lowest, highest});
        } else if (items[0] == u"messages") {
            if (!current || items.size() != 2 || !isIdentifier(items[1]))
                throw bad(QStringLiteral("expected: messages TABLE, after a table"));
            current->messages = items[1];
        } else if (items[0] == u"pages") {
            if (!current || items.size() != 3 || !isIdentifier(items[1]) || !isIdentifier(items[2]))
                throw bad(QStringLiteral("expected: pages ROWS PAGE, after a table"));
            current->pages = {items[1], items[2]};
        } else if (items[0] == u"binds") {
            if (!current || items.size() < 2 || !std::all_of(items.cbegin() + 1, items.cend(), isIdentifier))
                throw bad(QStringLiteral("expected: binds NAME..., after a table"));
            // The list is replaced, not extended, so all names have to stand on one line; ignores
            // and nonnegative lines add to what earlier ones gave.
            current->binds = items.mid(1);
        } else if (items[0] == u"index") {
            if (!current || items.size() != 2 || items[1].trimmed().isEmpty())
                throw bad(QStringLiteral("expected: index TERMS, after a table"));
            current->indexes.append(items[1].trimmed());
        } else if (items[0] == u"ignores") {
            if (!current || items.size() < 2)
                throw bad(QStringLiteral("expected: ignores COLUMN..., after a table"));
            for (int k = 1; k < items.size(); ++k) {
                if (!isColumnName(items[k]))
                    throw bad(QStringLiteral("bad column name \"%1\"").arg(items[k]));
                // Kept in upper case, so a lookup in this list has to raise the name first.
                current->ignored.append(items[k].toUpper());
            }
        } else if (items[0] == u"param") {
            if (!current || items.size() != 3 || !isIdentifier(items[1]) || !isColumnName(items[2]))
                throw bad(QStringLiteral("expected: param NAME COLUMN, after a table"));
            // The parameter's name is raised to upper case to serve as the key, while the column
            // keeps its spelling. A later line for the same parameter replaces the earlier one.
            current->paramColumns.insert(items[1].toUpper(), items[2]);
        } else if (items[0] == u"sessionkey") {
            if (!current || items.size() != 3 || !isColumnName(items[1]) || items[2] != u"branch")
                throw bad(QStringLiteral("expected: sessionkey COLUMN branch, after a table"));
            current->sessionKeys.insert(items[1].toUpper(), items[2]);
        } else if (items[0] == u"serves") {
            if (!current || items.size() != 3 || !isIdentifier(items[1]) || !isIdentifier(items[2]))
                throw bad(QStringLiteral("expected: serves SERVICE NAME, after a table"));
            current->servedAs.append({items[1], items[2]});
        } else if (items[0] == u"nonnegative") {
            if (!current || items.size() < 2)
                throw bad(QStringLiteral("expected: nonnegative COLUMN..., after a table"));
            for (int k = 1; k < items.size(); ++k) {
                if (!isColumnName(items[k]))
                    throw bad(QStringLiteral("bad column name \"%1\"").arg(items[k]));
                current->nonNegative.append(items[k].toUpper());
            }
        } else if (items[0] == u"search") {
            // Needs no table above it: the columns are gathered for the whole catalogue under
            // their flag, and a repeated flag adds to its list.
            if (items.size() < 3 || !isIdentifier(items[1]))
                throw bad(QStringLiteral("expected: search FLAG COLUMN..."));
            for (int k = 2; k < items.size(); ++k) {
                if (!isColumnName(items[k]))
                    throw bad(QStringLiteral("bad column name \"%1\"").arg(items[k]));
                catalog.m_searchFlags[items[1].toUpper()].append(items[k].toUpper());
            }
        } else {
            throw bad(QStringLiteral("unknown item \"%1\"").arg(items[0]));
        }
    }
    // Has to come before the checks, which can then count on U_GUID and the version column in
    // every table, and after the last line, so that a table declaring either itself does not get
    // it twice.
    for (TableDef& table : catalog.m_tables)
        completeTable(table);
    // These checks wait for the end because a table may name one declared further down, and a line
    // may name a column declared below it. They throw FormatError with the source's name and the
    // table, as no single line is at hand any more.
    for (const TableDef& table : catalog.m_tables) {
        for (const TableDef::Shape& shape : table.shapes)
            if (shape.answer.isEmpty())
                throw core::FormatError(QStringLiteral("%1: a shape of %2 has no answer").arg(sourceName, table.name));
        for (const auto& stamp : table.stamps)
            if (table.columnIndex(stamp.first) < 0)
                throw core::FormatError(QStringLiteral("%1: %2 stamps %3, which it has not").arg(sourceName, table.name, stamp.first));
        for (const QString& column : table.sessionKeys.keys())
            if (table.columnIndex(column) < 0 || !table.columns[table.columnIndex(column)].key)
                throw core::FormatError(QStringLiteral("%1: %2 takes %3 from the session, which is no key of it").arg(sourceName, table.name, column));
        // Iterating the map yields its values, so what is tested here is the column names, not the
        // parameters.
        for (const QString& column : table.paramColumns)
            if (table.columnIndex(column) < 0)
                throw core::FormatError(QStringLiteral("%1: %2 compares a parameter with %3, which it has not").arg(sourceName, table.name, column));
        if (!table.view.isEmpty()) {
            const TableDef* stored = catalog.find(table.viewOf);
            // A view has to stand on a table that is neither a copy nor a view itself, since
            // createTables may move rows into it. Indexes are refused because SQLite cannot index
            // a view.
            if (!stored || !stored->source.isEmpty() || !stored->view.isEmpty() || !table.indexes.isEmpty())
                throw core::FormatError(QStringLiteral("%1: %2 is a view of %3, which is no stored table, or has indexes of its own")
                                            .arg(sourceName, table.name, table.viewOf));
        }
        if (table.source.isEmpty())
            continue;
        const TableDef* stored = catalog.find(table.source);
        if (!stored || !stored->source.isEmpty())
            throw core::FormatError(QStringLiteral("%1: %2 reads %3, which is no stored table of it").arg(sourceName, table.name, table.source));
        // A copy's column has to come from the stored table or from an expression. The version
        // column is exempt because the two tables may name theirs differently, and a table with a
        // query text of its own skips the test. U_GUID passes without a declaration, as the stored
        // table was completed as well.
        for (const ColumnDef& column : table.columns)
            if (table.query.isEmpty() && column.name.compare(table.versionColumn, Qt::CaseInsensitive) != 0
                && stored->columnIndex(column.name) < 0 && table.derivedSql(column.name).isEmpty())
                throw core::FormatError(QStringLiteral("%1: %2 reads %3, which has no column %4").arg(sourceName, table.name, table.source, column.name));
        for (const TableDef::Join& join : table.joins)
            if (stored->columnIndex(join.stored) < 0)
                throw core::FormatError(QStringLiteral("%1: %2 joins into %3, which %4 has not").arg(sourceName, table.name, join.stored, table.source));
    }
    catalog.reindex();
    return catalog;
}

TableCatalog TableCatalog::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot read the table catalogue \"%1\"").arg(fileName));
    // The bytes are read as UTF-8, and the file name goes along as the source named in parse's
    // errors.
    return parse(QString::fromUtf8(file.readAll()), fileName);
}

// Null when there is no such table. The pointer leads into the catalogue's own list, so it must
// not be kept across a merge, which can move or overwrite the entries.
const TableDef* TableCatalog::find(const QString& name) const
{
    if (name.size() > maxNameLength)
        return nullptr;
    const auto it = m_byName.constFind(name.toUpper());
    return it == m_byName.cend() ? nullptr : &m_tables[*it];
}

// Both lookups are emptied first, so that served names a replaced table no longer declares do not
// linger. If two tables serve the same service and name, the later one in the list wins.
void TableCatalog::reindex()
{
    m_byName.clear();
    m_served.clear();
    for (int i = 0; i < m_tables.size(); ++i) {
        m_tables[i].reindex();
        m_byName.insert(m_tables[i].name.toUpper(), i);
        for (const auto& [service, name] : std::as_const(m_tables[i].servedAs))
            m_served.insert((service + u'/' + name).toUpper(), m_tables[i].name);
    }
}

// A name with no entry comes back unchanged, so the caller can pass the result to a table lookup
// either way. Service and name are identifiers and hold no slash, which keeps the joined key
// unambiguous: service S and name N are found under "S/N".
QString TableCatalog::servedTable(QLatin1StringView service, const QString& name) const
{
    if (m_served.isEmpty() || name.size() > maxNameLength)
        return name;
    return m_served.value((service + u'/' + name).toUpper(), name);
}

const TableDef& TableCatalog::table(const QString& name) const
{
    if (const TableDef* table = find(name))
        return *table;
    // The name is cut to maxNameLength so that an overlong one does not fill the message.
    throw ServerError(QStringLiteral("Unknown table \"%1\"").arg(name.left(maxNameLength)));
}

// A table of the same name is replaced whole, in its old place in the list, and new ones go to the
// end; nothing of the two definitions is mixed. Search columns are added to those already under
// the flag. The checks between tables made by parse are not repeated, so a replacement has to keep
// the columns that this catalogue's copies and views use.
void TableCatalog::merge(const TableCatalog& other)
{
    for (const TableDef& table : other.m_tables) {
        bool replaced = false;
        for (TableDef& mine : m_tables) {
            if (mine.name.compare(table.name, Qt::CaseInsensitive) == 0) {
                mine = table;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            m_tables.append(table);
    }
    for (auto it = other.m_searchFlags.cbegin(); it != other.m_searchFlags.cend(); ++it)
        m_searchFlags[it.key()].append(*it);
    reindex();
}

// The gentler merge: a table known here keeps its definition and gains only the columns and
// indexes it lacks, while an unknown one is taken over entirely, keys included. Shapes, stamps,
// rights to write through and search flags of a known table's counterpart are not carried over.
void TableCatalog::mergeColumns(const TableCatalog& other)
{
    for (const TableDef& table : other.m_tables) {
        TableDef* mine = nullptr;
        for (TableDef& t : m_tables) {
            if (t.name.compare(table.name, Qt::CaseInsensitive) == 0) {
                mine = &t;
                break;
            }
        }
        if (!mine) {
            m_tables.append(table);
            continue;
        }
        for (ColumnDef column : table.columns) {
            if (mine->columnIndex(column.name) >= 0)
                continue;
            // An added column never becomes a key. Otherwise the rows would be identified by more
            // columns than this catalogue declares, and a table already created keeps its old
            // primary key anyway, since ALTER TABLE cannot extend it.
            column.key = false;
            mine->columns.append(column);
        }
        for (const QString& index : table.indexes)
            if (!mine->indexes.contains(index))
                mine->indexes.append(index);
    }
    reindex();
}

// Can run on an empty database or on one already in use. Stored tables come first, created or
// widened, then their indexes, then the views that read them. Copies get nothing of their own, as
// their rows are those of the table they read.
void TableCatalog::createTables(SqliteConnection& db) const
{
    for (const TableDef& table : m_tables) {
        if (!table.source.isEmpty() || !table.view.isEmpty())
            continue;
        QSet<QString> existing;
        {
            SqliteStatement info(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
            info.bind(1, table.name);
            while (info.step())
                existing.insert(info.value(0).toString().toUpper());
        }
        if (existing.isEmpty()) {
            QStringList parts;
            QStringList keys;
            for (const ColumnDef& column : table.columns) {
                parts.append(quoted(column.name) + u' ' + sqlType(column.type));
                if (column.key)
                    keys.append(quoted(column.name));
            }
            if (!keys.isEmpty())
                parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(u", ")));
            db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), parts.join(u", ")));
        } else {
            // Only missing columns are added. The type of an existing one is left alone, and a
            // column the catalogue no longer lists stays in the table with its data.
            for (const ColumnDef& column : table.columns) {
                if (!existing.contains(column.name.toUpper()))
                    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                .arg(quoted(table.name), quoted(column.name), sqlType(column.type)));
            }
        }
        // Table T gets the index UX_T_GUID. Rows that were there before U_GUID was added hold null
        // in it, and SQLite lets a unique index hold any number of nulls, so the index can still
        // be built on them.
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(quoted(QStringLiteral("UX_") + table.name + QStringLiteral("_GUID")), quoted(table.name),
                         quoted(QString(guidColumn))));
        // Named by their terms, so that a database made with other terms gets the new index.
        for (const QString& terms : table.indexes) {
            // The name carries the first 12 hex digits of the terms' hash. Other terms give
            // another name, which IF NOT EXISTS does not find and therefore builds; the index of
            // the former terms is not dropped here.
            const QByteArray digest = QCryptographicHash::hash(terms.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(quoted(QStringLiteral("IX_") + table.name + u'_' + QString::fromLatin1(digest)), quoted(table.name), terms));
        }
    }
    // Views once every stored table stands; made again at each start, so a changed text holds.
    for (const TableDef& table : m_tables) {
        if (table.view.isEmpty())
            continue;
        QString type;
        {
            // The type stays empty when nothing has the name, and the view is then simply created.
            // The inner block ends the statement after its single step, before the DROP below
            // changes the schema.
            SqliteStatement kind(db, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"));
            kind.bind(1, table.name);
            if (kind.step())
                type = kind.value(0).toString();
        }
        if (type == u"table") {
            // A database of before the table was a view: its rows join the stored table's.
            QStringList shared;
            SqliteStatement info(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
            info.bind(1, table.name);
            // A parsed catalogue refuses a view of an unknown table and merging removes none, so
            // the lookup finds one here. The first loop has already given that table all its
            // catalogue columns, so each shared column exists in the database too.
            const TableDef* stored = find(table.viewOf);
            while (info.step()) {
                const QString column = info.value(0).toString();
                if (stored->columnIndex(column) >= 0)
                    shared.append(quoted(column));
            }
            // Only columns known to both sides are copied: an old table of A, B, C over a stored
            // one of A, B moves A and B. OR IGNORE passes over a row whose key or U_GUID the
            // stored table already holds, so the stored row stays as it is. The old table has to
            // go before the view can take its name.
            db.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %3; DROP TABLE %3")
                        .arg(quoted(table.viewOf), shared.join(u", "), quoted(table.name)));
        } else if (type == u"view") {
            db.exec(QStringLiteral("DROP VIEW %1").arg(quoted(table.name)));
        }
        QStringList columns;
        for (const ColumnDef& column : table.columns)
            columns.append(quoted(column.name));
        // The outer SELECT fixes the columns and their order to the catalogue's. The view's text
        // therefore has to yield every one of them by name, including U_GUID and the version
        // column when they were added rather than declared.
        db.exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM (%3)").arg(quoted(table.name), columns.join(u", "), table.view));
    }
}

} // namespace server
