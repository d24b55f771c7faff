/*
 * Rewrites SQL fragments from the Transact-SQL manner into SQLite's, and finds or numbers their
 * :NAME parameters. The text is split into tokens that lose no character; a rewrite changes a
 * token's text in place or empties it, so indexes stay valid, and the joined texts are the result.
 * sqliteFragment runs caseItems and dayAdditions over the whole list, then decides token by token
 * from the neighbours. Column prefixes stand in for types: D_ for dates compared as day numbers,
 * V_ for text. holdsCommonTable scans the characters itself, because it must also skip comments
 * and quoted names.
 */
#include "server/SqlDialect.h"

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>

namespace server {

namespace {

// A rewrite changes a token's text but never its kind: a date literal already turned into a number
// still counts as a Literal for the tokens after it.
enum class Kind { Space, Literal, Word, Number, Symbol };

struct Token {
    Kind kind;
    QString text;
};

bool wordChar(QChar c)
{
    // The dot belongs to the word, so "A.D_FECHA" is one token, from which columnOf cuts the
    // alias.
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'@' || c == u'#';
}

QList<Token> tokens(const QString& text)
{
    QList<Token> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Each turn takes at least one character and stores all it took, so the token texts joined
        // in order give the input back.
        const qsizetype start = i;
        const QChar c = text[i];
        Kind kind = Kind::Symbol;
        if (c.isSpace()) {
            kind = Kind::Space;
            while (i < n && text[i].isSpace())
                ++i;
        } else if (c == u'\'') {
            kind = Kind::Literal;
            ++i;
            while (i < n) {
                if (text[i] == u'\'') {
                    // A doubled quote stays inside: 'it''s' is one token, outer quotes included. A
                    // literal that is not closed runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c.isDigit()) {
            kind = Kind::Number;
            while (i < n && (text[i].isDigit() || text[i] == u'.'))
                ++i;
        } else if (wordChar(c)) {
            kind = Kind::Word;
            while (i < n && wordChar(text[i]))
                ++i;
        } else {
            ++i;
            // Two-character operators stay one token.
            if (i < n && (c == u'<' || c == u'>' || c == u'!') && (text[i] == u'=' || (c == u'<' && text[i] == u'>')))
                ++i;
        }
        out.append({kind, text.mid(start, i - start)});
    }
    return out;
}

// The index of the next (step 1) or previous (step -1) token that is not a space; -1 when none.
qsizetype neighbour(const QList<Token>& list, qsizetype from, int step)
{
    // From -1 a step forward starts at the first token, so a caller that chains lookups must also
    // check the index it started from. Emptied tokens are not spaces and are still returned.
    for (qsizetype k = from + step; k >= 0 && k < list.size(); k += step) {
        if (list[k].kind != Kind::Space)
            return k;
    }
    return -1;
}

bool is(const QList<Token>& list, qsizetype k, Kind kind, QStringView text = {})
{
    // An index of -1 is simply no match, so results of neighbour can be passed in unchecked. With
    // no text given, the kind alone decides.
    return k >= 0 && list[k].kind == kind && (text.isEmpty() || list[k].text.compare(text, Qt::CaseInsensitive) == 0);
}

// The column's own name, without its alias, begins with the prefix.
bool columnOf(const QList<Token>& list, qsizetype k, QStringView prefix)
{
    if (!is(list, k, Kind::Word))
        return false;
    const QString& word = list[k].text;
    // Without a dot lastIndexOf gives -1 and the whole word is compared.
    return QStringView(word).mid(word.lastIndexOf(u'.') + 1).startsWith(prefix, Qt::CaseInsensitive);
}

bool comparison(const QString& symbol)
{
    static const QStringList operators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                                          QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
    return operators.contains(symbol);
}

// The day of a literal 'yyyymmdd'.
QDate dayOf(const QString& literal)
{
    // Ten characters are the two quotes and eight digits; an impossible day such as '20250231'
    // passes the digit test and comes back as an invalid date.
    if (literal.size() != 10)
        return {};
    for (qsizetype k = 1; k < 9; ++k) {
        if (!literal[k].isDigit())
            return {};
    }
    return QDate::fromString(literal.mid(1, 8), u"yyyyMMdd");
}

// The stored number of a literal 'yyyymmdd' (its day) or 'yyyymmdd hh:mm' (its day and time);
// empty when it is neither.
QString dateNumberOf(const QString& literal)
{
    // Day 0 is 30 December 1899, so '20250204' gives 45692.
    const QDate origin(1899, 12, 30);
    if (const QDate day = dayOf(literal); day.isValid())
        return QString::number(origin.daysTo(day));
    // Sixteen characters: the quotes, eight digits, a space at index 9 and five for the time.
    if (literal.size() != 16 || literal[9] != u' ')
        return {};
    const QDate day = dayOf(literal.left(9) + u'\'');
    const QTime time = QTime::fromString(literal.mid(10, 5), u"hh:mm");
    if (!day.isValid() || !time.isValid())
        return {};
    // The time is added as a fraction of the day: '20250204 12:00' gives 45692.5. Seventeen
    // significant digits keep the double exact when it is read back.
    return QString::number(double(origin.daysTo(day)) + time.msecsSinceStartOfDay() / 86400000.0, 'g', 17);
}

// The opening parenthesis of the one that closes at k; -1 when none.
qsizetype opening(const QList<Token>& list, qsizetype k)
{
    // The walk starts on the closing parenthesis itself, which brings the depth to 1; inner pairs
    // cancel out until its own partner brings it back to 0.
    int depth = 0;
    for (qsizetype j = k; j >= 0; --j) {
        if (is(list, j, Kind::Symbol, u")"))
            ++depth;
        else if (is(list, j, Kind::Symbol, u"(") && --depth == 0)
            return j;
    }
    return -1;
}

// The call "substring(…)" (or "substr(", a text) whose parenthesis closes at k.
bool substringCall(const QList<Token>& list, qsizetype k)
{
    if (!is(list, k, Kind::Symbol, u")"))
        return false;
    const qsizetype name = neighbour(list, opening(list, k), -1);
    // Both spellings count, since a call to the left of the token in hand has already been renamed
    // by sqliteFragment.
    return is(list, name, Kind::Word, u"substring") || is(list, name, Kind::Word, u"substr");
}

// The call "isnull(COLUMN, …)" (or "ifnull(") of a date column (named D_…) whose parenthesis
// closes at k.
bool dateIsnull(const QList<Token>& list, qsizetype k)
{
    if (!is(list, k, Kind::Symbol, u")"))
        return false;
    const qsizetype open = opening(list, k);
    if (open < 0)
        return false;
    const qsizetype name = neighbour(list, open, -1);
    // As with substr, the call may already read "ifnull" when a literal further right asks.
    return (is(list, name, Kind::Word, u"isnull") || is(list, name, Kind::Word, u"ifnull")) && columnOf(list, neighbour(list, open, 1), u"D_");
}

// The call "FN_D_FECHA(COLUMN)" (the day of a date column named D_…) whose parenthesis closes at k.
bool dayCall(const QList<Token>& list, qsizetype k)
{
    if (!is(list, k, Kind::Symbol, u")"))
        return false;
    const qsizetype open = opening(list, k);
    if (open < 0)
        return false;
    const qsizetype name = neighbour(list, open, -1);
    if (!is(list, name, Kind::Word))
        return false;
    const QString& word = list[name].text;
    // The last test wants the column to be the only argument. The name is compared after its last
    // dot, so it matches with or without "dbo.".
    return QStringView(word).mid(word.lastIndexOf(u'.') + 1).compare(u"FN_D_FECHA", Qt::CaseInsensitive) == 0
           && columnOf(list, neighbour(list, open, 1), u"D_") && neighbour(list, neighbour(list, open, 1), 1) == k;
}

// A date column, or the day of one.
bool dateOperand(const QList<Token>& list, qsizetype k)
{
    return columnOf(list, k, u"D_") || dayCall(list, k);
}

// The token before the literal at k makes it a bound of a date column (named D_…): a comparison
// with the column or with its "isnull(COLUMN, …)", the fallback of that call, or either bound of
// "COLUMN between LITERAL and LITERAL".
bool dateBound(const QList<Token>& list, qsizetype k)
{
    const qsizetype previous = neighbour(list, k, -1);
    if (previous < 0)
        return false;
    // The literal must stand to the right of the operator, as in "A.D_FECHA >= '20250204'".
    if (list[previous].kind == Kind::Symbol && comparison(list[previous].text)) {
        const qsizetype operand = neighbour(list, previous, -1);
        return columnOf(list, operand, u"D_") || dateIsnull(list, operand);
    }
    if (is(list, previous, Kind::Symbol, u",") && columnOf(list, neighbour(list, previous, -1), u"D_")) {
        // Read backwards from the comma: the column, the parenthesis, then the function's name.
        // Any other function with a date column before the literal does not count.
        const qsizetype open = neighbour(list, neighbour(list, previous, -1), -1);
        const qsizetype name = neighbour(list, open, -1);
        return is(list, open, Kind::Symbol, u"(") && (is(list, name, Kind::Word, u"isnull") || is(list, name, Kind::Word, u"ifnull"));
    }
    if (is(list, previous, Kind::Word, u"between"))
        return dateOperand(list, neighbour(list, previous, -1));
    // An "and" mostly joins conditions, so it makes a bound only when a literal and "between" come
    // before it. In "D_FECHA between '20250204' and '20250205'" the lower bound is a number by
    // now, but its kind is still Literal.
    if (is(list, previous, Kind::Word, u"and")) {
        const qsizetype low = neighbour(list, previous, -1);
        const qsizetype between = neighbour(list, low, -1);
        return is(list, low, Kind::Literal) && is(list, between, Kind::Word, u"between")
               && dateOperand(list, neighbour(list, between, -1));
    }
    return false;
}

// The index of the token that closes the parenthesis opened at k; -1 when none.
qsizetype closing(const QList<Token>& list, qsizetype k)
{
    int depth = 0;
    for (qsizetype j = k; j < list.size(); ++j) {
        if (is(list, j, Kind::Symbol, u"("))
            ++depth;
        else if (is(list, j, Kind::Symbol, u")") && --depth == 0)
            return j;
    }
    return -1;
}

// The index of the "end" that closes the "case" at k; -1 when none.
qsizetype caseEnd(const QList<Token>& list, qsizetype k)
{
    // Each nested "case" needs its own "end", so the count returns to 0 only at the outer one.
    int depth = 0;
    for (qsizetype j = k; j < list.size(); ++j) {
        if (is(list, j, Kind::Word, u"case"))
            ++depth;
        else if (is(list, j, Kind::Word, u"end") && --depth == 0)
            return j;
    }
    return -1;
}

// The text of the tokens from first to last, both included.
QString joined(const QList<Token>& list, qsizetype first, qsizetype last)
{
    QString out;
    for (qsizetype j = first; j <= last; ++j)
        out += list[j].text;
    return out;
}

// "NAME = case … end" (NAME also quoted, 'NAME') as an item of a select list (after "select" or
// ",", or first in a fragment that goes on with a query's select list): "case … end as NAME".
void caseItems(QList<Token>& list)
{
    // Only a quoted text that can stand as a plain name is taken, because it is written after "as"
    // without its quotes.
    static const QRegularExpression quotedName(QStringLiteral("^'([A-Za-z_][A-Za-z0-9_]*)'$"));
    for (qsizetype k = 0; k < list.size(); ++k) {
        const qsizetype previous = neighbour(list, k, -1);
        const qsizetype equals = neighbour(list, k, 1);
        const qsizetype start = neighbour(list, equals, 1);
        const QRegularExpressionMatch quoted = is(list, k, Kind::Literal) ? quotedName.match(list[k].text) : QRegularExpressionMatch();
        // The token before tells an item from a condition: in "where X = case …" the word follows
        // "where" and stays a comparison.
        if (!(is(list, k, Kind::Word) || quoted.hasMatch()) || !(previous < 0 || is(list, previous, Kind::Symbol, u",") || is(list, previous, Kind::Word, u"select"))
            || !is(list, equals, Kind::Symbol, u"=") || !is(list, start, Kind::Word, u"case"))
            continue;
        const qsizetype end = caseEnd(list, start);
        if (end < 0)
            continue;
        const QString name = quoted.hasMatch() ? quoted.captured(1) : list[k].text;
        // Name, equals sign and the spaces up to "case" are emptied: "select X = case when A = 1
        // then 2 end" becomes "select case when A = 1 then 2 end as X".
        for (qsizetype j = k; j < start; ++j)
            list[j].text.clear();
        list[end].text += QStringLiteral(" as ") + name;
        k = end;
    }
}

// "dateadd(dd, N, X)": "(X + N)", X a 'yyyymmdd' literal read as its day's number.
void dayAdditions(QList<Token>& list)
{
    for (qsizetype k = 0; k < list.size(); ++k) {
        const qsizetype open = neighbour(list, k, 1);
        if (!is(list, k, Kind::Word, u"dateadd") || !is(list, open, Kind::Symbol, u"("))
            continue;
        const qsizetype unit = neighbour(list, open, 1);
        const qsizetype comma = neighbour(list, unit, 1);
        const qsizetype count = neighbour(list, comma, 1);
        const qsizetype second = neighbour(list, count, 1);
        const qsizetype close = closing(list, open);
        // A call of another unit, or whose N is not a plain unsigned number, is left as it stands.
        if (!(is(list, unit, Kind::Word, u"dd") || is(list, unit, Kind::Word, u"day")) || !is(list, comma, Kind::Symbol, u",")
            || !is(list, count, Kind::Number) || !is(list, second, Kind::Symbol, u",") || close < 0)
            continue;
        const qsizetype first = neighbour(list, second, 1);
        QString operand = joined(list, first, neighbour(list, close, -1));
        // Only an operand made of a single literal is converted; a column or a longer expression
        // is copied as written.
        if (first == neighbour(list, close, -1) && list[first].kind == Kind::Literal)
            if (const QString number = dateNumberOf(list[first].text); !number.isEmpty())
                operand = number;
        const QString days = list[count].text;
        for (qsizetype j = k; j <= close; ++j)
            list[j].text.clear();
        // "dateadd(dd, 1, '20250204')" becomes "(45692 + 1)". The sum sits in one token, so the
        // later rule for "+" does not see its sign and cannot turn it into "||".
        list[k].text = QStringLiteral("(%1 + %2)").arg(operand, days);
        k = close;
    }
}

} // namespace

bool holdsCommonTable(const QString& text)
{
    // These characters extend a name, so "with_x" or "with$1" is not taken for the keyword.
    const auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80; };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A literal or a quoted name, its closing character doubled inside it (but a bracket's).
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < n; ++i) {
                if (text[i] != close)
                    continue;
                // Skipping the pair keeps the scan inside the quotes; stopping at its first half
                // would read the rest of the literal as SQL.
                if (close != u']' && i + 1 < n && text[i + 1] == close) {
                    ++i;
                    continue;
                }
                break;
            }
            ++i;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (nameChar(c)) {
            const qsizetype start = i;
            while (i < n && nameChar(text[i]))
                ++i;
            // The word alone decides, wherever it stands and whatever follows it.
            if (QStringView(text).sliced(start, i - start).compare(u"with", Qt::CaseInsensitive) == 0)
                return true;
        } else {
            ++i;
        }
    }
    return false;
}

QString sqliteFragment(const QString& text, const QString& messages)
{
    QList<Token> list = tokens(text);
    // These two passes need the tokens as written, so they come before the loop that renames
    // functions and converts literals.
    caseItems(list);
    dayAdditions(list);
    // Moving left to right, a token sees rewritten texts before it and original ones after it.
    for (qsizetype k = 0; k < list.size(); ++k) {
        Token& t = list[k];
        const qsizetype next = neighbour(list, k, 1);
        const qsizetype previous = neighbour(list, k, -1);
        if (t.kind == Kind::Word && is(list, next, Kind::Symbol, u"(")) {
            // Only a word followed by a parenthesis is treated as a function; a column that
            // happens to be called "isnull" keeps its name.
            if (t.text.startsWith(u"dbo.", Qt::CaseInsensitive))
                t.text = t.text.mid(4);
            else if (t.text.compare(u"isnull", Qt::CaseInsensitive) == 0)
                t.text = QStringLiteral("ifnull");
            else if (t.text.compare(u"substring", Qt::CaseInsensitive) == 0)
                t.text = QStringLiteral("substr");
        } else if (t.kind == Kind::Word && t.text.compare(u"MENSAJES", Qt::CaseInsensitive) == 0
                   && (is(list, previous, Kind::Word, u"from") || is(list, previous, Kind::Word, u"join"))) {
            // The name is replaced only where a table is read, right after "from" or "join"; the
            // caller's text goes in as given.
            t.text = messages;
        } else if (t.kind == Kind::Word && t.text.compare(u"VAR_GEN", Qt::CaseInsensitive) == 0
                   && (is(list, previous, Kind::Word, u"from") || is(list, previous, Kind::Word, u"join"))) {
            t.text = QStringLiteral("CONS_VAR_GEN");
        } else if (t.kind == Kind::Word && t.text.compare(u"CIERRE_REPARTO", Qt::CaseInsensitive) == 0
                   && (is(list, previous, Kind::Word, u"from") || is(list, previous, Kind::Word, u"join"))) {
            // The subquery offers D_FEC_HORA_CIERRE under the name D_FEC_HORA_ALTA. It enters as
            // one token, so the rules below do not touch its inside, and an alias after the table
            // name now names the subquery.
            t.text = QStringLiteral("(SELECT V_COD_AGE, V_COD_REP, D_FECHA, D_FEC_HORA_CIERRE AS D_FEC_HORA_ALTA FROM REP_CIERRES_REPARTO)");
        } else if (t.kind == Kind::Word && t.text.compare(u"bit", Qt::CaseInsensitive) == 0 && is(list, previous, Kind::Word, u"as")
                   && is(list, next, Kind::Symbol, u")")) {
            // The parenthesis after it marks a cast, "cast(X as bit)"; a column alias "as bit"
            // before a comma stays.
            t.text = QStringLiteral("integer");
        } else if (t.kind == Kind::Word && t.text.compare(u"top", Qt::CaseInsensitive) == 0 && is(list, previous, Kind::Word, u"select")
                   && is(list, next, Kind::Number)) {
            // The spaces between the two go too, while those around them remain.
            for (qsizetype j = k; j <= next; ++j)
                list[j].text.clear();
        } else if (t.kind == Kind::Symbol && t.text == u"+") {
            const auto text = [&](qsizetype j) { return is(list, j, Kind::Literal) || columnOf(list, j, u"V_"); };
            // One side known to be text is enough: "V_COD + '-' + N_NUM" becomes "V_COD || '-' ||
            // N_NUM", while "N_A + 1" stays a sum.
            if (text(previous) || text(next) || substringCall(list, previous) || is(list, next, Kind::Word, u"substring")
                || is(list, next, Kind::Word, u"substr"))
                t.text = QStringLiteral("||");
        } else if (t.kind == Kind::Literal && dateBound(list, k)) {
            // A word right after the literal ("'20250204'and") stays apart from the number.
            if (const QString number = dateNumberOf(t.text); !number.isEmpty())
                t.text = number + (k + 1 < list.size() && list[k + 1].kind == Kind::Word ? u" " : u"");
        }
    }
    QString out;
    out.reserve(text.size());
    for (const Token& t : list)
        out += t.text;
    return out;
}

QString numberedParameters(const QString& text, const QStringList& names, int first)
{
    QList<Token> list = tokens(text);
    for (qsizetype k = 0; k + 1 < list.size(); ++k) {
        // The name must follow the colon at once. A colon within a literal such as '10:30' is part
        // of that token and is never met here.
        if (!is(list, k, Kind::Symbol, u":") || list[k + 1].kind != Kind::Word)
            continue;
        for (qsizetype n = 0; n < names.size(); ++n) {
            // Whole words are compared, so ":FECHA2" does not match "FECHA"; a name that is not
            // listed stays as written.
            if (list[k + 1].text.compare(names[n], Qt::CaseInsensitive) == 0) {
                // The number comes from the place in the list, not in the text: with names A and B
                // and first 3, ":B" becomes "?4" each time it appears.
                list[k].text = QStringLiteral("?%1").arg(first + n);
                list[k + 1].text.clear();
                break;
            }
        }
    }
    QString out;
    out.reserve(text.size());
    for (const Token& t : list)
        out += t.text;
    return out;
}

QStringList namedParameters(const QString& text)
{
    const QList<Token> list = tokens(text);
    QStringList names;
    // Names come in order of first appearance, in the spelling met first: ":A, :b, :a" gives A and
    // b. Passed to numberedParameters with first 1, that list turns the text into "?1, ?2, ?1".
    for (qsizetype k = 0; k + 1 < list.size(); ++k)
        if (is(list, k, Kind::Symbol, u":") && list[k + 1].kind == Kind::Word && !names.contains(list[k + 1].text, Qt::CaseInsensitive))
            names.append(list[k + 1].text);
    return names;
}

} // namespace server
