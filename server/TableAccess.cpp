#include "server/TableAccess.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/Access.h"
#include "server/Database.h"
#include "server/NewGuids.h"
#include "server/ServerError.h"
#include "server/SqlDialect.h"
#include "server/SqliteStatement.h"
#include "server/WriteGate.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace server {

namespace {

QString q(const QString& identifier)
{
    return TableCatalog::quoted(identifier);
}

// A delta of a copy that writes, in its stored table's columns: the joined columns' values
// written joined into their stored column, each but the last padded to its size with blanks (all
// null: null), the other derived columns left out. A client's part longer than its column is
// refused (the server's seeds are cut), as it would shift the parts after it.
dataset::Delta storedDelta(const TableDef& copy, const dataset::Delta& delta, bool cut)
{
    dataset::Delta stored;
    stored.tableName = delta.tableName;
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < delta.fields.size(); ++i)
        if (copy.derivedSql(delta.fields[i].name()).isEmpty()) {
            kept.append(i);
            stored.fields.append(delta.fields[i]);
        }
    // For each join the delta gives, the index of each of its parts in the delta.
    QList<std::pair<const TableDef::Join*, QList<qsizetype>>> joined;
    for (const TableDef::Join& join : copy.joins) {
        QList<qsizetype> parts;
        for (const QString& part : join.parts)
            for (qsizetype i = 0; i < delta.fields.size(); ++i)
                if (delta.fields[i].name().compare(part, Qt::CaseInsensitive) == 0)
                    parts.append(i);
        if (parts.isEmpty())
            continue;
        if (parts.size() != join.parts.size())
            throw ServerError(QStringLiteral("A change of \"%1\" gives %2 without the columns joined with it").arg(copy.name, join.stored));
        joined.append({&join, parts});
        stored.fields.append(dataset::Field(join.stored, dataset::FieldType::String));
    }
    const auto values = [&](const QList<core::Variant>& given) {
        QList<core::Variant> out;
        if (given.isEmpty())
            return out;
        if (given.size() != delta.fields.size())
            throw ServerError(QStringLiteral("The change's values do not match its fields"));
        for (const qsizetype i : kept)
            out.append(given[i]);
        for (const auto& [join, parts] : joined) {
            QString text;
            bool any = false;
            for (qsizetype k = 0; k < parts.size(); ++k) {
                const core::Variant& part = given[parts[k]];
                any = any || !part.isNull();
                const QString value = part.isNull() ? QString() : part.toString();
                const ColumnDef& column = copy.columns[copy.columnIndex(join->parts[k])];
                if (!cut && column.size > 0 && value.size() > column.size)
                    throw ServerError(QStringLiteral("The value of %1 in \"%2\" is longer than its %3 characters")
                                          .arg(column.name, copy.name)
                                          .arg(column.size));
                text += k + 1 < parts.size() ? value.leftJustified(column.size, u' ', true) : value;
            }
            out.append(any ? core::Variant(text) : core::Variant::null());
        }
        return out;
    };
    for (const dataset::DeltaChange& change : delta.changes) {
        dataset::DeltaChange mapped = change;
        mapped.oldValues = values(change.oldValues);
        mapped.newValues = values(change.newValues);
        stored.changes.append(mapped);
    }
    return stored;
}

// A fragment that only adds conditions gets a WHERE to hang them on.
QString fragmentClause(const QString& fragment)
{
    static const QRegularExpression condition(QStringLiteral("^(and|or)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString text = fragment.trimmed();
    if (condition.match(text).hasMatch())
        return QStringLiteral("WHERE 1=1 ") + text;
    return text;
}

// The pattern of an accepted fragment: "{list}" quoted texts joined by ", ", "{text}" one quoted
// text, "{int}" an integer, "{day}" a 'yyyymmdd', "{branch}" the session's branch quoted,
// "{each PART}" the part once or more, "{one PART|PART...}" one of the parts (an empty one too);
// the rest byte for byte. The repetitions are possessive, a text the
// whole quoted literal as SQL reads it: matching keeps no state per repetition, so a list of
// 60,000 codes matches as a short one does.
QString fragmentPattern(QStringView accepted, QHash<QString, QChar>* named = nullptr)
{
    static const QString text = QStringLiteral("'(?:[^']|'')*+'");
    static const QString list = text + QStringLiteral("(?:, ") + text + QStringLiteral(")*+");
    static const QLatin1StringView each("{each ");
    static const QLatin1StringView one("{one ");
    static const QRegularExpression namedMark(QStringLiteral("^\\{(text|day|part|cond) ([A-Za-z_][A-Za-z0-9_]*)(\\}| )"));
    // A free condition: literals closed and parentheses balanced outside them, with no statement
    // end, comment or quoted name, so that it stays one expression inside the answer's own
    // parentheses; as short as the text after it lets it be.
    static const QString atom = QStringLiteral("[^'();\"`\\[\\]/-]|-(?!-)|/(?!\\*)|") + text;
    static const QString condition = QStringLiteral("(?:") + atom + QStringLiteral("|(\\((?:") + atom + QStringLiteral("|(?-1))*+\\)))*?");
    QString pattern;
    qsizetype i = 0;
    while (i < accepted.size()) {
        // A shape's named literal, or its named part up to the brace that closes it.
        if (const QRegularExpressionMatch m = named && accepted[i] == u'{' ? namedMark.match(accepted.sliced(i)) : QRegularExpressionMatch();
            m.hasMatch()) {
            const QString name = m.captured(2);
            const bool part = m.captured(1) == u"part";
            qsizetype end = i + m.capturedLength();
            if (part) {
                for (int depth = 1; end < accepted.size(); ++end) {
                    depth += accepted[end] == u'{' ? 1 : accepted[end] == u'}' ? -1 : 0;
                    if (depth == 0)
                        break;
                }
            }
            const QString body = part                        ? fragmentPattern(accepted.sliced(i + m.capturedLength(), end - i - m.capturedLength()))
                                 : m.captured(1) == u"day"  ? QStringLiteral("'[0-9]{8}'")
                                 : m.captured(1) == u"cond" ? condition
                                                            : text;
            if (named->contains(name))
                pattern += QStringLiteral("\\k<%1>").arg(name);
            else
                pattern += QStringLiteral("(?<%1>%2)").arg(name, body);
            named->insert(name, m.captured(1)[0]);
            i = part ? end + 1 : end;
            continue;
        }
        const bool repeated = accepted.sliced(i).startsWith(each);
        if (repeated || accepted.sliced(i).startsWith(one)) {
            // The part ends at the brace that closes this one; a choice's parts are split at its own "|".
            const qsizetype start = i + (repeated ? each.size() : one.size());
            qsizetype end = start;
            QList<qsizetype> bars;
            for (int depth = 1; end < accepted.size(); ++end) {
                depth += accepted[end] == u'{' ? 1 : accepted[end] == u'}' ? -1 : 0;
                if (depth == 0)
                    break;
                if (depth == 1 && accepted[end] == u'|')
                    bars.append(end);
            }
            if (repeated) {
                pattern += QStringLiteral("(?:") + fragmentPattern(accepted.sliced(start, end - start)) + QStringLiteral(")++");
            } else {
                QStringList parts;
                qsizetype from = start;
                bars.append(end);
                for (const qsizetype bar : std::as_const(bars)) {
                    parts.append(fragmentPattern(accepted.sliced(from, bar - from)));
                    from = bar + 1;
                }
                pattern += QStringLiteral("(?:") + parts.join(u'|') + QStringLiteral(")");
            }
            i = end + 1;
            continue;
        }
        // "{branch}" is the session's own branch quoted, so a text naming another one is refused.
        if (accepted.sliced(i).startsWith(QLatin1StringView("{branch}"))) {
            pattern += QRegularExpression::escape(u'\'' + Access::value(u"branch").replace(u'\'', QStringLiteral("''")) + u'\'');
            i += 8;
            continue;
        }
        const std::pair<QLatin1StringView, QString> marks[] = {{QLatin1StringView("{list}"), list},
                                                               {QLatin1StringView("{text}"), text},
                                                               {QLatin1StringView("{int}"), QStringLiteral("-?[0-9]{1,18}+")},
                                                               {QLatin1StringView("{day}"), QStringLiteral("'[0-9]{8}'")}};
        bool marked = false;
        for (const auto& [mark, part] : marks)
            if (accepted.sliced(i).startsWith(mark)) {
                pattern += part;
                i += mark.size();
                marked = true;
                break;
            }
        if (!marked) {
            pattern += QRegularExpression::escape(accepted.sliced(i, 1));
            ++i;
        }
    }
    return pattern;
}

// The fragment is one the table declares.
bool acceptsFragment(const TableDef& def, const QString& fragment)
{
    for (const QString& accepted : def.fragments) {
        if (accepted == u"-" && fragment.isEmpty())
            return true;
        if (QRegularExpression(QRegularExpression::anchoredPattern(fragmentPattern(accepted))).match(fragment).hasMatch())
            return true;
    }
    return false;
}

bool isRowSource(const QString& fragment)
{
    static const QRegularExpression from(QStringLiteral("^from\\b"), QRegularExpression::CaseInsensitiveOption);
    return from.match(fragment.trimmed()).hasMatch();
}

dataset::Field fieldOf(const TableDef& def, int column)
{
    const ColumnDef& c = def.columns[column];
    return dataset::Field(c.name, c.type, c.size);
}

core::Variant converted(const TableDef& def, int column, const core::Variant& value)
{
    const core::Variant v = fieldOf(def, column).convert(value);
    return v.isUnassigned() ? core::Variant::null() : v;
}

void fillRow(dataset::MemTable& table, const QList<dataset::Field>& fields, const SqliteStatement& row)
{
    table.append();
    for (int i = 0; i < fields.size(); ++i)
        table.setValue(i, fields[i].convert(row.value(i)));
    table.post();
}

std::unique_ptr<dataset::MemTable> openTable(const QString& name, const QList<dataset::Field>& fields)
{
    auto table = std::make_unique<dataset::MemTable>();
    table->setObjectName(name);
    table->setLogicalName(name);
    table->setFields(fields);
    table->setLogChanges(false);
    table->open();
    return table;
}

bool isBlank(const core::Variant& value)
{
    return value.isEmpty() || (value.kind() == core::VariantKind::String && value.toString().isEmpty());
}

struct Condition {
    QStringList terms;
    QList<core::Variant> values;
};

// The detail row under its alias names the master row under its own: by the column holding the
// master's key columns joined, each but the last at its full size, or by columns of the key's names.
QString namesMaster(const TableDef& master, const QString& masterRow, const QString& detailRow, const QString& column)
{
    QStringList same;
    const QList<int> keys = master.keyColumns();
    int start = 1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const ColumnDef& key = master.columns[keys[i]];
        const QString mine = masterRow + u'.' + q(key.name);
        if (column.isEmpty())
            same.append(QStringLiteral("%1 = %2.%3").arg(mine, detailRow, q(key.name)));
        else if (keys.size() == 1)
            same.append(QStringLiteral("%1 = %2.%3").arg(mine, detailRow, q(column)));
        else if (i + 1 < keys.size())
            same.append(QStringLiteral("%1 = substr(%2.%3, %4, %5)").arg(mine, detailRow, q(column)).arg(start).arg(key.size));
        else
            same.append(QStringLiteral("%1 = substr(%2.%3, %4)").arg(mine, detailRow, q(column)).arg(start));
        start += key.size;
    }
    return same.join(QStringLiteral(" AND "));
}

// The rows of a detail table that name the master row of the key bound as ?1 ... (its key
// columns in order) and that no other master of the detail's condition holds.
QString detailRows(const TableDef& master, const TableRights::Detail& detail)
{
    const QString row = q(detail.table->name);
    QStringList terms;
    const QList<int> keys = master.keyColumns();
    if (keys.size() == 1 || detail.column.isEmpty()) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            terms.append(QStringLiteral("%1.%2 = ?%3")
                             .arg(row, q(detail.column.isEmpty() ? master.columns[keys[i]].name : detail.column))
                             .arg(i + 1));
    } else {
        QStringList key;
        for (qsizetype i = 0; i < keys.size(); ++i)
            key.append(QStringLiteral("m_.%1 = ?%2").arg(q(master.columns[keys[i]].name)).arg(i + 1));
        terms.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 AS m_ WHERE %2 AND %3)")
                         .arg(q(master.name), key.join(QStringLiteral(" AND ")), namesMaster(master, QStringLiteral("m_"), row, detail.column)));
    }
    for (const auto& [other, column] : detail.others)
        terms.append(QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 AS o_ WHERE %2)").arg(q(other->name), namesMaster(*other, QStringLiteral("o_"), row, column)));
    return terms.join(QStringLiteral(" AND "));
}

} // namespace

struct TableAccess::DeltaPlan {
    const TableDef& def;
    QList<int> columns; // the table's column of each of the delta's fields
    QList<dataset::Field> fields; // of each column of the table
    int guid = -1;
    int version = -1;
    int allowed = 0; // the TableRights::Right bits the session has on the table, granted ones too
    QString insertSql;
    std::optional<Database::WriteStatement> insert;
    QList<int> inserted; // the columns the insert names, in its order
    QList<core::Variant> row;
    bool client = false; // the client's own rows, which never set the server's columns

    // The column is one the sender may not set: hidden from the session, or the server's. Found
    // once a column: a plan serves one call of one session.
    bool keptFrom(const TableRights& rights, int column) const
    {
        if (kept.empty())
            kept.resize(size_t(def.columns.size()), -1);
        signed char& k = kept[size_t(column)];
        if (k < 0)
            k = rights.hides(def, def.columns[column].name) || (client && rights.keeps(def, def.columns[column].name)) ? 1 : 0;
        return k == 1;
    }
    mutable std::vector<signed char> kept; // of each column: -1 not yet found

    core::Variant converted(int column, const core::Variant& value) const
    {
        const core::Variant v = fields[column].convert(value);
        return v.isUnassigned() ? core::Variant::null() : v;
    }
};

TableAccess::TableAccess(Database& db) : m_db(db)
{
}

void TableAccess::checkFragment(const FetchRequest& request)
{
    if (request.fragment.size() > maxFragmentChars)
        throw ServerError(QStringLiteral("A query fragment of %1 characters is longer than the %2 a fetch takes")
                              .arg(request.fragment.size())
                              .arg(maxFragmentChars));
}

std::unique_ptr<dataset::MemTable> TableAccess::fetch(const FetchRequest& request)
{
    checkFragment(request);
    const TableDef& def = m_db.catalog().table(request.table);
    const std::unique_ptr<SqliteStatement> query = prepareFetch(def, request);
    const QList<dataset::Field> fields = def.fields();
    auto table = openTable(def.name, fields);
    while (query->step())
        fillRow(*table, fields, *query);
    table->first();
    return table;
}

std::unique_ptr<SqliteStatement> TableAccess::prepareFetch(const TableDef& def, const FetchRequest& request)
{
    for (const TableDef::Range& range : def.ranges)
        for (const auto& [name, value] : request.params) {
            if (name.compare(range.param, Qt::CaseInsensitive) != 0 || value.isEmpty())
                continue;
            bool number = false;
            const qint64 given = value.toString().trimmed().toLongLong(&number);
            if (!number || given < range.lowest || given > range.highest)
                throw ServerError(QStringLiteral("The parameter %1 of \"%2\" takes an integer from %3 to %4")
                                      .arg(range.param, def.name)
                                      .arg(range.lowest)
                                      .arg(range.highest));
        }
    // A true search flag drops the parameters on its columns (a shipment searched without its origin).
    QStringList dropped = def.ignored;
    for (const auto& [name, value] : request.params) {
        const QStringList drops = m_db.catalog().searchDrops(name);
        if (!drops.isEmpty() && value.toBool())
            dropped += drops;
    }
    // The columns the parameters compare, in their order, and their values.
    QList<int> compared;
    QList<core::Variant> values;
    for (const auto& [name, value] : request.params) {
        if (!dropped.isEmpty() && dropped.contains(name.toUpper()))
            continue;
        // The client names the row version of every table "RV_VERSION" in its parameters.
        const bool versionParam = name.compare(QLatin1StringView("RV_VERSION"), Qt::CaseInsensitive) == 0;
        const auto renamed = def.paramColumns.isEmpty() ? def.paramColumns.cend() : def.paramColumns.constFind(name.toUpper());
        const int column = def.columnIndex(versionParam                           ? def.versionColumn
                                           : renamed != def.paramColumns.cend() ? *renamed
                                                                                  : name);
        if (column < 0 || (def.columns[column].anyBlank && value.toString() == u" "))
            continue;
        compared.append(column);
        values.append(converted(def, column, value));
    }
    const int limit = def.cap > 0 && (request.limit < 0 || request.limit > def.cap) ? def.cap : int(request.limit);

    // The text of a request of this shape, built once for the session's user and kind on the schema
    // the reader last read; the fragment's checks depend on the table and the fragment alone.
    QString key = def.name + u'|' + Access::value(u"who") + u'|' + Access::value(u"user") + u'|' + Access::value(u"branch") + u'|'
        + QString::number(m_db.readSchema()) + u'|' + (request.changedAfter ? u'v' : u'-') + (request.limit < 0 ? u'-' : u'l')
        + (limit >= 0 ? u'l' : u'-');
    for (const int column : std::as_const(compared))
        key += u',' + QString::number(column);
    key += u'|' + request.fragment;
    std::shared_ptr<const FetchText> text;
    {
        std::lock_guard lock(m_textsMutex);
        if (const auto kept = m_texts.constFind(key); kept != m_texts.cend())
            text = *kept;
    }
    if (!text) {
        text = fetchText(def, request, compared, limit >= 0);
        if (text->keep && request.fragment.size() <= keptFragmentChars) {
            std::lock_guard lock(m_textsMutex);
            if (m_texts.size() >= keptTexts)
                m_texts.clear();
            m_texts.insert(key, text);
        }
    }

    if (text->rowSource) {
        values.clear();
    } else {
        if (request.changedAfter)
            values.append(*request.changedAfter);
        values += text->shapeValues;
        if (text->paged) {
            values.append(request.limit);
            values.append(0);
        }
        // The fragment's named parameters are numbered before the query's.
        for (const QStringList* params : {&text->fragmentParams, &text->queryParams})
            for (const QString& param : *params) {
                core::Variant value = core::Variant::null();
                for (const auto& [name, given] : request.params)
                    if (name.compare(param, Qt::CaseInsensitive) == 0)
                        value = given;
                values.append(value);
            }
    }
    if (limit >= 0)
        values.append(limit);

    std::unique_ptr<SqliteStatement> query = m_db.prepareSteppedRead(text->sql);
    if (query->parameterCount() != values.size())
        throw ServerError(QStringLiteral("A query fragment cannot hold parameters"));
    for (int i = 0; i < values.size(); ++i)
        query->bind(i + 1, values[i]);
    return query;
}

std::shared_ptr<const TableAccess::FetchText> TableAccess::fetchText(const TableDef& def, const FetchRequest& request, const QList<int>& compared,
                                                                     bool limited)
{
    auto text = std::make_shared<FetchText>();
    // A read-only copy reads its stored table, whose row version may go by another name.
    const QString storedVersion = q(m_db.catalog().table(def.storedName()).versionColumn);
    QString columns = def.selectColumns;
    if (!def.source.isEmpty() || def.streamFields.size() != def.columns.size()) {
        QStringList quoted;
        for (const ColumnDef& c : def.columns) {
            const bool version = c.name.compare(def.versionColumn, Qt::CaseInsensitive) == 0;
            quoted.append(version && !def.source.isEmpty() ? storedVersion + QStringLiteral(" AS ") + q(c.name) : q(c.name));
        }
        columns = quoted.join(u", ");
    }

    QStringList where;
    int bound = 0;
    for (const int column : compared) {
        ++bound;
        // A row-version parameter asks for the rows changed after it.
        const bool version = def.columns[column].name.compare(def.versionColumn, Qt::CaseInsensitive) == 0;
        const QString derivedSql = def.derived.isEmpty() ? QString() : def.derivedSql(def.columns[column].name);
        const QString quotedName = derivedSql.isEmpty() ? q(def.columns[column].name) : u'(' + derivedSql + u')';
        if (version)
            where.append(QStringLiteral("%1 > ?%2").arg(storedVersion).arg(bound));
        else if (def.columns[column].orEmpty)
            where.append(QStringLiteral("(%1 IS ?%2 OR %1 IS NULL OR %1 = '')").arg(quotedName).arg(bound));
        else
            where.append(QStringLiteral("%1 IS ?%2").arg(quotedName).arg(bound));
    }
    if (request.changedAfter)
        where.append(QStringLiteral("%1 > ?%2").arg(storedVersion).arg(++bound));
    QString base = QStringLiteral("SELECT * FROM ") + q(def.storedName());
    if (!def.derived.isEmpty()) {
        // The stored table's columns but those the copy derives, and the derived ones.
        QStringList picked;
        for (const ColumnDef& c : m_db.catalog().table(def.storedName()).columns)
            if (def.derivedSql(c.name).isEmpty())
                picked.append(QStringLiteral("r_.") + q(c.name));
        for (const auto& [name, sql] : def.derived)
            picked.append(QStringLiteral("(%1) AS %2").arg(sql, q(name)));
        base = QStringLiteral("SELECT %1 FROM %2").arg(picked.join(u", "), q(def.storedName()));
    }
    // A copy's own rights narrow the rows its stored table's give.
    const QString own = m_db.rights().copyCondition(def, m_db.catalog().table(def.storedName()));
    if (!own.isEmpty() || !def.derived.isEmpty())
        base += QStringLiteral(" AS r_");
    if (!own.isEmpty())
        where.prepend(own);
    if (!where.isEmpty())
        base += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (const std::optional<QString> answer = shapeAnswer(def, request.fragment, base, bound, text->shapeValues)) {
        text->sql = QStringLiteral("SELECT %1 FROM (%2\n)").arg(columns, *answer);
        if (limited)
            text->sql += QStringLiteral(" LIMIT ?%1").arg(++bound);
        return text;
    }
    // A table with a declared head takes no other fragment.
    if ((!def.fragments.isEmpty() || def.headed()) && !acceptsFragment(def, request.fragment))
        throw ServerError(QStringLiteral("The query of \"%1\" takes no such fragment").arg(def.name));
    if (holdsCommonTable(request.fragment))
        throw ServerError(QStringLiteral("A query fragment cannot hold a common table"));
    QString fragment = def.messages.isEmpty() ? sqliteFragment(request.fragment) : sqliteFragment(request.fragment, def.messages);
    if (!def.pages.isEmpty() && fragment.contains(u':')) {
        // A page's answer holds every row up to its end: the rows of pages 0 to n are one page.
        if (request.limit < 0)
            throw ServerError(QStringLiteral("The query of \"%1\" is fetched page by page").arg(def.name));
        text->paged = true;
        bound += 2;
        fragment = numberedParameters(fragment, def.pages, bound - 1);
    }
    if (!def.binds.isEmpty() && fragment.contains(u':')) {
        // The fetch's own parameters of the names the fragment holds; any other name still fails.
        const QStringList named = namedParameters(fragment);
        for (const QString& name : def.binds)
            if (named.contains(name, Qt::CaseInsensitive))
                text->fragmentParams.append(name);
        fragment = numberedParameters(fragment, text->fragmentParams, bound + 1);
        bound += int(text->fragmentParams.size());
    }
    const QString alias = def.alias.isEmpty() ? q(def.name) : def.alias;
    QString rows = QStringLiteral("SELECT * FROM (%1) AS %2 ").arg(base, alias);
    if (!def.query.isEmpty()) {
        // "{param NAME}" takes the value of the request's parameter NAME (null when absent).
        static const QRegularExpression param(QStringLiteral("\\{param ([A-Za-z_][A-Za-z0-9_]*)\\}"));
        rows = QString(def.query).replace(QStringLiteral("{rows}"), u'(' + base + u')');
        for (QRegularExpressionMatch m = param.match(rows); m.hasMatch(); m = param.match(rows)) {
            text->queryParams.append(m.captured(1));
            rows.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("?%1").arg(++bound));
        }
        rows += u' ' + fragment;
    }
    else if (!def.where.isEmpty())
        rows += QStringLiteral("WHERE (%1) %2").arg(def.where, fragment.trimmed());
    else
        rows += fragmentClause(fragment);
    // The client's fragment stays inside its own subquery: it can narrow or order the rows of
    // this table, not reach past the closing parenthesis.
    QString sql = QStringLiteral("SELECT %1 FROM (%2\n)").arg(columns, rows);
    // A query's own condition narrows the rows the query and the client's text gave.
    if (!def.query.isEmpty() && !def.where.isEmpty())
        sql += QStringLiteral(" WHERE (%1)").arg(def.where);
    if (isRowSource(fragment)) {
        // A fragment that begins with FROM is the query's own row source (the joins of a query
        // table); the table's columns it lacks come back null and its parameters do not apply.
        // Its columns are the schema's of the moment: such a text is not kept.
        const QString source = QStringLiteral("SELECT * ") + fragment.trimmed();
        QSet<QString> present;
        {
            const std::unique_ptr<SqliteStatement> probe = m_db.prepareRead(source);
            for (int i = 0; i < probe->columnCount(); ++i)
                present.insert(probe->columnName(i).toUpper());
        }
        QStringList picked;
        for (const ColumnDef& c : def.columns)
            picked.append(present.contains(c.name.toUpper()) ? q(c.name) : QStringLiteral("NULL AS ") + q(c.name));
        sql = QStringLiteral("SELECT %1 FROM (%2\n) AS %3").arg(picked.join(u", "), source, own.isEmpty() ? q(def.name) : QStringLiteral("r_"));
        // The copy's own rights hold over its rows from any source.
        if (!own.isEmpty())
            sql += QStringLiteral(" WHERE ") + own;
        text->rowSource = true;
        text->keep = false;
        bound = 0;
    }
    if (limited)
        sql += QStringLiteral(" LIMIT ?%1").arg(++bound);
    text->sql = sql;
    return text;
}

std::optional<QString> TableAccess::shapeAnswer(const TableDef& def, const QString& fragment, const QString& rows, int& bound,
                                                QList<core::Variant>& values)
{
    for (const TableDef::Shape& shape : def.shapes) {
        std::shared_ptr<const ShapeExpression> compiled;
        {
            std::lock_guard lock(m_textsMutex);
            compiled = m_shapes.value(&shape);
        }
        if (!compiled) {
            auto made = std::make_shared<ShapeExpression>();
            made->expression.setPattern(QRegularExpression::anchoredPattern(fragmentPattern(shape.pattern, &made->named)));
            made->expression.optimize();
            compiled = made;
            std::lock_guard lock(m_textsMutex);
            m_shapes.insert(&shape, compiled);
        }
        const QRegularExpressionMatch m = compiled->expression.match(fragment);
        if (!m.hasMatch())
            continue;
        static const QRegularExpression mark(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        QString sql;
        QList<core::Variant> own;
        int next = bound;
        qsizetype from = 0;
        for (QRegularExpressionMatchIterator it = mark.globalMatch(shape.answer); it.hasNext();) {
            const QRegularExpressionMatch name = it.next();
            sql += QStringView(shape.answer).sliced(from, name.capturedStart() - from);
            from = name.capturedEnd();
            if (name.captured(1) == u"rows") {
                sql += u'(' + rows + u')';
                continue;
            }
            const QChar kind = compiled->named.value(name.captured(1));
            const QString matched = m.captured(name.captured(1));
            if (kind == u'p' || kind == u'c') {
                if (kind == u'c' && holdsCommonTable(matched))
                    throw ServerError(QStringLiteral("A query fragment cannot hold a common table"));
                sql += def.messages.isEmpty() ? sqliteFragment(matched) : sqliteFragment(matched, def.messages);
                continue;
            }
            if (kind == u'd') {
                const QDate day = QDate::fromString(matched.mid(1, 8), u"yyyyMMdd");
                // Not a day: the client's text runs as written.
                if (!day.isValid())
                    return std::nullopt;
                own.append(qint64(QDate(1899, 12, 30).daysTo(day)));
            } else if (kind == u't') {
                own.append(matched.mid(1, matched.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
            } else {
                throw ServerError(QStringLiteral("The answer of a shape of \"%1\" names {%2}, which the shape does not").arg(def.name, name.captured(1)));
            }
            sql += QStringLiteral("?%1").arg(++next);
        }
        sql += QStringView(shape.answer).sliced(from);
        bound = next;
        values += own;
        return sql;
    }
    return std::nullopt;
}

std::unique_ptr<dataset::MemTable> TableAccess::fetchWhere(const QString& table, const QString& column, const core::Variant& value,
                                                           qint64 limit)
{
    FetchRequest request;
    request.table = table;
    request.params = {{column, value}};
    request.limit = limit;
    std::unique_ptr<dataset::MemTable> rows = fetch(request);
    rows->first();
    return rows;
}

QByteArray TableAccess::fetchStream(const QList<FetchRequest>& requests)
{
    QList<std::pair<const TableDef*, const FetchRequest*>> fetches;
    QSet<QString> names;
    for (const FetchRequest& request : requests)
        checkFragment(request);
    for (const FetchRequest& request : requests) {
        const TableDef& def = m_db.catalog().table(request.table);
        if (names.contains(def.name.toUpper()))
            continue;
        names.insert(def.name.toUpper());
        fetches.append({&def, &request});
    }
    // The tables of one fetch are read from one snapshot of the database, its read transaction
    // opened once.
    std::optional<Database::ReadSnapshot> snapshot;
    if (fetches.size() > 1)
        snapshot.emplace(m_db);
    // Each row goes from SQLite into the stream as the query steps.
    using Storage = SqliteStatement::Storage;
    dataset::TableStream::RowWriter stream(int(fetches.size()));
    std::vector<SqliteStatement::Cell> cells;
    for (const auto& [def, request] : std::as_const(fetches)) {
        const std::unique_ptr<SqliteStatement> query = prepareFetch(*def, *request);
        const QList<dataset::Field> fields = def->fields();
        stream.beginTable(request->streamName.isEmpty() ? def->name : request->streamName, fields);
        cells.resize(size_t(fields.size()));
        while (query->step()) {
            query->cells(cells);
            for (int i = 0; i < fields.size(); ++i) {
                const SqliteStatement::Cell& cell = cells[size_t(i)];
                const Storage storage = cell.storage;
                switch (storage == Storage::Null ? dataset::FieldType::Variant : fields[i].type()) {
                case dataset::FieldType::String:
                case dataset::FieldType::Memo:
                case dataset::FieldType::Guid:
                    if (storage == Storage::Text) {
                        stream.appendText(cell.bytes);
                        continue;
                    }
                    break;
                case dataset::FieldType::Integer:
                case dataset::FieldType::AutoInc:
                case dataset::FieldType::LargeInt:
                    if (storage == Storage::Integer) {
                        stream.appendInteger(cell.integer);
                        continue;
                    }
                    break;
                case dataset::FieldType::Boolean:
                    if (storage == Storage::Integer) {
                        stream.appendBoolean(cell.integer != 0);
                        continue;
                    }
                    break;
                case dataset::FieldType::Float:
                case dataset::FieldType::DateTime:
                    if (storage == Storage::Real || storage == Storage::Integer) {
                        stream.appendReal(cell.real);
                        continue;
                    }
                    break;
                case dataset::FieldType::Blob:
                    if (storage == Storage::Blob) {
                        stream.appendBytes(cell.bytes);
                        continue;
                    }
                    break;
                case dataset::FieldType::Variant:
                    if (storage == Storage::Null) {
                        stream.appendNull();
                        continue;
                    }
                    break;
                }
                // Another storage than the field's: converted as a memory table would.
                stream.appendValue(query->value(i));
            }
            stream.endRow();
        }
        stream.endTable();
    }
    return stream.finish();
}

std::unique_ptr<dataset::MemTable> TableAccess::deletedAfter(const QString& tableName, qint64 version)
{
    const TableDef& def = m_db.catalog().table(tableName);
    const QList<dataset::Field> fields = {
        dataset::Field(QString(TableCatalog::guidColumn), dataset::FieldType::Guid, 38),
        dataset::Field(def.versionColumn, dataset::FieldType::LargeInt),
    };
    auto table = openTable(QStringLiteral("SIS_SINC_BORRADOS_") + def.name, fields);
    SqliteStatement query(m_db.writer(),
                          QStringLiteral("SELECT guid, version FROM srv_borrados WHERE tabla = ?1 AND version > ?2 ORDER BY version"));
    query.bind(1, def.storedName());
    query.bind(2, version);
    while (query.step())
        fillRow(*table, fields, query);
    table->first();
    return table;
}

QList<dataset::ChangeResult> TableAccess::apply(const dataset::Delta& given, Refusal refusal, const WriteGate::Grants& grants, Sender sender)
{
    const TableDef& named = m_db.catalog().table(given.tableName);
    if (!named.source.isEmpty() && !named.writesThrough)
        throw ServerError(QStringLiteral("Table \"%1\" is a read-only copy of \"%2\"").arg(named.name, named.source));
    // A copy that derives columns writes its stored table's.
    const std::optional<dataset::Delta> stored =
        named.derived.isEmpty() ? std::nullopt : std::optional<dataset::Delta>(storedDelta(named, given, Access::who() == Access::Who::Server));
    const dataset::Delta& delta = stored ? *stored : given;
    // A copy that writes through changes its stored table's rows, under that table's rights.
    const TableDef& def = named.source.isEmpty() ? named : m_db.catalog().table(named.source);
    DeltaPlan plan{def, {}, def.fields(), def.columnIndex(TableCatalog::guidColumn), def.columnIndex(def.versionColumn), 0, {}, {}, {}, {}, false, {}};
    plan.columns.reserve(delta.fields.size());
    for (const dataset::Field& field : delta.fields) {
        const int column = def.columnIndex(field.name());
        if (column < 0)
            throw ServerError(QStringLiteral("Field \"%1\" does not belong to table \"%2\"").arg(field.name().left(128), def.name));
        plan.columns.append(column);
    }
    plan.client = sender == Sender::Client;
    const int granted = grants.value(def.name.toUpper());
    for (const TableRights::Right right : {TableRights::Insert, TableRights::Update, TableRights::Delete})
        if (m_db.rights().allows(def, right) || (granted & right))
            plan.allowed |= right;
    // A change the rights refuse takes the whole delta back; a single change's own savepoint does.
    std::optional<Database::Savepoint> whole;
    if (delta.changes.size() > 1 && refusal == Refusal::TakesTheDelta)
        whole.emplace(m_db);
    // Changes that fail alone take one row version, taken before any of them so that a failed
    // change does not give it back.
    const qint64 sharedVersion = refusal == Refusal::EachAlone && delta.changes.size() > 1 ? m_db.nextVersion() : 0;
    QList<dataset::ChangeResult> results;
    results.reserve(delta.changes.size());
    if (sharedVersion > 0) {
        // Changes that fail alone go in batches under one savepoint and one gate check; a batch
        // with a failed change is rolled back and replayed one change per savepoint.
        for (qsizetype first = 0; first < delta.changes.size(); first += eachAloneBatch) {
            const qsizetype end = std::min(delta.changes.size(), first + eachAloneBatch);
            if (applyBatch(plan, delta, first, end, sharedVersion, grants, results))
                continue;
            for (qsizetype i = first; i < end; ++i) {
                bool refused = false;
                results.append(applyChange(plan, delta.changes[i], sharedVersion, refused, grants));
            }
        }
        return results;
    }
    for (const dataset::DeltaChange& change : delta.changes) {
        bool refused = false;
        results.append(applyChange(plan, change, sharedVersion, refused, grants));
        if (!refused || refusal == Refusal::EachAlone)
            continue;
        const QString message = QStringLiteral("Not applied: change %1 of the delta was refused").arg(change.id);
        for (dataset::ChangeResult& other : results) {
            if (other.changeId == change.id)
                continue;
            other.status = dataset::ChangeStatus::Failed;
            other.message = message;
            other.serverValues.clear();
        }
        for (qsizetype i = results.size(); i < delta.changes.size(); ++i)
            results.append({delta.changes[i].id, dataset::ChangeStatus::Failed, message, {}});
        return results;
    }
    if (whole)
        whole->commit();
    return results;
}

bool TableAccess::applyBatch(DeltaPlan& plan, const dataset::Delta& delta, qsizetype first, qsizetype end, qint64 sharedVersion,
                             const WriteGate::Grants& grants, QList<dataset::ChangeResult>& results)
{
    const qsizetype kept = results.size();
    Database::Savepoint batch(m_db);
    const qsizetype mark = m_db.gate().mark();
    for (qsizetype i = first; i < end; ++i) {
        bool refused = false;
        results.append(applyChange(plan, delta.changes[i], sharedVersion, refused, grants, false));
        if (results.last().status != dataset::ChangeStatus::Resolved) {
            results.resize(kept);
            return false;
        }
    }
    try {
        m_db.gate().check(mark, grants);
    } catch (const core::Exception&) {
        results.resize(kept);
        return false;
    }
    batch.commit();
    return true;
}

void TableAccess::insertRow(DeltaPlan& plan, const dataset::DeltaChange& change, qint64 sharedVersion, dataset::ChangeResult& result)
{
    const TableDef& def = plan.def;
    const QList<int>& columns = plan.columns;
    const int guid = plan.guid;
    const int version = plan.version;
    // The row's values, in a buffer every insertion of the delta reuses.
    QList<core::Variant>& values = plan.row;
    values.fill(core::Variant::null(), def.columns.size());
    for (int k = 0; k < columns.size(); ++k) {
        const int c = columns[k];
        // A column the session is kept from takes what it would read, a server's column its default.
        const bool hidden = plan.keptFrom(m_db.rights(), c);
        values[c] = plan.converted(c, !hidden                                                  ? change.newValues[k]
                                      : TableRights::hiddenValue(def.columns[c].type) == u"0" ? core::Variant(0)
                                                                                               : core::Variant::null());
    }
    // The server's own values of a session's new row.
    if (Access::who() != Access::Who::Server)
        for (const auto& [column, stamp] : def.stamps) {
            const int c = def.columnIndex(column);
            values[c] = plan.converted(c, stamp == u"now" ? core::Variant(core::DateTime::now())
                                                          : core::Variant(Access::value(u"user")));
        }
    if (isBlank(values[guid])) {
        values[guid] = newGuid();
        result.serverValues.append({def.columns[guid].name, values[guid]});
    }
    for (int c = 0; c < def.columns.size(); ++c) {
        if (def.columns[c].type != dataset::FieldType::AutoInc || (!isBlank(values[c]) && values[c].toInt64() > 0))
            continue;
        const Database::WriteStatement next =
            m_db.prepareWrite(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(q(def.columns[c].name), q(def.name)));
        next.statement->step();
        values[c] = plan.converted(c, next.statement->value(0));
        result.serverValues.append({def.columns[c].name, values[c]});
    }
    values[version] = sharedVersion > 0 ? sharedVersion : m_db.nextVersion();
    result.serverValues.append({def.versionColumn, values[version]});
    // Every row of a delta the same text, compiled once: the columns the delta or the server
    // gives a value; the others are null, as the table declares no defaults.
    if (plan.insertSql.isEmpty()) {
        QStringList names;
        QStringList marks;
        for (int c = 0; c < def.columns.size(); ++c)
            if (c == guid || c == version || def.columns[c].type == dataset::FieldType::AutoInc || columns.contains(c)
                || std::any_of(def.stamps.cbegin(), def.stamps.cend(),
                               [&](const auto& stamp) { return def.columnIndex(stamp.first) == c; })) {
                plan.inserted.append(c);
                names.append(q(def.columns[c].name));
                marks.append(QStringLiteral("?%1").arg(plan.inserted.size()));
            }
        plan.insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(q(def.name), names.join(u", "), marks.join(u", "));
    }
    // Kept for the changes of one write turn: a delta whose changes fail alone takes several.
    if (!plan.insert || plan.insert->statement->ended())
        plan.insert.emplace(m_db.prepareWrite(plan.insertSql));
    SqliteStatement& insert = *plan.insert->statement;
    insert.reset();
    for (int i = 0; i < plan.inserted.size(); ++i)
        insert.bind(i + 1, values[plan.inserted[i]]);
    insert.step();
}

dataset::ChangeResult TableAccess::applyChange(DeltaPlan& plan, const dataset::DeltaChange& change, qint64 sharedVersion, bool& refused,
                                               const WriteGate::Grants& grants, bool alone)
{
    dataset::ChangeResult result;
    result.changeId = change.id;
    const TableDef& def = plan.def;
    const QList<int>& columns = plan.columns;
    const int guid = plan.guid;
    const int version = plan.version;

    // The row a change names: its key columns (U_GUID when the table has no key), old values.
    const auto keyCondition = [&](Condition& condition) {
        QList<int> keys = def.keyColumns();
        if (keys.isEmpty())
            keys = {guid};
        for (const int key : keys) {
            const int k = columns.indexOf(key);
            if (k < 0 && def.sessionKeys.contains(def.columns[key].name.toUpper()) && Access::session()) {
                condition.values.append(core::Variant(Access::session()->codAgencia));
                condition.terms.append(QStringLiteral("%1 IS ?%2").arg(q(def.columns[key].name)).arg(condition.values.size()));
                continue;
            }
            if (k < 0)
                throw ServerError(QStringLiteral("The change lacks the key field \"%1\"").arg(def.columns[key].name));
            condition.values.append(plan.converted(key, change.oldValues.value(k)));
            condition.terms.append(QStringLiteral("%1 IS ?%2").arg(q(def.columns[key].name)).arg(condition.values.size()));
        }
    };
    const auto bindAll = [](SqliteStatement& statement, const QList<core::Variant>& values) {
        for (int i = 0; i < values.size(); ++i)
            statement.bind(i + 1, values[i]);
    };
    const auto refuse = [&](const QString& message) {
        refused = true;
        return ServerError(message);
    };
    // A client's text longer than its column is refused, not cut (the server's seeds are cut).
    const auto fitsColumns = [&](const QList<core::Variant>& values) {
        if (Access::who() == Access::Who::Server)
            return;
        for (int k = 0; k < columns.size() && k < values.size(); ++k) {
            const ColumnDef& c = def.columns[columns[k]];
            const QString* text = values[k].valueIf<QString>();
            if ((c.type == dataset::FieldType::String || c.type == dataset::FieldType::Memo) && c.size > 0 && text && text->size() > c.size)
                throw ServerError(QStringLiteral("The value of %1 in \"%2\" is longer than its %3 characters").arg(c.name, def.name).arg(c.size));
        }
    };
    const auto needs = [&](TableRights::Right right, const char* what) {
        if (!(plan.allowed & right))
            throw refuse(QStringLiteral("No right to %1 \"%2\"").arg(QLatin1StringView(what), def.name));
    };

    try {
        const bool needsOld = change.type != dataset::ChangeType::Insert;
        const bool needsNew = change.type != dataset::ChangeType::Delete;
        if ((needsOld && change.oldValues.size() != columns.size()) || (needsNew && change.newValues.size() != columns.size()))
            throw ServerError(QStringLiteral("The change's values do not match its fields"));

        // Within a batch, the batch's savepoint and gate check serve.
        std::optional<Database::Savepoint> savepoint;
        if (alone)
            savepoint.emplace(m_db);
        // The rows the change touches go through the write gate: the row it names and the row it
        // leaves must be ones the session may see.
        const qsizetype mark = m_db.gate().mark();
        switch (change.type) {
        case dataset::ChangeType::Insert: {
            needs(TableRights::Insert, "insert into");
            fitsColumns(change.newValues);
            insertRow(plan, change, sharedVersion, result);
            break;
        }
        case dataset::ChangeType::Update: {
            needs(TableRights::Update, "update");
            fitsColumns(change.newValues);
            QStringList sets;
            QList<core::Variant> values;
            for (int k = 0; k < columns.size(); ++k) {
                const int c = columns[k];
                // A password the client never read stays unless it sends a new one.
                const bool keptPassword = TableRights::isPasswordColumn(def.columns[c].name) && isBlank(change.newValues[k]);
                // So does a column the session is kept from, and a server's column.
                if (c == version || (c == guid && isBlank(change.newValues[k])) || keptPassword || plan.keptFrom(m_db.rights(), c))
                    continue;
                values.append(plan.converted(c, change.newValues[k]));
                sets.append(QStringLiteral("%1 = ?%2").arg(q(def.columns[c].name)).arg(values.size()));
            }
            const qint64 newVersion = sharedVersion > 0 ? sharedVersion : m_db.nextVersion();
            values.append(newVersion);
            sets.append(QStringLiteral("%1 = ?%2").arg(q(def.versionColumn)).arg(values.size()));
            Condition key{{}, values};
            keyCondition(key);
            const Database::WriteStatement update = m_db.prepareWrite(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(q(def.name), sets.join(u", "), key.terms.join(QStringLiteral(" AND "))));
            bindAll(*update.statement, key.values);
            update.statement->step();
            if (m_db.writer().changes() == 0)
                throw ServerError(QStringLiteral("The row to update was not found in \"%1\"").arg(def.name));
            result.serverValues.append({def.versionColumn, newVersion});
            break;
        }
        case dataset::ChangeType::Delete: {
            needs(TableRights::Delete, "delete from");
            Condition key;
            keyCondition(key);
            core::Variant rowGuid;
            {
                const Database::WriteStatement find = m_db.prepareWrite(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(q(def.columns[guid].name), q(def.name), key.terms.join(QStringLiteral(" AND "))));
                bindAll(*find.statement, key.values);
                if (!find.statement->step())
                    throw ServerError(QStringLiteral("The row to delete was not found in \"%1\"").arg(def.name));
                rowGuid = find.statement->value(0);
            }
            const qint64 deletedVersion = sharedVersion > 0 ? sharedVersion : m_db.nextVersion();
            const auto removeRow = [&] {
                const Database::WriteStatement remove =
                    m_db.prepareWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(def.name), key.terms.join(QStringLiteral(" AND "))));
                bindAll(*remove.statement, key.values);
                remove.statement->step();
            };
            const QList<TableRights::Detail> details = def.cascades ? m_db.rights().details(def) : QList<TableRights::Detail>();
            if (!details.isEmpty()) {
                // The gate judges the row's deletion while its details stand (a pickup none of whose
                // states is the read one), then theirs while the row stands (they follow it).
                {
                    Database::Savepoint probe(m_db);
                    const qsizetype probed = m_db.gate().mark();
                    removeRow();
                    m_db.gate().check(probed, grants);
                }
                // Each detail row is noted deleted, as the row is, for a later refresh.
                for (const TableRights::Detail& detail : details) {
                    const QString rows = detailRows(def, detail);
                    const Database::WriteStatement tombstones = m_db.prepareWrite(
                        QStringLiteral("INSERT INTO srv_borrados (tabla, guid, version) SELECT '%1', %2.%3, ?%4 FROM %2 WHERE %5")
                            .arg(detail.table->name, q(detail.table->name), q(TableCatalog::guidColumn))
                            .arg(key.values.size() + 1)
                            .arg(rows));
                    bindAll(*tombstones.statement, key.values);
                    tombstones.statement->bind(int(key.values.size()) + 1, deletedVersion);
                    tombstones.statement->step();
                    const Database::WriteStatement remove =
                        m_db.prepareWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(detail.table->name), rows));
                    bindAll(*remove.statement, key.values);
                    remove.statement->step();
                }
                m_db.gate().check(mark, grants);
            }
            removeRow();
            const Database::WriteStatement tombstone =
                m_db.prepareWrite(QStringLiteral("INSERT INTO srv_borrados (tabla, guid, version) VALUES (?1, ?2, ?3)"));
            tombstone.statement->bind(1, def.name);
            tombstone.statement->bind(2, rowGuid);
            tombstone.statement->bind(3, deletedVersion);
            tombstone.statement->step();
            break;
        }
        }
        if (alone) {
            m_db.gate().check(mark, grants);
            savepoint->commit();
        }
        result.status = dataset::ChangeStatus::Resolved;
    } catch (const WriteRefused& e) {
        // A right the session lacks takes the delta back; a value out of its column fails alone.
        refused = e.kind() == WriteRefused::Kind::Right;
        result.status = dataset::ChangeStatus::Failed;
        result.message = e.message();
        result.serverValues.clear();
    } catch (const core::Exception& e) {
        // A refused row is part of the answer, not a failure of the call.
        result.status = dataset::ChangeStatus::Failed;
        result.message = e.message();
        result.serverValues.clear();
    }
    return result;
}

} // namespace server
