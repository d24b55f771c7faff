/*
 * Compiles filter texts and grid filters into a tree of nodes and tests rows against it. For a
 * text, tokenize() cuts the tokens and Compiler descends through OR, AND, NOT and single
 * predicates, choosing nodes that read a column directly where it can; grid filters use the same
 * kinds of node over virtual values. matches() packs store, row and virtual values into an
 * EvalContext and asks the root, where tests answer through test() and operands through value().
 * Nodes hold field indexes, so an expression fits only tables with the same field order. An
 * expression without a root passes each row.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/core/Compare.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DatasetError.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dataset {

namespace {

// What the nodes need to know about the row under test. store is null when matches() is called
// with virtual values alone; nodes that read columns dereference it unchecked, so such a call
// suits only trees without them. virtualValue may be null, and VirtualNode then reads null.
struct EvalContext {
    const TableStore* store;
    RowId row;
    const FilterExpression::VirtualValue* virtualValue;
};

// An operand's value during a test. Bool and Int use i, Real uses d, and text is read through s.
// ownedText backs s when the value made its own text; when it is null, s is a view into a column's
// cell and lasts only as long as that cell.
struct Val {
    enum Kind : quint8 { Null, Bool, Int, Real, Text, Bytes };
    Kind kind = Null;
    qint64 i = 0;
    double d = 0.0;
    TextView s;
    QString ownedText;
    QByteArray bytes;

    static Val text(QString t)
    {
        Val v;
        v.kind = Text;
        v.ownedText = std::move(t);
        v.s = TextView(v.ownedText);
        return v;
    }
    Val() = default;
    // A plain copy of s would still look into the source's text, so the view is taken again from
    // the copy's own; a borrowed view is copied as it is. Because the copy operations are
    // declared, the class has no implicit move, and std::move on a Val copies it.
    Val(const Val& o) : kind(o.kind), i(o.i), d(o.d), s(o.s), ownedText(o.ownedText), bytes(o.bytes)
    {
        if (!ownedText.isNull())
            s = TextView(ownedText);
    }
    Val& operator=(const Val& o)
    {
        kind = o.kind;
        i = o.i;
        d = o.d;
        ownedText = o.ownedText;
        bytes = o.bytes;
        s = ownedText.isNull() ? o.s : TextView(ownedText);
        return *this;
    }
    // Flags count as numbers with the value 0 or 1, so TRUE equals 1 in a comparison.
    bool isNumeric() const { return kind == Bool || kind == Int || kind == Real; }
    double number() const { return kind == Real ? d : double(i); }
};

// Unassigned and null both become Null. A date becomes a plain Real, the same form in which
// coerce() puts date literals, so the two compare as numbers.
Val fromVariant(const core::Variant& v)
{
    Val out;
    switch (v.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null:
        break;
    case core::VariantKind::Boolean:
        out.kind = Val::Bool;
        out.i = v.toBool() ? 1 : 0;
        break;
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
        out.kind = Val::Int;
        out.i = v.toInt64();
        break;
    case core::VariantKind::Double:
    case core::VariantKind::DateTime:
        out.kind = Val::Real;
        out.d = v.toDouble();
        break;
    case core::VariantKind::String:
        out = Val::text(v.toString());
        break;
    case core::VariantKind::Bytes:
        out.kind = Val::Bytes;
        out.bytes = v.toBytes();
        break;
    }
    return out;
}

QString textOf(const Val& v)
{
    switch (v.kind) {
    case Val::Null: return QString();
    case Val::Bool: return v.i ? QStringLiteral("True") : QStringLiteral("False");
    case Val::Int: return QString::number(v.i);
    case Val::Real: return QString::number(v.d, 'g', 15);
    case Val::Text: return v.s.toString();
    case Val::Bytes: return QString();
    }
    return QString();
}

std::optional<double> numberOf(TextView text)
{
    QString t = text.toString().trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The order of a against b as a negative, zero or positive number, or nothing when the two cannot
// be compared: one of them is null, or bytes meet another kind. Callers count nothing as a failed
// test, whatever the operator.
std::optional<int> compareVals(const Val& a, const Val& b, bool ci)
{
    if (a.kind == Val::Null || b.kind == Val::Null)
        return std::nullopt;
    if (a.isNumeric() && b.isNumeric()) {
        // Whole numbers are compared as qint64: 9007199254740993 and 9007199254740992 differ here
        // but would be equal as doubles.
        if (a.kind != Val::Real && b.kind != Val::Real)
            return core::threeWay(a.i, b.i);
        return core::threeWay(a.number(), b.number());
    }
    const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (a.kind == Val::Text && b.kind == Val::Text)
        return core::threeWay(a.s.compare(b.s, cs), 0);
    if (a.kind == Val::Bytes || b.kind == Val::Bytes) {
        if (a.kind != b.kind)
            return std::nullopt;
        return core::threeWay(a.bytes.compare(b.bytes), 0);
    }
    // A text against a number: as numbers when the text holds one.
    const Val& text = a.kind == Val::Text ? a : b;
    const Val& num = a.kind == Val::Text ? b : a;
    // The comparison runs from the number's side, so the result is negated when the text is a. For
    // '10' against 9, *d is 10 and threeWay(9, 10) is -1, so the answer is 1: the text is the
    // greater.
    if (const std::optional<double> d = numberOf(text.s)) {
        const int r = core::threeWay(num.number(), *d);
        return a.kind == Val::Text ? -r : r;
    }
    // The text holds no number, so the number is compared in its text form: 12 against 'abc'
    // compares "12" with "abc".
    const QString number = textOf(num);
    const int r = TextView(number).compare(text.s, cs);
    const int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
    return a.kind == Val::Text ? -sign : sign;
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// Only the sign of c counts, so the result of a text comparison can be passed in whatever its
// size.
bool apply(Op op, int c)
{
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Le: return c <= 0;
    case Op::Gt: return c > 0;
    case Op::Ge: return c >= 0;
    }
    return false;
}

// The operator for exchanged sides: 5 < a is the same test as a > 5. Equality and inequality stay
// as they are.
Op mirror(Op op)
{
    switch (op) {
    case Op::Lt: return Op::Gt;
    case Op::Le: return Op::Ge;
    case Op::Gt: return Op::Lt;
    case Op::Ge: return Op::Le;
    default: return op;
    }
}

} // namespace

// Base of both tests and operands; a class overrides the side it stands for, and the defaults
// answer for the other. A node may add a condition to the lists only if each row that passes its
// test meets that condition; adding none is correct for any node.
class FilterExpression::Node {
public:
    virtual ~Node() = default;
    virtual bool test(const EvalContext&) const { return false; }
    virtual Val value(const EvalContext&) const { return Val(); }
    // The field whose type a literal compared with this operand takes, or -1.
    virtual int typedField() const { return -1; }
    // Adds the text conditions this test implies; true when they are all it says.
    virtual bool textConditions(std::vector<FilterExpression::TextCondition>&) const { return false; }
    // Adds the integer conditions this test implies.
    virtual void intConditions(std::vector<FilterExpression::IntCondition>&) const {}
};

namespace {

using Node = FilterExpression::Node;
using NodePtr = std::unique_ptr<Node>;

// Reads a cell according to the column's storage. Text comes back as a view into the cell, without
// a copy. Flags share the integer storage, so the field type decides between Bool and Int. A cell
// without a value gives Null.
class ColumnNode : public Node {
public:
    ColumnNode(int column, FieldType type) : m_column(column), m_type(type) {}
    int column() const { return m_column; }
    bool isText() const { return m_type == FieldType::String || m_type == FieldType::Memo || m_type == FieldType::Guid; }
    int typedField() const override { return m_column; }
    Val value(const EvalContext& ctx) const override
    {
        const Column& c = ctx.store->column(m_column);
        Val v;
        if (!c.hasValue(ctx.row))
            return v;
        switch (c.storage()) {
        case Column::Storage::Int:
            v.kind = m_type == FieldType::Boolean ? Val::Bool : Val::Int;
            v.i = c.intAt(ctx.row);
            break;
        case Column::Storage::Real:
            v.kind = Val::Real;
            v.d = c.realAt(ctx.row);
            break;
        case Column::Storage::Text:
            v.kind = Val::Text;
            v.s = c.textAt(ctx.row);
            break;
        case Column::Storage::Bytes:
            v.kind = Val::Bytes;
            v.bytes = c.bytesAt(ctx.row);
            break;
        case Column::Storage::Variant:
            return fromVariant(c.variantAt(ctx.row));
        case Column::Storage::None:
            break;
        }
        return v;
    }

private:
    int m_column;
    FieldType m_type;
};

// softNull: an empty text reads as null (a grid's filter option).
class VirtualNode : public Node {
public:
    explicit VirtualNode(int field, bool softNull = false) : m_field(field), m_softNull(softNull) {}
    int typedField() const override { return m_field; }
    Val value(const EvalContext& ctx) const override
    {
        // A missing pointer and an empty function both read as null, so tests on the field then
        // behave as for a null cell.
        if (!ctx.virtualValue || !*ctx.virtualValue)
            return Val();
        Val v = fromVariant((*ctx.virtualValue)(ctx.row, m_field));
        if (m_softNull && v.kind == Val::Text && v.s.isEmpty())
            return Val();
        return v;
    }

private:
    int m_field;
    bool m_softNull;
};

class ConstNode : public Node {
public:
    explicit ConstNode(Val v) : m_value(std::move(v)) {}
    Val value(const EvalContext&) const override { return m_value; }
    const Val& constant() const { return m_value; }
    void setConstant(Val v) { m_value = std::move(v); }

private:
    Val m_value;
};

// Gives the first operand, or the second where the first is null. The call takes its type from the
// first operand, so in ISNULL(Price, '0') > '5' both literals are converted to the type of Price.
class IsNullFnNode : public Node {
public:
    IsNullFnNode(NodePtr a, NodePtr b) : m_a(std::move(a)), m_b(std::move(b)) {}
    int typedField() const override { return m_a->typedField(); }
    Val value(const EvalContext& ctx) const override
    {
        Val v = m_a->value(ctx);
        return v.kind == Val::Null ? m_b->value(ctx) : v;
    }
    Node* fallback() const { return m_b.get(); }

private:
    NodePtr m_a;
    NodePtr m_b;
};

// The general comparison, for operands that have no direct node. Null on either side fails all six
// operators. Since NotNode merely inverts, NOT (a = 1) passes a row whose a is null, while a <> 1
// rejects it.
class CompareNode : public Node {
public:
    CompareNode(Op op, NodePtr a, NodePtr b, bool ci) : m_op(op), m_a(std::move(a)), m_b(std::move(b)), m_ci(ci) {}
    bool test(const EvalContext& ctx) const override
    {
        const std::optional<int> c = compareVals(m_a->value(ctx), m_b->value(ctx), m_ci);
        return c && apply(m_op, *c);
    }

private:
    Op m_op;
    NodePtr m_a;
    NodePtr m_b;
    bool m_ci;
};

// Column against a constant, reading the column's vector directly: the common case.
template <Op O>
class IntColumnConst : public Node {
public:
    IntColumnConst(int column, qint64 c) : m_column(column), m_c(c) {}
    bool test(const EvalContext& ctx) const override
    {
        const Column& col = ctx.store->column(m_column);
        return col.hasValue(ctx.row) && apply(O, core::threeWay(col.intAt(ctx.row), m_c));
    }
    // Only equality ties the cell to a single value; the other operators add nothing.
    void intConditions(std::vector<FilterExpression::IntCondition>& out) const override
    {
        if constexpr (O == Op::Eq)
            out.push_back({m_column, m_c});
    }

private:
    int m_column;
    qint64 m_c;
};

// m_intStorage serves whole-number columns compared with a fraction: for Qty > 2.5 a cell of 3 is
// widened to 3.0 and passes. The flag must agree with the column's storage, since it picks the
// accessor.
template <Op O>
class RealColumnConst : public Node {
public:
    RealColumnConst(int column, double c, bool intStorage) : m_column(column), m_c(c), m_intStorage(intStorage) {}
    bool test(const EvalContext& ctx) const override
    {
        const Column& col = ctx.store->column(m_column);
        if (!col.hasValue(ctx.row))
            return false;
        const double v = m_intStorage ? double(col.intAt(ctx.row)) : col.realAt(ctx.row);
        return apply(O, core::threeWay(v, m_c));
    }

private:
    int m_column;
    double m_c;
    bool m_intStorage;
};

template <Op O>
class TextColumnConst : public Node {
public:
    // m_view looks into m_latin1 or m_c of this same node, so neither may change after
    // construction, and a copy of the node would look into the original's text.
    TextColumnConst(int column, QString c, bool ci) : m_column(column), m_c(std::move(c)), m_ci(ci)
    {
        // Latin-1 cells compare with Latin-1 bytes directly.
        if (TextView::fitsLatin1(m_c)) {
            m_latin1 = m_c.toLatin1();
            m_view = QLatin1StringView(m_latin1);
        } else {
            m_view = TextView(m_c);
        }
    }
    bool test(const EvalContext& ctx) const override
    {
        const Column& col = ctx.store->column(m_column);
        if (!col.hasValue(ctx.row))
            return false;
        const TextView v = col.textAt(ctx.row);
        // Case-sensitive equality needs no ordering, so the texts are only tested for being the
        // same. For Ne the right side is false, which turns the answer round.
        if constexpr (O == Op::Eq || O == Op::Ne) {
            if (!m_ci)
                return (v == m_view) == (O == Op::Eq);
        }
        return apply(O, v.compare(m_view, m_ci ? Qt::CaseInsensitive : Qt::CaseSensitive));
    }
    bool textConditions(std::vector<FilterExpression::TextCondition>& out) const override
    {
        if constexpr (O == Op::Eq) {
            // When case is ignored the text is handed out folded. The false says that it is the
            // cell's whole text, not just its beginning; LikeNode fills the same member.
            out.push_back({m_column, m_ci ? m_c.toCaseFolded() : m_c, false, m_ci});
            return true;
        } else {
            return false;
        }
    }

private:
    int m_column;
    QString m_c;
    QByteArray m_latin1;
    TextView m_view;
    bool m_ci;
};

// Turns the operator known at run time into a template argument, so the chosen node's test() has
// its operator fixed and does not look it up for each row.
template <template <Op> class N, typename... Args>
NodePtr makeForOp(Op op, Args&&... args)
{
    switch (op) {
    case Op::Eq: return std::make_unique<N<Op::Eq>>(std::forward<Args>(args)...);
    case Op::Ne: return std::make_unique<N<Op::Ne>>(std::forward<Args>(args)...);
    case Op::Lt: return std::make_unique<N<Op::Lt>>(std::forward<Args>(args)...);
    case Op::Le: return std::make_unique<N<Op::Le>>(std::forward<Args>(args)...);
    case Op::Gt: return std::make_unique<N<Op::Gt>>(std::forward<Args>(args)...);
    case Op::Ge: return std::make_unique<N<Op::Ge>>(std::forward<Args>(args)...);
    }
    return nullptr;
}

// % and _ wildcards, matched without recursion.
class LikeMatcher {
public:
    // The pattern is folded once here because the matching loop folds only the text. "AB%" becomes
    // a test for the beginning "AB", and "%" one for an empty beginning, which any text has. "AB"
    // and "A%B%" go through likeMatches(). When case is ignored the prefix form is not used.
    LikeMatcher(QString pattern, bool ci) : m_pattern(ci ? pattern.toCaseFolded() : std::move(pattern)), m_ci(ci)
    {
        // A literal before one closing %, the usual pattern, is a prefix (compared as Latin-1
        // bytes when it is Latin-1).
        const QStringView head = QStringView(m_pattern).chopped(m_pattern.endsWith(u'%') ? 1 : 0);
        m_prefixOnly = !ci && m_pattern.endsWith(u'%') && !head.contains(u'%') && !head.contains(u'_');
        if (m_prefixOnly) {
            if (TextView::fitsLatin1(head)) {
                m_latin1 = head.toLatin1();
                m_prefix = QLatin1StringView(m_latin1);
            } else {
                m_prefix = head;
            }
        }
    }

    // m_prefix points into this object's own strings; a copied matcher would still look into the
    // original's.
    LikeMatcher(const LikeMatcher&) = delete;
    LikeMatcher& operator=(const LikeMatcher&) = delete;

    bool matches(TextView text) const { return m_prefixOnly ? text.startsWith(m_prefix) : likeMatches(m_pattern, text, m_ci); }
    const QString& pattern() const { return m_pattern; }
    bool caseInsensitive() const { return m_ci; }

private:
    QString m_pattern;
    bool m_ci;
    bool m_prefixOnly = false;
    QByteArray m_latin1;
    TextView m_prefix; // into m_pattern or m_latin1
};

class LikeNode : public Node {
public:
    // Only a plain text column gets an index here. Other operands, such as lookup fields or
    // ISNULL(), leave it at -1 and go through value().
    LikeNode(NodePtr a, QString pattern, bool ci) : m_a(std::move(a)), m_matcher(std::move(pattern), ci)
    {
        if (const auto* column = dynamic_cast<const ColumnNode*>(m_a.get()); column && column->isText())
            m_textColumn = column->column();
    }
    bool test(const EvalContext& ctx) const override
    {
        if (m_textColumn >= 0) {
            // A text column's cell, read in place.
            const Column& c = ctx.store->column(m_textColumn);
            return c.hasValue(ctx.row) && m_matcher.matches(c.textAt(ctx.row));
        }
        const Val v = m_a->value(ctx);
        if (v.kind == Val::Null || v.kind == Val::Bytes)
            return false;
        if (v.kind == Val::Text)
            return m_matcher.matches(v.s);
        // Numbers and flags are matched in their text form, so 12 passes the pattern '1%'.
        return m_matcher.matches(textOf(v));
    }
    // The literal before the first wildcard: what every text that matches begins with.
    bool textConditions(std::vector<FilterExpression::TextCondition>& out) const override
    {
        // A condition names a column, so an operand that is not a text column has none to offer.
        if (m_textColumn < 0)
            return false;
        const QString& pattern = m_matcher.pattern();
        // For 'ab%' head is 2 and rest 3, the full length: the beginning "ab" says all. For 'ab%c'
        // rest is 3 of 4, so the condition holds but the rows still need testing. For 'ab' head is
        // the full length, and the condition is the exact text. '%b' has no literal start and adds
        // nothing.
        qsizetype head = 0;
        while (head < pattern.size() && pattern[head] != u'%' && pattern[head] != u'_')
            ++head;
        if (head == 0)
            return false;
        qsizetype rest = head;
        while (rest < pattern.size() && pattern[rest] == u'%')
            ++rest;
        out.push_back({m_textColumn, pattern.left(head), head < pattern.size(), m_matcher.caseInsensitive()});
        return rest == pattern.size();
    }

private:
    NodePtr m_a;
    LikeMatcher m_matcher;
    int m_textColumn = -1;
};

// Walks the list until an item is equal. Null equals nothing in compareVals(), so a null operand
// fails even when the list holds a null.
class InNode : public Node {
public:
    InNode(NodePtr a, std::vector<Val> list, bool ci) : m_a(std::move(a)), m_list(std::move(list)), m_ci(ci) {}
    bool test(const EvalContext& ctx) const override
    {
        const Val v = m_a->value(ctx);
        for (const Val& item : m_list) {
            const std::optional<int> c = compareVals(v, item, m_ci);
            if (c && *c == 0)
                return true;
        }
        return false;
    }

private:
    NodePtr m_a;
    std::vector<Val> m_list;
    bool m_ci;
};

class IsNullNode : public Node {
public:
    IsNullNode(NodePtr a, bool negate) : m_a(std::move(a)), m_negate(negate) {}
    bool test(const EvalContext& ctx) const override { return (m_a->value(ctx).kind == Val::Null) != m_negate; }

private:
    NodePtr m_a;
    bool m_negate;
};

// A chain of AND or of OR as one node over all its terms, so that the long chains built one term
// per row are tested in a loop and freed without recursion.
template <bool IsAnd>
class ChainNode : public Node {
public:
    explicit ChainNode(std::vector<NodePtr> terms) : m_terms(std::move(terms)) {}
    bool test(const EvalContext& ctx) const override
    {
        // The first term that differs from IsAnd settles the result: a false term ends an AND, a
        // true one ends an OR. Later terms are then not evaluated.
        for (const NodePtr& t : m_terms)
            if (t->test(ctx) != IsAnd)
                return !IsAnd;
        return IsAnd;
    }
    // Rows that pass an AND meet the conditions of each term, so they can be gathered. Of an OR no
    // single term has to hold, so it offers none.
    bool textConditions(std::vector<FilterExpression::TextCondition>& out) const override
    {
        if constexpr (IsAnd) {
            bool whole = true;
            // The call must stand before "&& whole". The other way round, the terms after the
            // first incomplete one would be skipped and their conditions lost.
            for (const NodePtr& t : m_terms)
                whole = t->textConditions(out) && whole;
            return whole;
        } else {
            return false;
        }
    }
    void intConditions(std::vector<FilterExpression::IntCondition>& out) const override
    {
        if constexpr (IsAnd)
            for (const NodePtr& t : m_terms)
                t->intConditions(out);
    }

private:
    std::vector<NodePtr> m_terms;
};

using AndNode = ChainNode<true>;
using OrNode = ChainNode<false>;

// Inherits the empty condition lists on purpose of correctness: what the inner test implies does
// not hold for the rows that pass its negation.
class NotNode : public Node {
public:
    explicit NotNode(NodePtr a) : m_a(std::move(a)) {}
    bool test(const EvalContext& ctx) const override { return !m_a->test(ctx); }

private:
    NodePtr m_a;
};

// --- lexer and parser ---

struct Token {
    enum Kind { End, Ident, String, Number, LParen, RParen, Comma, Compare, Minus };
    Kind kind = End;
    QString text; // identifier (as written), string content, number text
    Op op = Op::Eq;
    int pos = 1;  // 1-based
};

// Cuts the whole text before any parsing, so an unexpected character is reported even when a
// grammar error stands earlier. Keywords come out as Ident and are recognised by the parser. The
// list ends with an End token placed one past the text; Compiler's peek() and take() rely on its
// being there.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto fail = [](const QString& what, qsizetype at) { throw FilterError(what, int(at) + 1); };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = int(i) + 1;
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            t.kind = Token::Ident;
            t.text = s.mid(start, i - start);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            const qsizetype start = i;
            while (i < n && s[i].isDigit())
                ++i;
            if (i < n && s[i] == u'.') {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            // The exponent is taken only when digits follow it. "1e5" is one number; in "1e" the
            // scan stops before the e, and the check below refuses it, as it does "12abc".
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            if (i < n && (s[i].isLetter() || s[i] == u'_'))
                fail(QStringLiteral("malformed number"), start);
            t.kind = Token::Number;
            t.text = s.mid(start, i - start);
        } else if (c == u'\'') {
            ++i;
            QString text;
            for (;;) {
                // The helper adds 1 to a 0-based offset, hence the subtraction; the error points
                // at the opening quote.
                if (i >= n)
                    fail(QStringLiteral("unterminated text literal"), t.pos - 1);
                if (s[i] == u'\'') {
                    // A doubled quote stands for one: 'it''s' is read as it's.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            t.kind = Token::String;
            t.text = text;
        } else if (c == u'(') {
            t.kind = Token::LParen;
            ++i;
        } else if (c == u')') {
            t.kind = Token::RParen;
            ++i;
        } else if (c == u',') {
            t.kind = Token::Comma;
            ++i;
        } else if (c == u'-') {
            // The sign is a token of its own, joined with a number by literal(). There is no
            // subtraction, so "a - 1" is refused by the parser.
            t.kind = Token::Minus;
            ++i;
        } else if (c == u'=') {
            t.kind = Token::Compare;
            t.op = Op::Eq;
            ++i;
        } else if (c == u'<') {
            t.kind = Token::Compare;
            ++i;
            if (i < n && s[i] == u'>') {
                t.op = Op::Ne;
                ++i;
            } else if (i < n && s[i] == u'=') {
                t.op = Op::Le;
                ++i;
            } else {
                t.op = Op::Lt;
            }
        } else if (c == u'>') {
            t.kind = Token::Compare;
            ++i;
            if (i < n && s[i] == u'=') {
                t.op = Op::Ge;
                ++i;
            } else {
                t.op = Op::Gt;
            }
        } else {
            fail(QStringLiteral("unexpected character '%1'").arg(c), i);
        }
        tokens.push_back(std::move(t));
    }
    Token end;
    end.pos = int(n) + 1;
    tokens.push_back(end);
    return tokens;
}

// Tries the forms with a time first, then the plain dates; a form must fit the whole text. In the
// slashed forms the day comes before the month: "3/4/2024 8:05" is 3 April, five past eight. The
// result is a day count, the scale on which date fields are compared.
std::optional<double> parseDate(const QString& text)
{
    const QString t = text.trimmed();
    static const char* const dateTimeFormats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy H:mm:ss",
                                                  "d/M/yyyy H:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
                                                  "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm"};
    for (const char* f : dateTimeFormats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return core::DateTime::fromQDateTime(dt).days();
    }
    static const char* const dateFormats[] = {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"};
    for (const char* f : dateFormats) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return core::DateTime::fromDate(d).days();
    }
    return std::nullopt;
}

// A recursive descent parser with one method per level of precedence: expression() for OR, term()
// for AND, factor() for NOT and parentheses, predicate() for a single test. a = 1 OR b = 2 AND c =
// 3 therefore groups the last two. The field list is held by reference and used only while
// compiling; the nodes take indexes and types out of it.
class Compiler {
public:
    Compiler(const QString& text, const QList<Field>& fields, bool ci)
        : m_tokens(tokenize(text)), m_fields(fields), m_ci(ci)
    {
    }

    NodePtr run()
    {
        // A text without tokens gives no tree, which matches() takes as a pass for each row.
        if (peek().kind == Token::End)
            return nullptr;
        NodePtr root = expression();
        if (peek().kind != Token::End)
            fail(peek().kind == Token::RParen ? QStringLiteral("unbalanced ')'") : QStringLiteral("expected AND, OR or the end of the expression"));
        return root;
    }

private:
    // Looking past the end gives the End token, and take() does not step beyond it, so no caller
    // has to check the length. The list does not change after construction, so a reference from
    // peek() stays valid after take().
    const Token& peek(int ahead = 0) const { return m_tokens[std::min(m_at + size_t(ahead), m_tokens.size() - 1)]; }
    const Token& take() { return m_tokens[m_at < m_tokens.size() - 1 ? m_at++ : m_at]; }
    bool isKeyword(const Token& t, const char* word) const
    {
        return t.kind == Token::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void fail(const QString& what, int pos = -1, bool unsupported = false) const
    {
        throw FilterError(what, pos < 0 ? peek().pos : pos, unsupported);
    }
    void expect(Token::Kind kind, const QString& what)
    {
        if (peek().kind != kind)
            fail(QStringLiteral("expected %1").arg(what));
        take();
    }

    NodePtr expression()
    {
        std::vector<NodePtr> terms;
        terms.push_back(term());
        while (isKeyword(peek(), "or")) {
            take();
            terms.push_back(term());
        }
        return terms.size() == 1 ? std::move(terms.front()) : std::make_unique<OrNode>(std::move(terms));
    }

    NodePtr term()
    {
        std::vector<NodePtr> factors;
        factors.push_back(factor());
        while (isKeyword(peek(), "and")) {
            take();
            factors.push_back(factor());
        }
        return factors.size() == 1 ? std::move(factors.front()) : std::make_unique<AndNode>(std::move(factors));
    }

    // Parentheses, NOT and ISNULL nest; past kMaxDepth levels the expression is refused rather
    // than run out of stack.
    void enter()
    {
        // Chains of AND and OR are read in loops and do not add to the depth. When fail() throws,
        // the count is not wound back; the compiler is thrown away with it.
        if (++m_depth > kMaxDepth)
            fail(QStringLiteral("the expression nests deeper than %1 levels").arg(kMaxDepth));
    }
    void leave() { --m_depth; }

    NodePtr factor()
    {
        // NOT takes one factor only: NOT a = 1 AND b = 2 means (NOT a = 1) AND b = 2.
        if (isKeyword(peek(), "not")) {
            take();
            enter();
            NodePtr inner = factor();
            leave();
            return std::make_unique<NotNode>(std::move(inner));
        }
        // Parentheses enclose a complete test, not an operand, so (a) = 1 fails at the closing
        // parenthesis.
        if (peek().kind == Token::LParen) {
            take();
            enter();
            NodePtr inner = expression();
            expect(Token::RParen, QStringLiteral("')'"));
            leave();
            return inner;
        }
        return predicate();
    }

    NodePtr predicate()
    {
        const int start = peek().pos;
        NodePtr left = operand();
        const Token& t = peek();
        if (t.kind == Token::Compare) {
            const Op op = take().op;
            // Such a comparison would fail for each row, so it is refused with a message that
            // names the working form.
            if (isKeyword(peek(), "null"))
                fail(QStringLiteral("compare with NULL using IS NULL or IS NOT NULL"));
            const int rightPos = peek().pos;
            NodePtr right = operand();
            return comparison(op, std::move(left), std::move(right), start, rightPos);
        }
        if (isKeyword(t, "not")) {
            const Token& next = peek(1);
            // The last argument marks these as valid forms that are not evaluated, which
            // isUnsupported() reports; other errors leave it false. The position is that of NOT.
            if (isKeyword(next, "like") || isKeyword(next, "in") || isKeyword(next, "between"))
                fail(QStringLiteral("NOT %1 is not supported").arg(next.text.toUpper()), t.pos, true);
            fail(QStringLiteral("expected LIKE, IN or BETWEEN after NOT"));
        }
        if (isKeyword(t, "between"))
            fail(QStringLiteral("BETWEEN is not supported"), t.pos, true);
        if (isKeyword(t, "like")) {
            take();
            if (peek().kind != Token::String)
                fail(QStringLiteral("expected a quoted pattern after LIKE"));
            return std::make_unique<LikeNode>(std::move(left), take().text, m_ci);
        }
        if (isKeyword(t, "in")) {
            take();
            expect(Token::LParen, QStringLiteral("'(' after IN"));
            std::vector<Val> list;
            // Each literal is converted to the operand's type with its own position for errors:
            // for a text field, Code IN (1, 2) compares with "1" and "2". The list needs at least
            // one value, and NULL is refused by literal().
            const int field = left->typedField();
            for (;;) {
                const int at = peek().pos;
                Val v = literal();
                list.push_back(field >= 0 ? coerce(v, field, at) : v);
                if (peek().kind == Token::Comma) {
                    take();
                    continue;
                }
                expect(Token::RParen, QStringLiteral("',' or ')' in the IN list"));
                break;
            }
            return std::make_unique<InNode>(std::move(left), std::move(list), m_ci);
        }
        if (isKeyword(t, "is")) {
            take();
            bool negate = false;
            if (isKeyword(peek(), "not")) {
                take();
                negate = true;
            }
            if (!isKeyword(peek(), "null"))
                fail(QStringLiteral("expected NULL after IS"));
            take();
            return std::make_unique<IsNullNode>(std::move(left), negate);
        }
        if (t.kind == Token::End)
            fail(QStringLiteral("unexpected end of the expression; expected a comparison"));
        fail(QStringLiteral("expected a comparison after the operand at position %1").arg(start));
    }

    Val literal()
    {
        const Token& t = peek();
        if (t.kind == Token::String) {
            return Val::text(take().text);
        }
        if (t.kind == Token::Minus || t.kind == Token::Number) {
            bool negative = false;
            if (t.kind == Token::Minus) {
                take();
                negative = true;
                if (peek().kind != Token::Number)
                    fail(QStringLiteral("expected a number after '-'"));
            }
            const Token& num = take();
            Val v;
            bool ok = false;
            // Whole numbers stay integers. What toLongLong() refuses, such as "2.5", "1e3" or a
            // number beyond 64 bits, is read as a Real instead, so 1e3 becomes the Real 1000.
            const qint64 i = num.text.toLongLong(&ok);
            if (ok) {
                v.kind = Val::Int;
                v.i = negative ? -i : i;
            } else {
                const double d = num.text.toDouble(&ok);
                if (!ok || !std::isfinite(d))
                    fail(QStringLiteral("malformed number"), num.pos);
                v.kind = Val::Real;
                v.d = negative ? -d : d;
            }
            return v;
        }
        if (isKeyword(t, "true") || isKeyword(t, "false")) {
            Val v;
            v.kind = Val::Bool;
            v.i = isKeyword(take(), "true") ? 1 : 0;
            return v;
        }
        if (t.kind == Token::End)
            fail(QStringLiteral("unexpected end of the expression; expected a value"));
        fail(QStringLiteral("expected a value"));
    }

    NodePtr operand()
    {
        const Token& t = peek();
        if (t.kind == Token::Ident && !isKeyword(t, "true") && !isKeyword(t, "false")) {
            // ISNULL is a function only before an opening parenthesis; otherwise the word is
            // looked up as a field name.
            if (isKeyword(t, "isnull") && peek(1).kind == Token::LParen) {
                take();
                take();
                enter();
                NodePtr a = operand();
                expect(Token::Comma, QStringLiteral("',' in ISNULL"));
                const int at = peek().pos;
                NodePtr b = operand();
                expect(Token::RParen, QStringLiteral("')' closing ISNULL"));
                leave();
                // The fallback takes the first operand's type, so either outcome compares in the
                // same way: with a date field first, '01/02/2024' becomes a day count here.
                if (auto* c = dynamic_cast<ConstNode*>(b.get()); c && a->typedField() >= 0)
                    c->setConstant(coerce(c->constant(), a->typedField(), at));
                return std::make_unique<IsNullFnNode>(std::move(a), std::move(b));
            }
            // These words are refused in any case, before the fields are searched, so a field with
            // such a name cannot be used in a filter text.
            for (const char* word : {"and", "or", "not", "like", "in", "is", "null", "between"})
                if (isKeyword(t, word))
                    fail(QStringLiteral("expected a field or a value, found %1").arg(t.text.toUpper()));
            const int index = fieldIndex(t.text);
            if (index < 0)
                fail(QStringLiteral("unknown field %1").arg(t.text));
            take();
            const Field& f = m_fields[index];
            // Lookup fields are read through the virtual value function. The others, calculated
            // fields included, are read from the store's column.
            if (f.isLookup())
                return std::make_unique<VirtualNode>(index);
            return std::make_unique<ColumnNode>(index, f.type());
        }
        return std::make_unique<ConstNode>(literal());
    }

    // Gives the first field of that name, ignoring case. The index serves as column number in the
    // store and as field number for virtual values, so the list must be in the table's order.
    int fieldIndex(const QString& name) const
    {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // A literal in the terms of the field it is compared with.
    Val coerce(const Val& v, int field, int pos) const
    {
        const Field& f = m_fields[field];
        Val out;
        // Done once while compiling, so a literal that does not suit its field is an error with a
        // position instead of a test that fails on each row.
        switch (f.type()) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Guid:
            return Val::text(textOf(v));
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::AutoInc:
        case FieldType::Float:
            if (v.kind == Val::Text) {
                const std::optional<double> d = numberOf(v.s);
                if (!d)
                    fail(QStringLiteral("'%1' is not a number for field %2").arg(v.s.toString(), f.name()), pos);
                // Whole values go back to Int so that whole-number columns keep their exact
                // comparison; '10' becomes Int 10, and '1,5' stays Real 1.5. The limit lies below
                // 2^53, about 9.007e15, up to which a double holds whole numbers exactly.
                if (*d == std::floor(*d) && std::fabs(*d) < 9e15) {
                    out.kind = Val::Int;
                    out.i = qint64(*d);
                } else {
                    out.kind = Val::Real;
                    out.d = *d;
                }
                return out;
            }
            out = v;
            // A flag literal against a number field counts as 1 or 0.
            if (out.kind == Val::Bool)
                out.kind = Val::Int;
            return out;
        case FieldType::Boolean:
            out.kind = Val::Bool;
            if (v.kind == Val::Text) {
                const QString trimmed = v.s.toString().trimmed();
                const QStringView s = trimmed;
                // Takes true and false in any case, or a number: '0' is false and '2' is true. The
                // stored value is 0 or 1, so equality with a flag works.
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    out.i = 1;
                else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    out.i = 0;
                else if (const std::optional<double> d = numberOf(s))
                    out.i = *d != 0.0;
                else
                    fail(QStringLiteral("'%1' is not a flag value for field %2").arg(v.s.toString(), f.name()), pos);
                return out;
            }
            out.i = v.number() != 0.0;
            return out;
        case FieldType::DateTime:
            if (v.kind == Val::Text) {
                const std::optional<double> days = parseDate(v.s.toString());
                if (!days)
                    fail(QStringLiteral("'%1' is not a date for field %2").arg(v.s.toString(), f.name()), pos);
                out.kind = Val::Real;
                out.d = *days;
                return out;
            }
            if (v.kind == Val::Bool)
                fail(QStringLiteral("a flag cannot be compared with the date field %1").arg(f.name()), pos);
            // A number against a date field is read as a day count.
            out.kind = Val::Real;
            out.d = v.number();
            return out;
        case FieldType::Blob:
            fail(QStringLiteral("the binary field %1 can only be tested with IS NULL").arg(f.name()), pos);
        case FieldType::Variant:
            // An untyped field gives no type to convert to; compareVals() settles the kinds for
            // each row.
            return v;
        }
        return v;
    }

    NodePtr comparison(Op op, NodePtr left, NodePtr right, int leftPos, int rightPos)
    {
        // These point into left and right, so they may be used only until the operands are moved
        // into the final node.
        auto* lc = dynamic_cast<ConstNode*>(left.get());
        auto* rc = dynamic_cast<ConstNode*>(right.get());
        // A literal is converted only when the other side has a field. This must come before the
        // fast paths, which read the constant by the field's type without checking its kind.
        if (rc && !lc && left->typedField() >= 0)
            rc->setConstant(coerce(rc->constant(), left->typedField(), rightPos));
        if (lc && !rc && right->typedField() >= 0)
            lc->setConstant(coerce(lc->constant(), right->typedField(), leftPos));
        if (!lc && rc) {
            if (NodePtr fast = fastPath(op, *left, rc->constant()))
                return fast;
        }
        if (lc && !rc) {
            // With the constant on the left the sides change places: 5 < Qty is built as Qty > 5.
            if (NodePtr fast = fastPath(mirror(op), *right, lc->constant()))
                return fast;
        }
        if (!lc && !rc) {
            const int lf = left->typedField(), rf = right->typedField();
            // A binary field against a literal was already refused in coerce(); this catches a
            // binary field on either side of two fields.
            if (lf >= 0 && rf >= 0 && (m_fields[lf].type() == FieldType::Blob || m_fields[rf].type() == FieldType::Blob))
                fail(QStringLiteral("binary fields cannot be compared"), leftPos);
        }
        return std::make_unique<CompareNode>(op, std::move(left), std::move(right), m_ci);
    }

    // Picks a node that reads the column directly, or gives null, and comparison() then builds a
    // CompareNode. Lookup fields, ISNULL() and untyped columns take that second way.
    NodePtr fastPath(Op op, const Node& side, const Val& c) const
    {
        const auto* col = dynamic_cast<const ColumnNode*>(&side);
        if (!col || c.kind == Val::Null)
            return nullptr;
        switch (m_fields[col->column()].type()) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Guid:
            return makeForOp<TextColumnConst>(op, col->column(), c.s.toString(), m_ci);
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            // The fraction must be kept: cutting Qty < 2.5 down to Qty < 2 would lose the rows
            // where Qty is 2.
            if (c.kind == Val::Real)
                return makeForOp<RealColumnConst>(op, col->column(), c.d, true);
            return makeForOp<IntColumnConst>(op, col->column(), c.i);
        case FieldType::Float:
        case FieldType::DateTime:
            // number() also turns a whole literal into a double, so Price = 5 compares with 5.0.
            return makeForOp<RealColumnConst>(op, col->column(), c.number(), false);
        default:
            return nullptr;
        }
    }

    static constexpr int kMaxDepth = 256;

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    const QList<Field>& m_fields;
    bool m_ci;
    int m_depth = 0;
};

} // namespace

// Throws FilterError for a text that does not compile. The compiler and its reference to fields
// are gone on return; the tree keeps nothing of them. The text is kept as given.
FilterExpression FilterExpression::compile(const QString& text, const QList<Field>& fields, Options options)
{
    FilterExpression e;
    e.m_text = text;
    e.m_root = Compiler(text, fields, options.caseInsensitive).run();
    return e;
}

namespace {

// A grid condition's value in the field's type.
Val gridValue(const core::Variant& value, const Field& field, const FilterOptions& options)
{
    Val out;
    // With softCompare, a text that does not convert, such as 'abc' for an Integer field, stays a
    // text and is compared by the mixed rules of compareVals(). Without it the ConversionError
    // leaves fromGridFilter().
    if (options.softCompare && value.kind() == core::VariantKind::String && !field.isText()) {
        try {
            out = fromVariant(field.convert(value));
        } catch (const core::ConversionError&) {
            out = fromVariant(value);
        }
    } else {
        out = fromVariant(field.convert(value));
    }
    // VirtualNode does the same for the cells. An equality with an empty text thus becomes a null
    // test that finds null and empty cells alike.
    if (options.softNull && out.kind == Val::Text && out.s.isEmpty())
        return Val();
    return out;
}

// A grid condition over the field read as a virtual value; its values already of the field's type.
NodePtr gridCondition(const GridFilterCondition& c, int index, const Field& field, const FilterOptions& options)
{
    using GridOp = GridFilterCondition::Operator;
    const bool ci = options.caseInsensitive;
    auto operand = [&] { return std::make_unique<VirtualNode>(index, options.softNull); };
    // A value the condition does not supply reads as null. A Between with one value compares its
    // upper bound with null, which fails, so no row passes.
    auto constant = [&](int i) { return gridValue(i < c.values.size() ? c.values[i] : core::Variant::null(), field, options); };
    auto compare = [&](Op op, int i) -> NodePtr {
        return std::make_unique<CompareNode>(op, operand(), std::make_unique<ConstNode>(constant(i)), ci);
    };
    // Inverting lets null cells through: NotLike, NotInList and NotBetween pass them, while
    // NotEqual, built as a comparison, rejects them. ignoreNull, below, takes them out of the
    // first three.
    auto negated = [](NodePtr n) -> NodePtr { return std::make_unique<NotNode>(std::move(n)); };
    auto condition = [&]() -> NodePtr {
        switch (c.op) {
        case GridOp::Equal:
        case GridOp::NotEqual: return compare(c.op == GridOp::Equal ? Op::Eq : Op::Ne, 0);
        case GridOp::Less: return compare(Op::Lt, 0);
        case GridOp::LessOrEqual: return compare(Op::Le, 0);
        case GridOp::Greater: return compare(Op::Gt, 0);
        case GridOp::GreaterOrEqual: return compare(Op::Ge, 0);
        case GridOp::Like:
        case GridOp::NotLike: {
            NodePtr like = std::make_unique<LikeNode>(operand(), c.values.value(0).toString(), ci);
            return c.op == GridOp::Like ? std::move(like) : negated(std::move(like));
        }
        case GridOp::Between:
        case GridOp::NotBetween: {
            std::vector<NodePtr> bounds;
            bounds.push_back(compare(Op::Ge, 0));
            bounds.push_back(compare(Op::Le, 1));
            NodePtr in = std::make_unique<AndNode>(std::move(bounds));
            return c.op == GridOp::Between ? std::move(in) : negated(std::move(in));
        }
        case GridOp::InList:
        case GridOp::NotInList: {
            std::vector<Val> list;
            // An empty list becomes a single null, which equals nothing, so the list test fails
            // for each cell.
            for (int i = 0; i < std::max<qsizetype>(c.values.size(), 1); ++i)
                list.push_back(constant(i));
            NodePtr in = std::make_unique<InNode>(operand(), std::move(list), ci);
            return c.op == GridOp::InList ? std::move(in) : negated(std::move(in));
        }
        }
        return nullptr;
    };
    // Must come before condition(), whose comparison with null could not pass. It also returns
    // ahead of the ignoreNull step, which would contradict a test for null.
    if ((c.op == GridOp::Equal || c.op == GridOp::NotEqual) && constant(0).kind == Val::Null)
        return std::make_unique<IsNullNode>(operand(), c.op == GridOp::NotEqual);
    NodePtr node = condition();
    if (!options.ignoreNull || !node)
        return node;
    std::vector<NodePtr> terms;
    // The null test stands first: the AND ends there for null cells, before a negated test can let
    // them pass.
    terms.push_back(std::make_unique<IsNullNode>(operand(), true));
    terms.push_back(std::move(node));
    return std::make_unique<AndNode>(std::move(terms));
}

} // namespace

FilterExpression FilterExpression::fromGridFilter(const GridFilter& filter, const QList<Field>& fields, Options options)
{
    std::vector<NodePtr> terms;
    // A condition on a field that is not in the list is left out. If none remains, the expression
    // is empty and passes each row. The index found here is the field number later handed to the
    // virtual value function.
    for (const GridFilterCondition& c : filter.conditions) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].name().compare(c.field, Qt::CaseInsensitive) == 0) {
                terms.push_back(gridCondition(c, i, fields[i], options));
                break;
            }
        }
    }
    FilterExpression e;
    if (terms.empty())
        return e;
    e.m_text = filter.text();
    if (filter.join == GridFilter::Join::Or)
        e.m_root = std::make_shared<OrNode>(std::move(terms));
    else
        e.m_root = std::make_shared<AndNode>(std::move(terms));
    return e;
}

bool FilterExpression::matches(RowId row, const VirtualValue& value) const
{
    if (!m_root)
        return true;
    // There is no store in this context, so the call suits expressions from fromGridFilter(),
    // whose nodes read virtual values. A compiled text that names a stored column needs the
    // overload that takes a store.
    const EvalContext ctx{nullptr, row, &value};
    return m_root->test(ctx);
}

QString FilterExpression::gridFilterRefusalMessage()
{
    return QStringLiteral("La condición del filtro no está implementada. No se pueden usar las funciones NOT LIKE, NOT IN y BETWEEN.");
}

// Compiles the text only to see whether it can be; the result is dropped. Any FilterError, an
// unknown field or a bad literal included, gives the same message.
std::optional<QString> FilterExpression::gridFilterRefusal(const QString& text, const QList<Field>& fields)
{
    try {
        compile(text, fields);
    } catch (const FilterError&) {
        return gridFilterRefusalMessage();
    }
    return std::nullopt;
}

// Gathers what the tree implies about text columns. Unless whole is set, meeting the conditions is
// necessary but not enough, and a row found by them still has to pass matches().
FilterExpression::TextConditions FilterExpression::textConditions() const
{
    TextConditions out;
    if (m_root)
        out.whole = m_root->textConditions(out.conditions);
    return out;
}

// Id = 5 AND Name LIKE 'a%' gives the column of Id with 5. Nothing here tells whether the
// conditions say everything, so rows found by them still need matches().
std::vector<FilterExpression::IntCondition> FilterExpression::intConditions() const
{
    std::vector<IntCondition> out;
    if (m_root)
        m_root->intConditions(out);
    return out;
}

// virtualValue matters only for lookup fields; without it they read as null.
bool FilterExpression::matches(const TableStore& store, RowId row, const VirtualValue* virtualValue) const
{
    if (!m_root)
        return true;
    const EvalContext ctx{&store, row, virtualValue};
    return m_root->test(ctx);
}

namespace {

template <typename Text>
bool likeMatchesIn(QStringView pattern, Text text, bool caseInsensitive)
{
    // Folds the text's side only, so the pattern has to arrive case-folded when case is ignored,
    // as LikeMatcher hands it over.
    auto same = [caseInsensitive](QChar p, QChar t) { return p == (caseInsensitive ? t.toCaseFolded() : t); };
    // starP is the last % met and starT the text position it currently reaches to. On a mismatch
    // that % takes one more character and matching resumes behind it; earlier ones need no second
    // look. For "a%bc" on "abbc", a matches, % starts empty, b matches, then c fails on the second
    // b. The % takes the first b, and "bc" fits the rest.
    qsizetype t = 0, i = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        // A % in the pattern is kept out of this branch, so it acts as a wildcard even where the
        // text itself has a % at that place.
        if (i < pattern.size() && pattern[i] != u'%' && (pattern[i] == u'_' || same(pattern[i], text[t]))) {
            ++i;
            ++t;
        } else if (i < pattern.size() && pattern[i] == u'%') {
            starP = i++;
            starT = t;
        } else if (starP >= 0) {
            i = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up. Remaining % signs may stand for nothing; anything else left in the
    // pattern means no match.
    while (i < pattern.size() && pattern[i] == u'%')
        ++i;
    return i == pattern.size();
}

} // namespace

// visit() hands over the text in the form it is held in, and the loop is instantiated for each
// form, so no text is converted before matching.
bool likeMatches(QStringView pattern, TextView text, bool caseInsensitive)
{
    return text.visit([&](auto t) { return likeMatchesIn(pattern, t, caseInsensitive); });
}

} // namespace dataset
