/*
 * Parses the expressions of report templates into trees of ExprNode and evaluates them against an
 * ExpressionContext, which supplies fields, variables, registered functions and aggregates.
 * Expression::parse runs a recursive descent Parser with one method for each level of precedence,
 * and evaluateNode then walks the finished tree, with callFunction for the calls. Parse failures
 * are thrown as ExpressionError with a position, evaluation failures raised here as ReportError.
 * parseMemoText sits on top and cuts a memo into plain texts and bracketed expressions. Evaluation
 * changes nothing in the tree, so one parsed expression can be evaluated again for other data.
 */
#include "platform/reporting/ReportExpression.h"

#include "platform/reporting/ReportError.h"
#include "platform/reporting/ValueFormat.h"
#include "platform/widgets/FloatFormat.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <cmath>

namespace reporting {

using core::Variant;
using core::VariantKind;

namespace {

using NodePtr = std::unique_ptr<ExprNode>;

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// The '#' is accepted after the first character, so that a name such as TotalPages# is read whole
// even without the angle brackets.
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// Precedence from loosest to tightest is or/xor, and, not, comparison, + and -, then * / div mod,
// then signs. Unlike in Pascal, "and" and "or" bind looser than comparisons, so "a = 1 and b = 2"
// needs no parentheses. The take methods move m_pos past what they match and otherwise skip blanks
// at most, so alternatives can be tried one after another.
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    NodePtr parseAll()
    {
        NodePtr node = parseOr();
        skipBlanks();
        // The grammar stops at the first thing it cannot continue with, so text left over here is
        // an error: "a b" parses a and then reports 'b'.
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected '%1'").arg(m_text.mid(m_pos, 10)));
        return node;
    }

private:
    // The position comes from m_pos, so a caller that wants the error to point elsewhere sets
    // m_pos first, as parseReference does.
    [[noreturn]] void fail(const QString& message) const { throw ExpressionError(message, int(m_pos) + 1); }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }

    // A keyword operator (and, or, div...) not followed by more identifier characters.
    bool takeWord(QLatin1String word)
    {
        skipBlanks();
        // Near the end of the text mid returns fewer characters than the word has, which then
        // simply do not match.
        if (m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + word.size();
        // Without this check a name that begins with a keyword would be split: "order" would be
        // read as "or" and "der".
        if (end < m_text.size() && isIdentPart(m_text[end]))
            return false;
        m_pos = end;
        return true;
    }

    bool takeSymbol(QLatin1String symbol)
    {
        skipBlanks();
        if (!QStringView(m_text).mid(m_pos).startsWith(symbol))
            return false;
        m_pos += symbol.size();
        return true;
    }

    NodePtr binary(QString op, NodePtr left, NodePtr right)
    {
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Binary;
        node->op = std::move(op);
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return measured(std::move(node));
    }

    // Evaluation and destruction recurse as deep as the tree is high, and a chain of operators
    // ("a + b + c ...") grows it by one level a term: past kMaxHeight it is refused.
    NodePtr measured(NodePtr node)
    {
        int below = 0;
        for (const NodePtr& arg : node->args)
            below = std::max(below, arg->height);
        // The arguments were measured when they were built, so their stored heights are enough and
        // the tree is not walked again. The depth count of nest() cannot replace this: operator
        // chains are parsed in loops, which add height without recursion.
        node->height = below + 1;
        if (node->height > kMaxHeight)
            fail(QStringLiteral("the expression is nested too deep"));
        return node;
    }

    // Nesting of parentheses, signs and "not": deep enough for any template, shallow enough
    // for the stack.
    auto nest()
    {
        // Each parenthesis passes through parseOr, parseNot and parseUnary and so takes three
        // levels. The outermost expression uses 3 and 65 nested parentheses bring that to 198,
        // while the 66th would need 201 and is refused. A sign or a "not" takes one level.
        if (++m_depth > kMaxHeight)
            fail(QStringLiteral("the expression is nested too deep"));
        return qScopeGuard([this] { --m_depth; });
    }

    NodePtr parseOr()
    {
        // The guard needs a name: it gives the level back when the method returns, and an unnamed
        // temporary would give it back at once.
        const auto depth = nest();
        // "or" and "xor" share one level and group from the left, so "a or b xor c" is (a or b)
        // xor c.
        NodePtr left = parseAnd();
        for (;;) {
            if (takeWord(QLatin1String("or")))
                left = binary(QStringLiteral("or"), std::move(left), parseAnd());
            else if (takeWord(QLatin1String("xor")))
                left = binary(QStringLiteral("xor"), std::move(left), parseAnd());
            else
                return left;
        }
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (takeWord(QLatin1String("and")))
            left = binary(QStringLiteral("and"), std::move(left), parseNot());
        return left;
    }

    // "not" covers the whole comparison after it: "not a = b" means not (a = b), where Pascal
    // would negate a first.
    NodePtr parseNot()
    {
        const auto depth = nest();
        if (takeWord(QLatin1String("not"))) {
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Unary;
            node->op = QStringLiteral("not");
            node->args.push_back(parseNot());
            return measured(std::move(node));
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        // The two-character operators come first. With "<" tried earlier, "a <> b" would match it
        // and leave "> b" to be parsed as an operand.
        static const QLatin1String ops[] = {QLatin1String("<>"), QLatin1String("<="), QLatin1String(">="),
                                            QLatin1String("="),  QLatin1String("<"),  QLatin1String(">")};
        // At most one comparison is taken, so "a < b < c" is not chained: the second "<" stays
        // unread and, at the top level, parseAll reports it.
        for (QLatin1String op : ops)
            if (takeSymbol(op))
                return binary(QString(op), std::move(left), parseAdditive());
        return left;
    }

    NodePtr parseAdditive()
    {
        // The loop folds each term into the left side, which makes the operators group from the
        // left: 10 - 3 - 2 is (10 - 3) - 2 = 5, not 10 - (3 - 2) = 9.
        NodePtr left = parseMultiplicative();
        for (;;) {
            if (takeSymbol(QLatin1String("+")))
                left = binary(QStringLiteral("+"), std::move(left), parseMultiplicative());
            else if (takeSymbol(QLatin1String("-")))
                left = binary(QStringLiteral("-"), std::move(left), parseMultiplicative());
            else
                return left;
        }
    }

    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        for (;;) {
            QString op;
            if (takeSymbol(QLatin1String("*")))
                op = QStringLiteral("*");
            else if (takeSymbol(QLatin1String("/")))
                op = QStringLiteral("/");
            else if (takeWord(QLatin1String("div")))
                op = QStringLiteral("div");
            else if (takeWord(QLatin1String("mod")))
                op = QStringLiteral("mod");
            else
                return left;
            left = binary(op, std::move(left), parseUnary());
        }
    }

    // A sign binds tighter than any binary operator and may be repeated, so "2 - -3" is accepted.
    // A leading plus leaves no node in the tree.
    NodePtr parseUnary()
    {
        const auto depth = nest();
        if (takeSymbol(QLatin1String("-"))) {
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Unary;
            node->op = QStringLiteral("-");
            node->args.push_back(parseUnary());
            return measured(std::move(node));
        }
        if (takeSymbol(QLatin1String("+")))
            return parseUnary();
        return parsePrimary();
    }

    QString readIdentifier()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        if (m_pos >= m_text.size() || !isIdentStart(m_text[m_pos]))
            fail(QStringLiteral("a name was expected"));
        while (m_pos < m_text.size() && isIdentPart(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // The text between double quotes after "ds.".
    QString readQuotedField()
    {
        // No blanks are skipped here: the quote has to follow the dot directly. The name itself
        // may hold blanks, but not a double quote, as there is no escape for one.
        if (m_pos >= m_text.size() || m_text[m_pos] != QLatin1Char('"'))
            fail(QStringLiteral("a field name in double quotes was expected"));
        const qsizetype start = ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('"'))
            ++m_pos;
        if (m_pos >= m_text.size())
            fail(QStringLiteral("the field name is not closed"));
        // The length uses the position of the closing quote, and the increment then steps past
        // that quote.
        return m_text.mid(start, m_pos++ - start);
    }

    NodePtr fieldNode(QString dataSet, QString field)
    {
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Field;
        node->name = std::move(dataSet);
        node->field = std::move(field);
        return node;
    }

    NodePtr variableNode(QString name)
    {
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Variable;
        node->name = std::move(name);
        return node;
    }

    // The first character decides the kind of operand. A '<' found here can only open a reference,
    // because parseComparison takes the operator '<' after an operand, before the next one is
    // parsed.
    NodePtr parsePrimary()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("the expression ends too early"));
        const QChar c = m_text[m_pos];
        if (c.isDigit())
            return parseNumber();
        if (c == QLatin1Char('\''))
            return parseString();
        if (c == QLatin1Char('(')) {
            ++m_pos;
            // Parentheses leave no node of their own; the grouping is kept by the shape of the
            // tree.
            NodePtr inner = parseOr();
            if (!takeSymbol(QLatin1String(")")))
                fail(QStringLiteral("')' was expected"));
            return inner;
        }
        if (c == QLatin1Char('<'))
            return parseReference();
        if (!isIdentStart(c))
            fail(QStringLiteral("unexpected '%1'").arg(c));
        QString name = readIdentifier();
        // The dot must touch the name, while blanks are allowed before the '(' of a call. A name
        // with neither after it becomes a variable, even if a function has that name; evaluateNode
        // sorts out DATE, TIME and NOW.
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('.')) {
            ++m_pos;
            return fieldNode(name, readQuotedField());
        }
        if (takeSymbol(QLatin1String("("))) {
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Call;
            node->name = name;
            if (!takeSymbol(QLatin1String(")"))) {
                // Each argument is a full expression. After a comma another one is required, so
                // "F(a,)" fails, while "F()" was already handled above.
                do
                    node->args.push_back(parseOr());
                while (takeSymbol(QLatin1String(",")));
                if (!takeSymbol(QLatin1String(")")))
                    fail(QStringLiteral("')' or ',' was expected after the arguments of %1").arg(name));
            }
            return measured(std::move(node));
        }
        return variableNode(name);
    }

    // <ds."FIELD"> or <Variable name>.
    NodePtr parseReference()
    {
        const qsizetype open = m_pos++;
        // The reference ends at the first '>', whatever is inside. A field name that holds '>'
        // therefore has to be written without the angle brackets, as ds."A>B".
        const qsizetype close = m_text.indexOf(QLatin1Char('>'), m_pos);
        if (close < 0) {
            m_pos = open;
            fail(QStringLiteral("'<' without '>'"));
        }
        const QString inner = m_text.mid(m_pos, close - m_pos);
        const qsizetype dot = inner.indexOf(QLatin1String(".\""));
        if (dot > 0 && inner.endsWith(QLatin1Char('"'))) {
            const QString dataSet = inner.left(dot).trimmed();
            // Skips the dot and the opening quote and drops the closing one. For ds."F" the size
            // is 6 and dot is 2, so mid(4, 1) gives F.
            const QString field = inner.mid(dot + 2, inner.size() - dot - 3);
            m_pos = close + 1;
            return fieldNode(dataSet, field);
        }
        // A variable name between angle brackets is not checked against the identifier rules, so
        // it may hold blanks or other characters that a bare name cannot.
        const QString name = inner.trimmed();
        if (name.isEmpty()) {
            m_pos = open;
            fail(QStringLiteral("an empty reference <>"));
        }
        m_pos = close + 1;
        return variableNode(name);
    }

    NodePtr parseNumber()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isDigit())
            ++m_pos;
        bool isFloat = false;
        // A dot belongs to the number only when a digit follows it: "1.5" is read whole, while
        // "1." stops after the 1.
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == QLatin1Char('.') && m_text[m_pos + 1].isDigit()) {
            isFloat = true;
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        }
        const QString digits = m_text.mid(start, m_pos - start);
        auto node = std::make_unique<ExprNode>();
        if (isFloat) {
            node->value = digits.toDouble();
        } else {
            // The smallest kind that fits is chosen: 5 becomes an int, 2147483648 a qint64, and
            // digits beyond the range of qint64 a double.
            bool ok = false;
            const qint64 v = digits.toLongLong(&ok);
            if (!ok)
                node->value = digits.toDouble();
            else if (v >= INT_MIN && v <= INT_MAX)
                node->value = int(v);
            else
                node->value = v;
        }
        return node;
    }

    // Two quotes in a row stand for one quote in the value: 'it''s' gives it's. The bounds check
    // before looking at the next character matters when the closing quote ends the text.
    NodePtr parseString()
    {
        QString value;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("the text literal is not closed"));
            const QChar c = m_text[m_pos++];
            if (c == QLatin1Char('\'')) {
                if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\'')) {
                    value += c;
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += c;
        }
        auto node = std::make_unique<ExprNode>();
        node->value = value;
        return node;
    }

    // Shared by two limits: the height of the finished tree in measured() and the recursion of the
    // parser in nest().
    static constexpr int kMaxHeight = 200;

    // A reference, not a copy, so the text must outlive the parser. Expression::parse therefore
    // passes the string it has already stored in the expression.
    const QString& m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// ---- evaluation ----

bool isIntegral(const Variant& v)
{
    return v.kind() == VariantKind::Integer || v.kind() == VariantKind::Int64 || v.isEmpty();
}

// Reads a value as a number: empty values and blank texts are 0. A text is tried in the default
// locale first and in the C format second, so one that both can read takes the locale's value.
// Other texts and binary values throw.
double number(const Variant& v)
{
    if (v.isEmpty())
        return 0;
    if (v.kind() == VariantKind::String) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        double d = QLocale().toDouble(t, &ok);
        if (!ok)
            d = t.toDouble(&ok);
        if (!ok)
            throw ReportError(QStringLiteral("'%1' is not a number").arg(t));
        return d;
    }
    if (v.kind() == VariantKind::Bytes)
        throw ReportError(QStringLiteral("a binary value is not a number"));
    return v.toDouble();
}

// Keeps results in the narrower integer kind where they fit. Sums are computed in 64 bits first,
// so 2000000000 + 2000000000 gives 4000000000 as Int64 instead of overflowing an int.
Variant integralResult(qint64 v)
{
    if (v >= INT_MIN && v <= INT_MAX)
        return int(v);
    return v;
}

// Two texts compare by character code and case, so "10" sorts before "9" and "Z" before "a". The
// number 10 against the text "9" compares as numbers and is greater. An empty value beside a text
// goes with the texts instead of counting as 0.
int compareValues(const Variant& a, const Variant& b)
{
    const bool aText = a.kind() == VariantKind::String;
    const bool bText = b.kind() == VariantKind::String;
    if ((aText || a.isEmpty()) && (bText || b.isEmpty()) && (aText || bText)) {
        return QString::compare(a.toString(), b.toString());
    }
    if (aText != bText) {
        // A number against a text: as numbers when the text holds one, else as texts.
        const QString t = aText ? a.toString() : b.toString();
        bool ok = false;
        t.trimmed().toDouble(&ok);
        if (!ok)
            return QString::compare(aText ? a.toString() : plainText(a), bText ? b.toString() : plainText(b));
    }
    const double x = number(a);
    const double y = number(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

Variant arithmetic(const QString& op, const Variant& a, const Variant& b)
{
    // Text is tested first, so one text operand is enough to make + a concatenation, even beside a
    // date. The other operators turn texts into numbers: '5' - 2 is 3.
    if (op == QLatin1String("+") && (a.kind() == VariantKind::String || b.kind() == VariantKind::String))
        return QString(plainText(a) + plainText(b));
    if (op == QLatin1String("+") || op == QLatin1String("-")) {
        const bool aDate = a.kind() == VariantKind::DateTime;
        const bool bDate = b.kind() == VariantKind::DateTime;
        // A date moved by a number of days stays a date. The difference of two dates does not
        // enter here and falls through to the last return, giving a plain number of days.
        if (aDate != bDate || (aDate && op == QLatin1String("+"))) {
            const double days = op == QLatin1String("+") ? number(a) + number(b) : number(a) - number(b);
            return core::DateTime(days);
        }
        if (isIntegral(a) && isIntegral(b)) {
            const qint64 x = a.isEmpty() ? 0 : a.toInt64();
            const qint64 y = b.isEmpty() ? 0 : b.toInt64();
            return integralResult(op == QLatin1String("+") ? x + y : x - y);
        }
        return op == QLatin1String("+") ? number(a) + number(b) : number(a) - number(b);
    }
    if (op == QLatin1String("*")) {
        if (isIntegral(a) && isIntegral(b))
            return integralResult((a.isEmpty() ? 0 : a.toInt64()) * (b.isEmpty() ? 0 : b.toInt64()));
        return number(a) * number(b);
    }
    if (op == QLatin1String("/")) {
        const double y = number(b);
        if (y == 0)
            throw ReportError(QStringLiteral("division by zero"));
        // Division gives a double even for whole operands, so 6 / 2 is 3 as a floating value; div
        // is the operator that gives an integer.
        return number(a) / y;
    }
    // div and mod: integers.
    const qint64 y = qint64(std::trunc(number(b)));
    // The test comes after truncation, so a divisor between -1 and 1 counts as zero: 5 div 0.5
    // throws. Otherwise both sides lose their fractions first, 7.9 div 2.9 being 7 div 2 = 3, and
    // mod takes the sign of the left side: -7 mod 2 is -1.
    if (y == 0)
        throw ReportError(QStringLiteral("division by zero"));
    const qint64 x = qint64(std::trunc(number(a)));
    return integralResult(op == QLatin1String("div") ? x / y : x % y);
}

// Of the texts only "True", in any case, is true; '1' and 'yes' are false. An empty value is
// false, other kinds are true when not zero, and a binary value throws from number().
bool truth(const Variant& v)
{
    if (v.isEmpty())
        return false;
    if (v.kind() == VariantKind::String) {
        const QString t = v.toString();
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    return number(v) != 0;
}

// Anything but a date is taken as a count of days through number(). A text must therefore hold a
// number; it is not parsed as a written date.
core::DateTime dateOf(const Variant& v)
{
    if (v.kind() == VariantKind::DateTime)
        return v.toDateTime();
    return core::DateTime(number(v));
}

// Built-in functions call this before they touch their arguments, because they index the list
// without checking its size.
void requireArgs(const QString& name, const QList<Variant>& args, int min, int max)
{
    if (args.size() < min || args.size() > max)
        throw ReportError(QStringLiteral("%1 takes %2 arguments, not %3")
                              .arg(name, min == max ? QString::number(min) : QStringLiteral("%1 to %2").arg(min).arg(max))
                              .arg(args.size()));
}

using Builtin = Variant (*)(const QString& name, const QList<Variant>& args);

// Keys must be upper case, as callFunction looks up the upper-cased name. The entries receive
// evaluated arguments, which is why IIF and the aggregates are not among them.
const QHash<QString, Builtin>& builtins()
{
    static const QHash<QString, Builtin> table = {
        {QStringLiteral("FORMATFLOAT"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 2, 2);
             return widgets::FloatFormat::format(a[0].toString(), number(a[1]));
         }},
        {QStringLiteral("FORMATDATETIME"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 2, 2);
             return formatDateTimePattern(a[0].toString(), dateOf(a[1]));
         }},
        {QStringLiteral("COPY"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 3, 3);
             const QString s = plainText(a[0]);
             // Positions are 1-based: COPY('Report', 2, 3) is mid(1, 3), "epo". A start below 1 is
             // moved to 1 and a negative count becomes 0.
             const int from = std::max(1, int(number(a[1])));
             const int count = std::max(0, int(number(a[2])));
             return s.mid(from - 1, count);
         }},
        {QStringLiteral("LENGTH"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return int(plainText(a[0]).size());
         }},
        {QStringLiteral("POS"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 2, 2);
             // Gives a 1-based position. When nothing is found indexOf returns -1, so the result
             // is 0.
             return int(plainText(a[1]).indexOf(plainText(a[0])) + 1);
         }},
        {QStringLiteral("TRIM"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return plainText(a[0]).trimmed();
         }},
        {QStringLiteral("UPPERCASE"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return plainText(a[0]).toUpper();
         }},
        {QStringLiteral("LOWERCASE"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return plainText(a[0]).toLower();
         }},
        {QStringLiteral("INTTOSTR"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return QString::number(qint64(std::llround(number(a[0]))));
         }},
        {QStringLiteral("FLOATTOSTR"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return widgets::FloatFormat::general(number(a[0]));
         }},
        {QStringLiteral("STRTOFLOAT"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return number(a[0]);
         }},
        {QStringLiteral("STRTOINT"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return integralResult(qint64(std::llround(number(a[0]))));
         }},
        {QStringLiteral("DATETOSTR"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return plainText(dateOf(a[0]).datePart());
         }},
        {QStringLiteral("DATETIMETOSTR"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return formatDateTimePattern(QStringLiteral("c"), dateOf(a[0]));
         }},
        {QStringLiteral("TIMETOSTR"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             return formatDateTimePattern(QStringLiteral("hh:nn:ss"), dateOf(a[0]));
         }},
        {QStringLiteral("ABS"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             if (isIntegral(a[0]))
                 return integralResult(std::abs(a[0].toInt64()));
             return std::abs(number(a[0]));
         }},
        {QStringLiteral("INT"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             // Cuts towards zero and stays a double: -2.7 gives -2. FRAC returns the rest with the
             // same sign, about -0.7.
             return std::trunc(number(a[0]));
         }},
        {QStringLiteral("FRAC"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             const double v = number(a[0]);
             return v - std::trunc(v);
         }},
        {QStringLiteral("ROUND"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 1, 1);
             // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where Pascal's Round would
             // go to the even number.
             return integralResult(qint64(std::llround(number(a[0]))));
         }},
        {QStringLiteral("DATE"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 0, 0);
             return core::DateTime::today();
         }},
        {QStringLiteral("TIME"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 0, 0);
             // The clock is read once, so that both parts of the subtraction belong to the same
             // day even around midnight. What remains is the fraction of the day.
             const core::DateTime now = core::DateTime::now();
             return core::DateTime(now.days() - now.datePart().days());
         }},
        {QStringLiteral("NOW"),
         [](const QString& n, const QList<Variant>& a) -> Variant {
             requireArgs(n, a, 0, 0);
             return core::DateTime::now();
         }},
    };
    return table;
}

} // namespace

// Declared ahead because callFunction and evaluateNode call each other.
core::Variant evaluateNode(const ExprNode& node, ExpressionContext& context);

namespace {

// Names are resolved in a fixed order: aggregates, IIF, functions of the context, built-ins. A
// registered function can thus replace a built-in one, but not an aggregate or IIF.
Variant callFunction(const ExprNode& node, ExpressionContext& context)
{
    const QString upper = node.name.toUpper();
    // The aggregate gets the node itself, with its arguments not evaluated, so the context decides
    // for which rows they are computed.
    if (isAggregateFunction(upper))
        return context.aggregate(node);
    if (upper == QLatin1String("IIF")) {
        if (node.args.size() != 3)
            throw ReportError(QStringLiteral("IIF takes 3 arguments"));
        // Only the chosen branch is evaluated, so IIF(n = 0, 0, x / n) does not divide by zero.
        return truth(evaluateNode(*node.args[0], context)) ? evaluateNode(*node.args[1], context)
                                                           : evaluateNode(*node.args[2], context);
    }
    QList<Variant> args;
    args.reserve(qsizetype(node.args.size()));
    for (const auto& arg : node.args)
        args.append(evaluateNode(*arg, context));
    if (const ReportFunction* f = context.function(node.name))
        return (*f)(args);
    auto it = builtins().constFind(upper);
    if (it == builtins().constEnd())
        throw ReportError(QStringLiteral("unknown function %1").arg(node.name));
    return (*it)(node.name, args);
}

} // namespace

core::Variant evaluateNode(const ExprNode& node, ExpressionContext& context)
{
    switch (node.kind) {
    case ExprNode::Kind::Literal:
        return node.value;
    case ExprNode::Kind::Field:
        return context.field(node.name, node.field);
    case ExprNode::Kind::Variable: {
        const QString upper = node.name.toUpper();
        if (upper == QLatin1String("DATE") || upper == QLatin1String("TIME") || upper == QLatin1String("NOW")) {
            // Pascal calls functions without arguments without parentheses; a report variable
            // of the same name comes first.
            Variant v = context.variable(node.name);
            if (!v.isUnassigned())
                return v;
            // The parser turns a bare DATE into a variable node, so the call is made here with an
            // empty list. The pointer from the table is not checked: these three names must stay
            // in builtins().
            return (*builtins().value(upper))(node.name, {});
        }
        Variant v = context.variable(node.name);
        // An unassigned value is how the context says that it does not know the name, so it is an
        // error here and not an empty result.
        if (v.isUnassigned())
            throw ReportError(QStringLiteral("unknown variable %1").arg(node.name));
        return v;
    }
    case ExprNode::Kind::Unary: {
        const Variant v = evaluateNode(*node.args[0], context);
        if (node.op == QLatin1String("not"))
            return !truth(v);
        // The negation is done in 64 bits: the int -2147483648 becomes 2147483648 as Int64. The
        // literal -2147483648 goes the other way, parsed as a qint64 and narrowed to an int here.
        if (isIntegral(v))
            return integralResult(-(v.isEmpty() ? 0 : v.toInt64()));
        return -number(v);
    }
    case ExprNode::Kind::Binary: {
        const QString& op = node.op;
        if (op == QLatin1String("and")) {
            // The right side is evaluated only when the left is true, so "n <> 0 and x / n > 1"
            // does not fail for n = 0. "or" stops early in the same way when the left is true;
            // "xor" needs both sides.
            if (!truth(evaluateNode(*node.args[0], context)))
                return false;
            return truth(evaluateNode(*node.args[1], context));
        }
        if (op == QLatin1String("or")) {
            if (truth(evaluateNode(*node.args[0], context)))
                return true;
            return truth(evaluateNode(*node.args[1], context));
        }
        const Variant a = evaluateNode(*node.args[0], context);
        const Variant b = evaluateNode(*node.args[1], context);
        if (op == QLatin1String("xor"))
            return truth(a) != truth(b);
        if (op == QLatin1String("="))
            return compareValues(a, b) == 0;
        if (op == QLatin1String("<>"))
            return compareValues(a, b) != 0;
        if (op == QLatin1String("<"))
            return compareValues(a, b) < 0;
        if (op == QLatin1String(">"))
            return compareValues(a, b) > 0;
        if (op == QLatin1String("<="))
            return compareValues(a, b) <= 0;
        if (op == QLatin1String(">="))
            return compareValues(a, b) >= 0;
        // Whatever operator is left goes to arithmetic, which treats a name it does not know as
        // mod. A new operator needs its own branch before that point.
        return arithmetic(op, a, b);
    }
    case ExprNode::Kind::Call:
        return callFunction(node, context);
    }
    return {};
}

namespace {

// Visits a node before its arguments, from left to right, and goes into the arguments of calls and
// aggregates too.
void visitNode(const ExprNode& node, const std::function<void(const ExprNode&)>& visitor)
{
    visitor(node);
    for (const auto& arg : node.args)
        visitNode(*arg, visitor);
}

} // namespace

// Throws ExpressionError when the text does not parse, so a returned expression has its root set.
// visit and evaluate dereference m_root without a check and rely on that.
std::shared_ptr<const Expression> Expression::parse(const QString& text)
{
    auto e = std::make_shared<Expression>();
    e->m_text = text;
    Parser parser(e->m_text);
    e->m_root = parser.parseAll();
    return e;
}

void Expression::visit(const std::function<void(const ExprNode&)>& visitor) const
{
    visitNode(*m_root, visitor);
}

core::Variant Expression::evaluate(ExpressionContext& context) const
{
    return evaluateNode(*m_root, context);
}

// Accepts a name in any case. A name added here is sent to the context's aggregate before
// registered and built-in functions are looked at.
bool isAggregateFunction(const QString& name)
{
    const QString upper = name.toUpper();
    return upper == QLatin1String("SUM") || upper == QLatin1String("COUNT") || upper == QLatin1String("AVG")
           || upper == QLatin1String("MIN") || upper == QLatin1String("MAX");
}

// Text outside the brackets becomes segments with a null expression, and each bracketed part a
// segment with an empty text and a parsed expression. "No. [n]" gives "No. " and then n; an empty
// text gives an empty list. Empty brackets throw, as there is no expression in them.
QList<TextSegment> parseMemoText(const QString& text, QChar open, QChar close)
{
    QList<TextSegment> segments;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != open) {
            literal += text[i++];
            continue;
        }
        // Find the matching close outside text literals, counting nested brackets.
        qsizetype j = i + 1;
        int depth = 1;
        bool inQuote = false;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            // Brackets inside a quoted text do not count, so [Copy(s, 1, 2) + ']'] ends at the
            // last bracket. A doubled quote flips the flag twice and leaves it as it was.
            if (c == QLatin1Char('\''))
                inQuote = !inQuote;
            else if (!inQuote && c == open)
                ++depth;
            else if (!inQuote && c == close && --depth == 0)
                break;
        }
        if (j >= text.size())
            throw ExpressionError(QStringLiteral("'%1' without '%2'").arg(open).arg(close), int(i) + 1);
        if (!literal.isEmpty()) {
            segments.append({literal, nullptr});
            literal.clear();
        }
        const QString inner = text.mid(i + 1, j - i - 1);
        try {
            segments.append({QString(), Expression::parse(inner)});
        } catch (const ExpressionError& e) {
            // Turns the position within the brackets into one within the whole memo. In "Sum [a
            // +]" i is 4 and the parser reports 4, so the result is 4 + 1 + 4 = 9, the 1-based
            // place of the closing bracket.
            throw ExpressionError(QStringLiteral("in [%1]: %2").arg(inner, e.message()), int(i) + 1 + e.position());
        }
        i = j + 1;
    }
    if (!literal.isEmpty())
        segments.append({literal, nullptr});
    return segments;
}

// Gives other code the same rule that "not", "and", "or" and IIF use, so a condition means the
// same inside and outside an expression.
bool isTrue(const core::Variant& value)
{
    return truth(value);
}

// Follows the "=" of expressions except for binary values, which go to the Variant's own
// comparison because compareValues would throw for two of them. Values of different kinds can be
// equal: the number 5 equals the text "5".
bool valuesEqual(const core::Variant& a, const core::Variant& b)
{
    if (a.isEmpty() && b.isEmpty())
        return true;
    if (a.kind() == VariantKind::Bytes || b.kind() == VariantKind::Bytes)
        return a == b;
    return compareValues(a, b) == 0;
}

} // namespace reporting
