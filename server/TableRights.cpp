/*
 * Turns a tab-separated text of rights into rules per table and kind of user, and turns those
 * rules into SQL conditions and answers for the current session. parse() reads one text, merge()
 * lays one set over another, and check() then tests the result against the catalog. check() has to
 * come last, because it alone fills m_masters and m_details, and rowCondition() needs m_masters to
 * resolve a master. The queries ask Access who is calling, so the same object answers differently
 * from one session to the next. Table names are keyed in upper case throughout.
 */
#include "server/TableRights.h"

#include "platform/core/Exception.h"
#include "server/DataLines.h"
#include "server/Access.h"
#include "server/TableCatalog.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace server {

namespace {

// The user type's index into the rules, -1 for none.
int kindIndex(const QString& who)
{
    // The order must match the user type codes less one, as typeIndex() gives them: "admin" is
    // index 2 here and code "3" there. Another order would hand one kind's rules to another.
    static const QStringList kinds = {QStringLiteral("branch"), QStringLiteral("region"), QStringLiteral("admin"),
                                      QStringLiteral("customer"), QStringLiteral("department")};
    return int(kinds.indexOf(who));
}

// Turns the user type of a session into an index into the rules: "3" gives 2. Empty or other text
// and numbers outside 1 to 5 give -1, which rightsOf() answers with no rights.
int typeIndex(const QString& userType)
{
    bool ok = false;
    const int code = userType.toInt(&ok);
    return ok && code >= 1 && code <= 5 ? code - 1 : -1;
}

// Lists the words that compared() in rowCondition() can turn into SQL; a new word needs a branch
// there or a session value of the same name. The name after var: is held to letters, digits and
// "_" because it is written between quotes in the statement.
bool isSessionValue(const QString& value)
{
    static const QRegularExpression variable(QStringLiteral("^var:[A-Za-z0-9_]+$"));
    return value == u"user" || value == u"branch" || value == u"region" || value == u"centre" || value == u"customer"
        || value == u"department" || value == u"none" || variable.match(value).hasMatch();
}

} // namespace

bool TableRights::isPasswordColumn(const QString& column)
{
    return column.startsWith(QLatin1StringView("V_PASS"), Qt::CaseInsensitive);
}

// Each line is told apart by its number of cells and its key word: lookup, hides, fixed or keeps,
// columns, and otherwise a rule for one or more kinds. The order of these tests matters, since a
// line of four cells could also be a rule. Lines are applied from top to bottom; hides, fixed,
// keeps and columns lines add up, while a rule replaces the earlier one of its kind. The first
// malformed line throws, so no half-read set is returned.
TableRights TableRights::parse(const QString& text, const QString& sourceName)
{
    static const QRegularExpression literal(QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?|'([^']|'')*')$"));
    TableRights rights;
    for (const DataLine& entry : dataLines(text, sourceName)) {
        const QString& line = entry.text;
        const auto bad = [&entry](const QString& why) { return entry.bad(why); };
        const QStringList cells = line.split(u'\t');
        const QString table = cells[0].toUpper();
        if (!TableCatalog::isIdentifier(table))
            throw bad(QStringLiteral("bad table name"));
        if (cells.size() == 2 && cells[1] == u"lookup") {
            // Every kind reads every row; the administrators write.
            Rules& rules = rights.m_tables[table];
            // Replaces what earlier lines gave all the kinds; a rule line further down can still
            // replace single ones.
            for (Rule& rule : rules)
                rule = Rule{Read, {}, {}, {}, {}};
            rules[kindIndex(QStringLiteral("admin"))].rights = Read | Insert | Update | Delete;
            continue;
        }
        if (cells.size() == 4 && cells[1] == u"hides") {
            static const QRegularExpression flag(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
            if (!flag.match(cells[3]).hasMatch())
                throw bad(QStringLiteral("\"%1\" is no session flag").arg(cells[3]));
            for (const QString& column : cells[2].split(u',')) {
                if (!TableCatalog::isIdentifier(column))
                    throw bad(QStringLiteral("bad column name \"%1\"").arg(column));
                // The column is stored in upper case, as hiddenUnless() looks it up. The flag
                // keeps its case, since hides() passes it to Access::value() as written. A column
                // hidden twice keeps the later flag.
                rights.m_hidden[table].insert(column.toUpper(), cells[3]);
            }
            continue;
        }
        // The kinds of a cell, as indexes.
        const auto kindsOf = [&bad](const QString& cell) {
            QList<int> kinds;
            for (const QString& who : cell.split(u',')) {
                const int kind = kindIndex(who);
                if (kind < 0)
                    throw bad(QStringLiteral("unknown kind of session \"%1\"").arg(who));
                kinds.append(kind);
            }
            return kinds;
        };
        const auto columnsOf = [&bad](const QString& cell) {
            QSet<QString> columns;
            for (const QString& column : cell.split(u',')) {
                if (!TableCatalog::isIdentifier(column))
                    throw bad(QStringLiteral("bad column name \"%1\"").arg(column));
                columns.insert(column.toUpper());
            }
            return columns;
        };
        if (cells.size() == 4 && (cells[1] == u"fixed" || cells[1] == u"keeps")) {
            auto& byKind = (cells[1] == u"fixed" ? rights.m_fixed : rights.m_kept)[table];
            // Lines for the same table and kind add up: one fixing column A and another fixing
            // column B leave both fixed.
            for (const int kind : kindsOf(cells[3]))
                byKind[size_t(kind)].unite(columnsOf(cells[2]));
            continue;
        }
        // An ordinary rule may have five cells too; the word "columns" where the rights would
        // stand tells the two apart.
        const bool partial = cells.size() == 5 && cells[2] == u"columns";
        if (!partial && (cells.size() < 4 || cells.size() > 7))
            throw bad(QStringLiteral("expected: TABLE WHO RIGHTS ROWS [WRITTEN ROWS [DELETED ROWS [INSERTED ROWS]]], or TABLE lookup"));
        Rule rule;
        if (!partial && cells[2] != u"-") {
            for (const QChar c : cells[2]) {
                // A repeated letter is refused like an unknown one: "ru" gives Read | Update, "rr"
                // throws.
                const int right = c == u'r' ? Read : c == u'i' ? Insert : c == u'u' ? Update : c == u'd' ? Delete : 0;
                if (!right || (rule.rights & right))
                    throw bad(QStringLiteral("rights are letters of r, i, u, d, or -"));
                rule.rights |= right;
            }
        }
        // Reads one cell of rows. Conditions parted by blanks must all hold, and terms parted by
        // "|" are alternatives: "A=1|B=2 C=3" becomes the groups [A=1, B=2] and [C=3], which
        // rowCondition() writes as (A = 1 OR B = 2) AND (C = 3).
        const auto rows = [&](const QString& cell) {
            Rows out;
            // Leaves all true and the conditions empty, which rowCondition() writes as 1.
            if (cell == u"*")
                return out;
            out.all = false;
            // Conditions are joined by blanks outside the texts in quotes ("V_COD_CLI=' '").
            QStringList conditions{QString()};
            bool quoted = false;
            for (const QChar c : cell) {
                // A doubled quote inside a text flips this twice in a row and so leaves it as it
                // was.
                if (c == u'\'')
                    quoted = !quoted;
                if (c == u' ' && !quoted) {
                    // A new condition starts only after a filled one, so several blanks in a row
                    // make no empty condition. One trailing blank still leaves an empty entry,
                    // which is removed after the loop.
                    if (!conditions.last().isEmpty())
                        conditions.append(QString());
                } else {
                    conditions.last() += c;
                }
            }
            if (conditions.last().isEmpty())
                conditions.removeLast();
            for (const QString& condition : std::as_const(conditions)) {
                QList<Term> group;
                for (const QString& term : condition.split(u'|')) {
                    if (term.startsWith(u'!')) {
                        // !DETAIL=COLUMN:DCOL=VALUE
                        static const QRegularExpression absent(QStringLiteral("^!([A-Za-z0-9_]+)=([A-Za-z0-9_]+):([A-Za-z0-9_]+)=(.+)$"));
                        const QRegularExpressionMatch m = absent.match(term);
                        const QString value = m.captured(4);
                        const bool isLiteral = literal.match(value).hasMatch();
                        if (!m.hasMatch() || (!isLiteral && !isSessionValue(value)))
                            throw bad(QStringLiteral("\"%1\" is no !DETAIL=COLUMN:COLUMN=VALUE").arg(term));
                        // Here column is the detail's column that holds this row's key, and value
                        // is the detail table: "!LIN=DOC:EST='A'" gives column DOC, value LIN,
                        // detailColumn EST and detailValue 'A' with its quotes.
                        Term t{m.captured(2).toUpper(), m.captured(1).toUpper()};
                        t.absent = true;
                        t.detailColumn = m.captured(3).toUpper();
                        t.detailValue = value;
                        t.detailLiteral = isLiteral;
                        group.append(t);
                        continue;
                    }
                    if (term.startsWith(u"menu:")) {
                        static const QRegularExpression menu(QStringLiteral("^menu:([A-Za-z0-9_]+)=('([^']|'')*')$"));
                        const QRegularExpressionMatch m = menu.match(term);
                        if (!m.hasMatch())
                            throw bad(QStringLiteral("\"%1\" is no menu:NAME='RIGHT'").arg(term));
                        // The right keeps its quotes and counts as a literal, so rowCondition()
                        // can compare the session's menu value with it as it stands.
                        Term t{m.captured(1), m.captured(2), true};
                        t.menu = true;
                        group.append(t);
                        continue;
                    }
                    if (term.startsWith(u'@')) {
                        // @@MASTER: a master row the session may write; ":MCOL=VALUE" a condition on it.
                        const bool writtenMaster = term.startsWith(u"@@");
                        const qsizetype colon = term.indexOf(u':');
                        const QString onMaster = colon < 0 ? QString() : term.mid(colon + 1);
                        // Takes the part between the "@" signs and the colon, or up to the end
                        // without a colon. For "@@CAB=COD:EST='A'" the colon is at 9, so mid(2, 7)
                        // gives "CAB=COD", split into CAB and COD, and onMaster is "EST='A'".
                        QStringList parts = term.mid(writtenMaster ? 2 : 1, colon < 0 ? -1 : colon - (writtenMaster ? 2 : 1)).split(u'=');
                        const qsizetype eq = onMaster.indexOf(u'=');
                        const QString masterValue = onMaster.mid(eq + 1);
                        // "@MASTER=C1,C2": the master's key columns, each in a column of the row.
                        QStringList keyColumns;
                        if (parts.size() == 2 && parts[1].contains(u',')) {
                            keyColumns = parts[1].toUpper().split(u',');
                            if (std::any_of(keyColumns.cbegin(), keyColumns.cend(), [](const QString& c) { return !TableCatalog::isIdentifier(c); }))
                                throw bad(QStringLiteral("\"%1\" is no @MASTER=COLUMN,COLUMN").arg(term));
                            // With the list taken off, only the master's name is left in parts.
                            // The term's column then stays empty, and keyColumns alone tells how
                            // the master is found.
                            parts.removeLast();
                        }
                        // A part after the colon must be a column, "=" and a literal or session
                        // value; eq <= 0 refuses both a missing "=" and a missing column name.
                        if (parts.size() > 2 || !TableCatalog::isIdentifier(parts[0]) || (parts.size() == 2 && !TableCatalog::isIdentifier(parts[1]))
                            || (colon >= 0 && (eq <= 0 || !TableCatalog::isIdentifier(onMaster.left(eq))
                                               || (!literal.match(masterValue).hasMatch() && !isSessionValue(masterValue)))))
                            throw bad(QStringLiteral("\"%1\" is no @MASTER, @MASTER=COLUMN or either :COLUMN=VALUE").arg(term));
                        // The master's name goes into value and the row's column into column. For
                        // a plain "@MASTER" column is empty, and the master's key is then matched
                        // by columns of the same names.
                        Term t{parts.value(1).toUpper(), parts[0].toUpper(), false, true};
                        t.writtenMaster = writtenMaster;
                        t.keyColumns = keyColumns;
                        if (colon >= 0) {
                            t.detailColumn = onMaster.left(eq).toUpper();
                            t.detailValue = masterValue;
                            t.detailLiteral = literal.match(masterValue).hasMatch();
                        }
                        group.append(t);
                        continue;
                    }
                    if (const qsizetype at = term.indexOf(QStringLiteral("!in(")); at > 0) {
                        // COLUMN!in('A','B'...): texts of letters, digits and "_", compared upper case.
                        static const QRegularExpression list(QStringLiteral("^\\('[A-Za-z0-9_]+'(,'[A-Za-z0-9_]+')*\\)$"));
                        const QString column = term.left(at);
                        // Starts at the bracket, so "COL!in('a','b')" ends up as ('A','B'), ready
                        // to stand behind NOT IN. The upper case is needed because rowCondition()
                        // puts upper() around the column.
                        const QString value = term.mid(at + 3);
                        if (!TableCatalog::isIdentifier(column) || !list.match(value).hasMatch())
                            throw bad(QStringLiteral("\"%1\" is no COLUMN!in('TEXT',...)").arg(term));
                        Term t{column, value.toUpper(), true};
                        t.notIn = true;
                        group.append(t);
                        continue;
                    }
                    // Only the first "=" parts the term, so a value may hold more of them. A
                    // missing "=" gives -1 and a missing column 0, and both are refused.
                    const qsizetype eq = term.indexOf(u'=');
                    const QString column = term.left(eq);
                    const QString value = term.mid(eq + 1);
                    if (eq <= 0 || !TableCatalog::isIdentifier(column))
                        throw bad(QStringLiteral("\"%1\" is no COLUMN=VALUE").arg(term));
                    const bool isLiteral = literal.match(value).hasMatch();
                    if (!isLiteral && !isSessionValue(value))
                        throw bad(QStringLiteral("unknown value \"%1\"").arg(value));
                    group.append({column, value, isLiteral});
                }
                out.conditions.append(group);
            }
            // Reached by an empty or blank cell, which thus fails the load instead of counting as
            // "*".
            if (out.conditions.isEmpty())
                throw bad(QStringLiteral("no condition on the rows"));
            return out;
        };
        if (partial) {
            // A partial line gives no rights by itself in m_tables; it is kept apart, and several
            // lines for one kind stay separate, each with its own rows and columns.
            const Partial p{rows(cells[3]), columnsOf(cells[4])};
            for (const int kind : kindsOf(cells[1]))
                rights.m_partial[table][size_t(kind)].append(p);
            continue;
        }
        rule.read = rows(cells[3]);
        // A missing cell or "-" leaves the optional unset, and rowCondition() then falls back to a
        // more general cell, in the end to the rows read. The seventh cell takes no "-"; leaving
        // it off has the same effect.
        if (cells.size() >= 5 && cells[4] != u"-")
            rule.written = rows(cells[4]);
        if (cells.size() >= 6 && cells[5] != u"-")
            rule.deleted = rows(cells[5]);
        if (cells.size() == 7)
            rule.inserted = rows(cells[6]);
        Rules& rules = rights.m_tables[table];
        // One line may serve several kinds. A later line for the same table and kind replaces the
        // whole rule and adds nothing to it.
        for (const int kind : kindsOf(cells[1]))
            rules[kind] = rule;
    }
    return rights;
}

// The other set wins table by table, not line by line: a table with rules there loses all its
// rules here, including those of kinds the other set does not mention. The five maps are merged
// independently, so a table with rules but no hides lines in the other set keeps its hidden
// columns. Masters and details are not carried over; check() has to find them again.
void TableRights::merge(const TableRights& other)
{
    for (auto it = other.m_tables.cbegin(); it != other.m_tables.cend(); ++it)
        m_tables.insert(it.key(), it.value());
    for (auto it = other.m_hidden.cbegin(); it != other.m_hidden.cend(); ++it)
        m_hidden.insert(it.key(), it.value());
    for (auto it = other.m_partial.cbegin(); it != other.m_partial.cend(); ++it)
        m_partial.insert(it.key(), it.value());
    for (auto it = other.m_fixed.cbegin(); it != other.m_fixed.cend(); ++it)
        m_fixed.insert(it.key(), it.value());
    for (auto it = other.m_kept.cbegin(); it != other.m_kept.cend(); ++it)
        m_kept.insert(it.key(), it.value());
}

// Throws a FormatError on the first rule that does not fit the catalog, so that faults show here
// and not as broken SQL in some later statement. On the way it records the masters the terms name,
// and from those the details of each master. It begins by dropping the masters of an earlier run,
// and an empty set of rights needs no further check.
void TableRights::check(const TableCatalog& catalog)
{
    m_masters.clear();
    if (isEmpty())
        return;
    QStringList ruleless;
    for (const TableDef& table : catalog.tables())
        if (!m_tables.contains(table.storedName().toUpper()))
            ruleless.append(table.name);
    if (!ruleless.isEmpty())
        throw core::FormatError(QStringLiteral("No rights for the tables %1").arg(ruleless.join(QStringLiteral(", "))));
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
        const TableDef* def = catalog.find(it.key());
        // A rule for a table the catalog does not have is passed over, while a catalog table
        // without rules was refused above.
        if (!def)
            continue;
        // A copy's conditions are on its stored table's rows, and its lines only read.
        const TableDef* rows = def->source.isEmpty() ? def : catalog.find(def->source);
        if (!rows)
            continue;
        if (rows != def)
            for (const Rule& rule : *it)
                if ((rule.rights & ~Read) || rule.written || rule.deleted || rule.inserted)
                    throw core::FormatError(QStringLiteral("The rights of %1, a read-only copy, may only read").arg(def->name));
        // Gathers the cells of rows of all kinds, those of the partial lines too, so that one loop
        // can check their terms.
        QList<const Rows*> cells;
        for (const Rule& rule : *it) {
            cells.append(&rule.read);
            if (rule.written)
                cells.append(&*rule.written);
            if (rule.deleted)
                cells.append(&*rule.deleted);
            if (rule.inserted)
                cells.append(&*rule.inserted);
        }
        if (const auto partial = m_partial.constFind(it.key()); partial != m_partial.cend())
            for (const QList<Partial>& ofKind : *partial)
                for (const Partial& p : ofKind)
                    cells.append(&p.rows);
        for (const Rows* cell : std::as_const(cells))
                for (const QList<Term>& group : cell->conditions)
                    for (const Term& term : group) {
                        if ((term.value.startsWith(u"var:") || term.detailValue.startsWith(u"var:"))
                            && !catalog.contains(QStringLiteral("CONS_VAR_GEN")))
                            throw core::FormatError(QStringLiteral("The rights of %1 name general variables, which need the table CONS_VAR_GEN").arg(def->name));
                        // A menu term names no column of a table; it is answered from the session.
                        if (term.menu)
                            continue;
                        if (term.absent) {
                            const TableDef* detail = catalog.find(term.value);
                            if (!detail || detail->columnIndex(term.column) < 0 || detail->columnIndex(term.detailColumn) < 0)
                                throw core::FormatError(QStringLiteral("The rights of %1 name %2.%3 and %2.%4, which are no columns")
                                                            .arg(def->name, term.value, term.column, term.detailColumn));
                            // rowCondition() joins the row's key columns into the text it looks
                            // for in the detail, so a table without a key has nothing to look for.
                            if (rows->keyColumns().isEmpty())
                                throw core::FormatError(QStringLiteral("The rights of %1 name its details, but it has no key").arg(def->name));
                            continue;
                        }
                        // In the rules of a copy, a bare term naming its stored table stands for
                        // that table's own rules, and rowCondition() writes it as 1. In the stored
                        // table's own rules the same term would make the condition depend on
                        // itself, so it is refused.
                        if (term.master && term.column.isEmpty() && term.value.compare(rows->name, Qt::CaseInsensitive) == 0) {
                            if (rows == def)
                                throw core::FormatError(QStringLiteral("The rights of %1 name it as its own master").arg(def->name));
                            continue;
                        }
                        if (term.master) {
                            const TableDef* master = catalog.find(term.value);
                            if (!master || master->keyColumns().isEmpty())
                                throw core::FormatError(QStringLiteral("The rights of %1 name the master %2, no table with a key").arg(def->name, term.value));
                            const QList<int> keys = master->keyColumns();
                            if (!term.keyColumns.isEmpty()) {
                                if (term.keyColumns.size() != keys.size())
                                    throw core::FormatError(QStringLiteral("The rights of %1 find %2 by %3 columns, but its key has %4")
                                                                .arg(def->name, master->name).arg(term.keyColumns.size()).arg(keys.size()));
                                for (const QString& c : term.keyColumns)
                                    if (rows->columnIndex(c) < 0)
                                        throw core::FormatError(QStringLiteral("The rights of %1 name its column %2, which it lacks").arg(def->name, c));
                            } else if (!term.column.isEmpty()) {
                                if (rows->columnIndex(term.column) < 0)
                                    throw core::FormatError(QStringLiteral("The rights of %1 name its column %2, which it lacks").arg(def->name, term.column));
                                // The joined column is cut by the sizes of the key columns, so
                                // each but the last needs a size; the last takes the rest. With
                                // sizes 2 and 3 before the last, the cuts are characters 1 to 2, 3
                                // to 5 and from 6 on.
                                for (qsizetype i = 0; i + 1 < keys.size(); ++i)
                                    if (master->columns[keys[i]].size <= 0)
                                        throw core::FormatError(QStringLiteral("The rights of %1 find %2 by %3, but its key column %4 has no size")
                                                                    .arg(def->name, master->name, term.column, master->columns[keys[i]].name));
                            } else {
                                // Without a column in the term the row has to carry the master's
                                // whole key under the same column names.
                                for (const int key : keys)
                                    if (rows->columnIndex(master->columns[key].name) < 0)
                                        throw core::FormatError(QStringLiteral("The rights of %1 follow %2, whose key column %3 it lacks")
                                                                    .arg(def->name, master->name, master->columns[key].name));
                            }
                            if (!term.detailColumn.isEmpty() && master->columnIndex(term.detailColumn) < 0)
                                throw core::FormatError(QStringLiteral("The rights of %1 name %2.%3, which is no column")
                                                            .arg(def->name, master->name, term.detailColumn));
                            // Keyed by the name as the terms hold it, in upper case, since
                            // rowCondition() and the search for details look it up that way. The
                            // pointer is the one the catalog gave and must stay valid while these
                            // rights are in use.
                            m_masters.insert(term.value, master);
                            continue;
                        }
                        if (rows->columnIndex(term.column) < 0)
                            throw core::FormatError(QStringLiteral("The rights of %1 name its column %2, which it lacks").arg(def->name, term.column));
                    }
    }
    // Turns the links round, from a table naming its master to a master knowing its details. This
    // needs a second pass, because a group may name a master that is recorded only when a later
    // term or table is checked. A table whose read rows say "@CAB" and whose rows some kind may
    // delete gets an entry under CAB.
    m_details.clear();
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
        // A table no session deletes from (a report's) is no master's detail.
        const TableDef* def = catalog.find(it.key());
        if (!def || !def->source.isEmpty() || std::none_of(it->cbegin(), it->cend(), [](const Rule& r) { return r.rights & Delete; }))
            continue;
        for (const Rule& rule : *it)
            for (const Rows* cell : {&rule.read, rule.written ? &*rule.written : nullptr, rule.deleted ? &*rule.deleted : nullptr})
                for (const QList<Term>& group : cell ? cell->conditions : QList<QList<Term>>())
                    for (const Term& term : group) {
                        // A master found by columns of other names takes no detail rows with it.
                        const TableDef* master = term.master && term.keyColumns.isEmpty() ? m_masters.value(term.value) : nullptr;
                        if (!master)
                            continue;
                        QList<Detail>& details = m_details[term.value];
                        // One entry per table and column, however many kinds and cells name the
                        // master.
                        auto detail = std::find_if(details.begin(), details.end(),
                                                   [&](const Detail& d) { return d.table == def && d.column == term.column; });
                        if (detail == details.end())
                            detail = details.insert(details.end(), Detail{def, term.column, {}});
                        // The terms of a group are alternatives, so a row tied to this master may
                        // be let in through another one instead. Those other masters are noted
                        // with the column that finds them, each pair once.
                        for (const Term& other : group)
                            if (other.master && other.value != term.value && m_masters.contains(other.value)
                                && !detail->others.contains(std::pair(m_masters.value(other.value), other.column)))
                                detail->others.append({m_masters.value(other.value), other.column});
                    }
    }
    for (auto it = m_hidden.cbegin(); it != m_hidden.cend(); ++it) {
        const TableDef* def = catalog.find(it.key());
        if (!def || !def->source.isEmpty())
            throw core::FormatError(QStringLiteral("The rights hide columns of %1, which is no stored table").arg(it.key()));
        for (auto c = it->cbegin(); c != it->cend(); ++c)
            if (def->columnIndex(c.key()) < 0)
                throw core::FormatError(QStringLiteral("The rights of %1 hide its column %2, which it lacks").arg(def->name, c.key()));
    }
    // The column lines name columns of stored tables with rules.
    const auto checkColumns = [&](const QString& table, const QSet<QString>& columns, const char* what) {
        // The third argument is the verb of the first message: "let update", "fix" or "keep".
        const TableDef* def = catalog.find(table);
        if (!def || !def->source.isEmpty() || !m_tables.contains(table))
            throw core::FormatError(QStringLiteral("The rights %1 columns of %2, which is no stored table with rights").arg(QLatin1StringView(what), table));
        for (const QString& column : columns)
            if (def->columnIndex(column) < 0)
                throw core::FormatError(QStringLiteral("The rights of %1 name its column %2, which it lacks").arg(def->name, column));
    };
    for (auto it = m_partial.cbegin(); it != m_partial.cend(); ++it)
        for (const QList<Partial>& ofKind : *it)
            for (const Partial& p : ofKind)
                checkColumns(it.key(), p.columns, "let update");
    for (const auto* lines : {&m_fixed, &m_kept})
        for (auto it = lines->cbegin(); it != lines->cend(); ++it)
            for (const QSet<QString>& columns : *it)
                checkColumns(it.key(), columns, lines == &m_fixed ? "fix" : "keep");
    // Asked for whatever the rules say, because the value "region" makes rowCondition() read this
    // table.
    if (!catalog.contains(QStringLiteral("AGENCIAS")))
        throw core::FormatError(QStringLiteral("The rights of the regional centres need the table AGENCIAS"));
}

// Gives the session flag that uncovers the column, or an empty string for a column that is not
// hidden; hides() tells the two cases apart by that.
QString TableRights::hiddenUnless(const TableDef& table, const QString& column) const
{
    const auto hidden = m_hidden.constFind(table.storedName().toUpper());
    return hidden == m_hidden.cend() ? QString() : hidden->value(column.toUpper());
}

// The result is SQL text that stands in for the hidden column: a number or Boolean reads as 0, any
// other type as NULL.
QString TableRights::hiddenValue(dataset::FieldType type)
{
    const bool number = type == dataset::FieldType::Integer || type == dataset::FieldType::LargeInt || type == dataset::FieldType::Float
                        || type == dataset::FieldType::Boolean;
    return number ? QStringLiteral("0") : QStringLiteral("NULL");
}

// The server itself sees each column. For others a hidden column shows only when the flag is
// exactly "1"; a flag that is unset or holds another value keeps it hidden.
bool TableRights::hides(const TableDef& table, const QString& column) const
{
    if (Access::who() == Access::Who::Server)
        return false;
    const QString flag = hiddenUnless(table, column);
    return !flag.isEmpty() && Access::value(flag) != u"1";
}

// Null means that nothing is kept for the caller's kind, so a caller needs no test for an empty
// set. The pointer leads into m_kept and is good only until parse results are merged into or
// assigned to this object.
const QSet<QString>* TableRights::keptColumns(const TableDef& table) const
{
    if (m_kept.isEmpty())
        return nullptr;
    const auto kept = m_kept.constFind(table.storedName().toUpper());
    if (kept == m_kept.cend())
        return nullptr;
    const int kind = kindOfAccess();
    return kind < 0 || (*kept)[size_t(kind)].isEmpty() ? nullptr : &(*kept)[size_t(kind)];
}

bool TableRights::keeps(const TableDef& table, const QString& column) const
{
    const QSet<QString>* kept = keptColumns(table);
    return kept && kept->contains(column.toUpper());
}

// Unlike keptColumns(), this takes the kind from the caller and returns a copy, empty for a kind
// below 0 or a table without such lines.
QSet<QString> TableRights::fixedColumns(const TableDef& table, int kind) const
{
    const auto fixed = m_fixed.constFind(table.storedName().toUpper());
    return kind < 0 || fixed == m_fixed.cend() ? QSet<QString>() : (*fixed)[size_t(kind)];
}

// Gives, for each partial line of the kind, the SQL condition on the rows and the columns that may
// be updated in them. The pairs stay separate, since a column allowed in one line's rows is not
// thereby allowed in another's.
QList<TableRights::PartialWrite> TableRights::partialWrites(const TableDef& table, int kind) const
{
    QList<PartialWrite> out;
    const auto partial = m_partial.constFind(table.storedName().toUpper());
    if (kind < 0 || partial == m_partial.cend())
        return out;
    for (const Partial& p : (*partial)[size_t(kind)]) {
        // The rows as a kind's read rule of their own.
        Rules rules;
        // Only this kind's rule is filled in. rowCondition() looks at no other when it is given a
        // kind, and it returns text, so the rules may go out of scope afterwards.
        rules[size_t(kind)] = Rule{Read, p.rows, {}, {}, {}};
        // Every update takes a new row version.
        QSet<QString> columns = p.columns;
        columns.insert(table.versionColumn.toUpper());
        out.append({rowCondition(table, &rules, QStringLiteral("r_"), 0, false, false, kind), columns});
    }
    return out;
}

const TableRights::Rules* TableRights::rulesOf(const TableDef& table) const
{
    const auto own = m_tables.constFind(table.storedName().toUpper());
    return own == m_tables.cend() ? nullptr : &*own;
}

// With an empty set of rights nobody is restricted. Otherwise the server may do everything, an
// anonymous caller nothing, and a session what its kind's rule says; a table without rules or an
// unknown user type gives 0 and no error.
int TableRights::rightsOf(const TableDef& table) const
{
    constexpr int every = Read | Insert | Update | Delete;
    switch (Access::who()) {
    case Access::Who::Server:
        return every;
    case Access::Who::Anonymous:
        return isEmpty() ? every : 0;
    case Access::Who::Session:
        break;
    }
    if (isEmpty())
        return every;
    const Rules* rules = rulesOf(table);
    const int kind = typeIndex(Access::value(QStringLiteral("who")));
    return rules && kind >= 0 ? (*rules)[kind].rights : 0;
}

// Does not look at who is asking: true as soon as one kind may not read or reads under conditions,
// and for a table without rules. False means that each kind reads each row, or that the set of
// rights is empty.
bool TableRights::restricts(const TableDef& table) const
{
    if (isEmpty())
        return false;
    const Rules* rules = rulesOf(table);
    if (!rules)
        return true;
    for (const Rule& rule : *rules)
        if (!(rule.rights & Read) || !rule.read.all)
            return true;
    return false;
}

// The rules are those under the copy's own name, but the condition is built on the stored table's
// columns. An empty string, for a table that is no copy or has no rules of its own, means no
// condition and not a refusal. The last argument makes masters be read by their plain names,
// without adding their rules.
QString TableRights::copyCondition(const TableDef& copy, const TableDef& stored) const
{
    if (copy.source.isEmpty() || isEmpty())
        return QString();
    const auto own = m_tables.constFind(copy.name.toUpper());
    return own == m_tables.cend() ? QString() : rowCondition(stored, &*own, QStringLiteral("r_"), 0, false, false, everyKind, true);
}

// Server and anonymous calls have no user type and get everyKind; the condition built for it sorts
// out the caller itself.
int TableRights::kindOfAccess()
{
    return Access::who() == Access::Who::Session ? typeIndex(Access::value(QStringLiteral("who"))) : everyKind;
}

// Writes the SQL condition that a row of the table, known as alias, must meet. For everyKind it is
// a CASE over the user type that fits whoever runs it; for a single kind it is just that kind's
// part. A branch rule COD=branch gives, in outline, CASE who WHEN 'server' THEN 1 WHEN '1' THEN
// (COD = branch) ELSE 0 END. Master terms call the condition of the master's table in turn, and
// depth counts those steps. Null rules let only the server through.
QString TableRights::rowCondition(const TableDef& table, const Rules* rules, const QString& alias, int depth, bool written,
                                  bool deleting, int kind, bool sessionMasters, bool inserting) const
{
    if (isEmpty())
        return QStringLiteral("velda_session('who') <> 'none'");
    const auto session = [](const QString& name) { return QStringLiteral("velda_session('%1')").arg(name); };
    // The column against a value of a rule.
    const auto compared = [&session](const QString& column, const QString& value, bool literal) -> QString {
        if (literal)
            return column + QStringLiteral(" = ") + value;
        // An equality with NULL is never true in SQL, so coalesce lets NULL and the empty text
        // both count as none.
        if (value == u"none")
            return QStringLiteral("coalesce(%1, '') = ''").arg(column);
        // A region is a set of branches: the column must hold the code of one that belongs to the
        // session's centre.
        if (value == u"region")
            return QStringLiteral("%1 IN (SELECT \"V_COD\" FROM main.\"AGENCIAS\" WHERE \"V_COD_CR\" = %2)").arg(column, session(QStringLiteral("centre")));
        // mid(4) drops "var:", so "var:IVA" looks up the row whose V_NOM is 'IVA' at the time the
        // statement runs.
        if (value.startsWith(u"var:"))
            return QStringLiteral("%1 = (SELECT \"V_VALOR\" FROM main.\"CONS_VAR_GEN\" WHERE \"V_NOM\" = '%2')").arg(column, value.mid(4));
        return column + QStringLiteral(" = ") + session(value);
    };
    // For a single kind there is no CASE to open, and the text stays empty because the loop
    // returns its result directly.
    QString sql = kind == everyKind ? QStringLiteral("CASE %1 WHEN 'server' THEN 1").arg(session(QStringLiteral("who"))) : QString();
    for (int k = 0; rules && k < 5; ++k) {
        if (kind != everyKind && k != kind)
            continue;
        const Rule& rule = (*rules)[k];
        // The rows written are checked whatever the rights: a procedure may grant them.
        if (!(rule.rights & (written ? Read | Insert | Update | Delete : Read)))
            continue;
        QStringList all;
        // The most specific cell that is set wins: deleted or inserted rows for such a statement,
        // then the written rows, then the rows read. A delete under a rule with only read and
        // written cells is thus judged by the written one if written is set.
        const Rows& filas = deleting && rule.deleted     ? *rule.deleted
                            : inserting && rule.inserted ? *rule.inserted
                            : written && rule.written    ? *rule.written
                                                         : rule.read;
        for (const QList<Term>& group : filas.conditions) {
            QStringList any;
            for (const Term& term : group) {
                if (term.master && term.column.isEmpty() && term.value.compare(table.name, Qt::CaseInsensitive) == 0) {
                    // A copy's own stored table: its rules gave the row already.
                    any.append(QStringLiteral("1"));
                    continue;
                }
                if (term.master) {
                    // The master row under its own alias, on its own rules.
                    const TableDef* master = m_masters.value(term.value);
                    // Rules may lead from master to master in a circle, which would never end.
                    // Depths 0 to 4 are written out; beyond that, as for a master check() has not
                    // recorded, the term is false and lets no row in.
                    if (!master || depth > 4) {
                        any.append(QStringLiteral("0"));
                        continue;
                    }
                    // The depth is part of the alias, m0_ then m1_, so a nested EXISTS can still
                    // name the row of the one around it.
                    const QString inner = QStringLiteral("m%1_").arg(depth);
                    QStringList same;
                    const QList<int> keys = master->keyColumns();
                    const QString joined = term.column.isEmpty() ? QString() : alias + u'.' + TableCatalog::quoted(term.column);
                    // Position of the next key column in the joined text, counted from 1 as substr
                    // does. With key sizes 2, 3 and 4 the calls are substr(x, 1, 2), substr(x, 3,
                    // 3) and substr(x, 6), the last without a length so that it takes all that
                    // remains.
                    int start = 1;
                    for (qsizetype i = 0; i < keys.size(); ++i) {
                        const ColumnDef& key = master->columns[keys[i]];
                        const QString name = TableCatalog::quoted(key.name);
                        if (!term.keyColumns.isEmpty())
                            same.append(QStringLiteral("%1.%2 = %3.%4").arg(inner, name, alias, TableCatalog::quoted(term.keyColumns[i])));
                        else if (joined.isEmpty())
                            same.append(QStringLiteral("%1.%2 = %3.%2").arg(inner, name, alias));
                        else if (i + 1 < keys.size())
                            same.append(QStringLiteral("%1.%2 = substr(%3, %4, %5)").arg(inner, name, joined).arg(start).arg(key.size));
                        else
                            same.append(QStringLiteral("%1.%2 = substr(%3, %4)").arg(inner, name, joined).arg(start));
                        start += key.size;
                    }
                    // The master's own column against a value, where the term names one.
                    if (!term.detailColumn.isEmpty())
                        same.append(compared(inner + u'.' + TableCatalog::quoted(term.detailColumn), term.detailValue, term.detailLiteral));
                    if (sessionMasters) {
                        // Outside a view the reader lets a statement read a shadowed master through
                        // its view alone, which holds the master's rules already.
                        any.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 AS %2 WHERE %3)")
                                       .arg(TableCatalog::quoted(master->name), inner, same.join(QStringLiteral(" AND "))));
                        continue;
                    }
                    // The master row must exist and also pass its own table's rules for the same
                    // kind, so a detail is no more visible than its master. For "@@" the rows the
                    // master's rules let be written are asked for instead of those read.
                    any.append(QStringLiteral("EXISTS (SELECT 1 FROM main.%1 AS %2 WHERE %3 AND %4)")
                                   .arg(TableCatalog::quoted(master->name), inner, same.join(QStringLiteral(" AND ")),
                                        rowCondition(*master, inner, depth + 1, term.writtenMaster, false, kind)));
                    continue;
                }
                if (term.menu) {
                    // No column of the row is involved: the session's value "menu:NAME" is
                    // compared with the quoted right, so the term holds for all rows or for none.
                    any.append(compared(session(QStringLiteral("menu:") + term.column), term.value, true));
                    continue;
                }
                if (term.absent) {
                    const QString inner = QStringLiteral("d%1_").arg(depth);
                    QStringList key;
                    // A key of several columns is joined with || into one text, since the detail
                    // holds it in a single column. The term is true when no detail row with that
                    // key also has the given value in detailColumn.
                    for (const int k : table.keyColumns())
                        key.append(alias + u'.' + TableCatalog::quoted(table.columns[k].name));
                    any.append(QStringLiteral("NOT EXISTS (SELECT 1 FROM main.%1 AS %2 WHERE %2.%3 = %4 AND %5)")
                                   .arg(TableCatalog::quoted(term.value), inner, TableCatalog::quoted(term.column), key.join(QStringLiteral(" || ")),
                                        compared(inner + u'.' + TableCatalog::quoted(term.detailColumn), term.detailValue, term.detailLiteral)));
                    continue;
                }
                // The list is already in upper case from parse(). A NULL column becomes empty
                // text, which is in no list, so such a row passes; without coalesce the comparison
                // would yield NULL and drop it.
                if (term.notIn) {
                    // Whatever the case and the blanks around the name.
                    any.append(QStringLiteral("upper(trim(coalesce(%1.%2, ''), ' \t\n\r')) NOT IN %3")
                                   .arg(alias, TableCatalog::quoted(term.column), term.value));
                    continue;
                }
                any.append(compared(alias + u'.' + TableCatalog::quoted(term.column), term.value, term.literal));
            }
            // The brackets are needed because AND binds tighter than OR: without them (A OR B) AND
            // C would be read as A OR (B AND C).
            all.append(u'(' + any.join(QStringLiteral(" OR ")) + u')');
        }
        const QString rows = all.isEmpty() ? QStringLiteral("1") : all.join(QStringLiteral(" AND "));
        // The user type is tested even though the kind was chosen beforehand, so the text gives no
        // rows if a session of another kind runs it. Kind 2 without conditions gives who = '3' AND
        // 1; the index is one less than the code.
        if (kind != everyKind)
            return QStringLiteral("(%1 = '%2' AND %3)").arg(session(QStringLiteral("who"))).arg(k + 1).arg(rows);
        sql += QStringLiteral(" WHEN '%1' THEN %2").arg(k + 1).arg(rows);
    }
    // A user type without a WHEN of its own falls to ELSE 0 and gets no rows. For a single kind
    // this point is reached only if its rule lacks the right or there are no rules, and the answer
    // is the same.
    return kind == everyKind ? sql + QStringLiteral(" ELSE 0 END") : QStringLiteral("0");
}

// Gives what check() gathered, keyed by the master's name in upper case; a table no rule names as
// master gets an empty list.
QList<TableRights::Detail> TableRights::details(const TableDef& master) const
{
    return m_details.value(master.name.toUpper());
}

} // namespace server
