/*
 * Compiles a grid filter into conditions bound to field indexes and tests table rows against them.
 * compile() does the costly part once: it finds the fields, converts the values to the field's
 * type and folds the patterns, so that matches() just reads cells and compares. Cells and filter
 * values both pass through toVal() into the same small value type, and compare() orders two of
 * them or gives no answer. The join decides how the results of the conditions combine, and
 * matches() stops as soon as the outcome is settled.
 */
#include "platform/widgets/GridRowFilter.h"

#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/UiTexts.h"

#include <cmath>
#include <optional>

namespace widgets {

namespace {

using Op = dataset::GridFilterCondition::Operator;

// A cell or filter value cut down to five kinds. kind tells which member counts; the others keep
// their defaults.
struct Val {
    enum Kind { Null, Int, Real, Text, Bytes } kind = Null;
    qint64 i = 0;
    double d = 0;
    QString s;
    QByteArray b;

    bool numeric() const { return kind == Int || kind == Real; }
    double number() const { return kind == Int ? double(i) : d; }
};

// Flags become 1 or 0 and dates their count of days, so both take the numeric path in compare().
Val toVal(const core::Variant& v)
{
    Val out;
    switch (v.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null: break;
    case core::VariantKind::Boolean:
        out.kind = Val::Int;
        out.i = v.toBool() ? 1 : 0;
        break;
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
        out.kind = Val::Int;
        out.i = v.toInt64();
        break;
    case core::VariantKind::Double:
        out.kind = Val::Real;
        out.d = v.toDouble();
        break;
    case core::VariantKind::DateTime:
        out.kind = Val::Real;
        out.d = v.toDateTime().days();
        break;
    case core::VariantKind::String:
        out.kind = Val::Text;
        out.s = v.toString();
        break;
    case core::VariantKind::Bytes:
        out.kind = Val::Bytes;
        out.b = v.toBytes();
        break;
    }
    return out;
}

// The text of a value for soft comparison and LIKE. The field type is needed because a flag
// arrives here as an Int: 1 gives "True" in a Boolean field and "1" in an Integer one. Callers
// sort out nulls and bytes beforehand.
QString textOf(const Val& v, dataset::FieldType type)
{
    switch (v.kind) {
    case Val::Null:
    case Val::Bytes: return QString();
    case Val::Int:
        if (type == dataset::FieldType::Boolean)
            return v.i ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(v.i);
    // 15 significant digits keep binary rounding out of the text: 0.1 reads "0.1".
    case Val::Real: return QString::number(v.d, 'g', 15);
    case Val::Text: return v.s;
    }
    return QString();
}

template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// soft: a text and a number or date compare as the texts of both.
std::optional<int> compare(const Val& a, const Val& b, Qt::CaseSensitivity cs, bool soft, dataset::FieldType type)
{
    // No answer, rather than an order: the callers take it as a failed comparison, so two nulls
    // are not equal here either.
    if (a.kind == Val::Null || b.kind == Val::Null)
        return std::nullopt;
    if (a.numeric() && b.numeric()) {
        // Two integers compare as integers, because a double cannot hold each qint64 above 2^53
        // exactly.
        if (a.kind == Val::Int && b.kind == Val::Int)
            return threeWay(a.i, b.i);
        return threeWay(a.number(), b.number());
    }
    // QString::compare promises just a sign; threeWay() makes it -1, 0 or 1.
    if (a.kind == Val::Text && b.kind == Val::Text)
        return threeWay(a.s.compare(b.s, cs), 0);
    if (a.kind == Val::Bytes && b.kind == Val::Bytes)
        return threeWay(a.b.compare(b.b), 0);
    // Order is by text here: a cell of 10 against the text "9" gives -1, since "1" sorts before
    // "9".
    if (soft && a.kind != Val::Bytes && b.kind != Val::Bytes)
        return threeWay(textOf(a, type).compare(textOf(b, type), cs), 0);
    return std::nullopt;
}

} // namespace

// One condition, ready to test. LIKE and NOT LIKE use pattern and leave values empty; the other
// operators have at least one value, and the two BETWEEN forms at least two, which test() relies
// on when it indexes them.
struct GridRowFilter::Condition {
    int field = -1;
    dataset::FieldType type = dataset::FieldType::String;
    Op op = Op::Equal;
    std::vector<Val> values;
    QString pattern;
    Qt::CaseSensitivity cs = Qt::CaseSensitive;
    bool softNull = false;
    bool softCompare = false;
    bool ignoreNull = false;

    std::optional<int> compareTo(const Val& v, const Val& value) const { return compare(v, value, cs, softCompare, type); }

    bool test(const dataset::MemTable& table, int position) const
    {
        Val v = toVal(table.valueAt(position, field));
        if (softNull && v.kind == Val::Text && v.s.isEmpty())
            v.kind = Val::Null;
        // The operator is checked first because values is empty for LIKE, where values[0] must not
        // be read.
        const bool nullTest = (op == Op::Equal || op == Op::NotEqual) && values[0].kind == Val::Null;
        // Matters for NOT LIKE, NOT BETWEEN and NOT IN, which would otherwise accept a null cell
        // as the negation of a failed match.
        if (ignoreNull && v.kind == Val::Null && !nullTest)
            return false;
        switch (op) {
        case Op::Equal:
            if (nullTest)
                return v.kind == Val::Null;
            // An empty optional is not equal to 0, so a comparison without an answer is false.
            return compareTo(v, values[0]) == 0;
        case Op::NotEqual: {
            if (nullTest)
                return v.kind != Val::Null;
            const auto c = compareTo(v, values[0]);
            // Needs an answer as well as a difference: a null cell is not "<> 5".
            return c && *c != 0;
        }
        case Op::Less: {
            const auto c = compareTo(v, values[0]);
            return c && *c < 0;
        }
        case Op::LessOrEqual: {
            const auto c = compareTo(v, values[0]);
            return c && *c <= 0;
        }
        case Op::Greater: {
            const auto c = compareTo(v, values[0]);
            return c && *c > 0;
        }
        case Op::GreaterOrEqual: {
            const auto c = compareTo(v, values[0]);
            return c && *c >= 0;
        }
        case Op::Like:
        case Op::NotLike: {
            bool match = false;
            // Numbers, dates and flags are matched by their text, so 15 fits "1%". Null and bytes
            // cells match no pattern, which makes NOT LIKE true for them.
            if (v.kind != Val::Null && v.kind != Val::Bytes)
                match = dataset::likeMatches(pattern, v.kind == Val::Text ? v.s : textOf(v, type), cs == Qt::CaseInsensitive);
            return op == Op::Like ? match : !match;
        }
        case Op::Between:
        case Op::NotBetween: {
            const auto lo = compareTo(v, values[0]);
            const auto hi = compareTo(v, values[1]);
            // Both bounds belong to the range: 5 in 1 to 5 gives lo 1 and hi 0. If either bound
            // gives no answer the cell is outside, and NOT BETWEEN is true.
            const bool in = lo && hi && *lo >= 0 && *hi <= 0;
            return op == Op::Between ? in : !in;
        }
        case Op::InList:
        case Op::NotInList: {
            bool in = false;
            // A null item equals no cell, not even a null one, because compare() gives no answer
            // for it.
            for (const Val& item : values) {
                if (compareTo(v, item) == 0) {
                    in = true;
                    break;
                }
            }
            return op == Op::InList ? in : !in;
        }
        }
        return false;
    }
};

// The special members are defaulted here, where Condition is complete; the unique_ptr elements
// could not be destroyed with the header's forward declaration alone.
GridRowFilter::GridRowFilter() = default;
GridRowFilter::~GridRowFilter() = default;
GridRowFilter::GridRowFilter(GridRowFilter&&) noexcept = default;
GridRowFilter& GridRowFilter::operator=(GridRowFilter&&) noexcept = default;

GridRowFilter GridRowFilter::compile(const dataset::GridFilter& filter, const QList<dataset::Field>& fields,
                                     const Options& options)
{
    const bool caseInsensitive = options.caseInsensitive;
    GridRowFilter out;
    out.m_or = filter.join == dataset::GridFilter::Join::Or;
    for (const dataset::GridFilterCondition& c : filter.conditions) {
        int index = -1;
        for (int i = 0; i < fields.size(); ++i) {
            // Field names match without letter case, and the first match wins.
            if (fields[i].name().compare(c.field, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        }
        // If no condition is left in the end, the filter is empty and lets each row through.
        if (index < 0)
            continue;
        const dataset::Field& field = fields[index];
        auto cond = std::make_unique<Condition>();
        // Later passed to the table's valueAt(), so fields must be in the table's own field order.
        cond->field = index;
        cond->type = field.type();
        cond->op = c.op;
        cond->cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        cond->softNull = options.softNull;
        cond->softCompare = options.softCompare;
        cond->ignoreNull = options.ignoreNull;
        if (c.op == Op::Like || c.op == Op::NotLike) {
            // The pattern stays text and is not converted to the field's type, as "1%" would fit
            // no number.
            cond->pattern = c.values.value(0).toString();
            if (caseInsensitive)
                cond->pattern = cond->pattern.toCaseFolded();
        } else {
            const int needed = (c.op == Op::Between || c.op == Op::NotBetween) ? 2 : 1;
            QList<core::Variant> values = c.values;
            // Missing values are filled with null: "=" without a value becomes a null test, and a
            // BETWEEN with one value gets a null upper bound.
            while (values.size() < needed)
                values.append(core::Variant::null());
            for (const core::Variant& v : values) {
                Val value;
                if (options.softCompare && v.kind() == core::VariantKind::String && !field.isText()) {
                    const std::optional<core::Variant> typed = typedValue(&field, v.toString());
                    // A text that reads as the field's type is converted; "abc" for a number field
                    // stays a text, and compare() then takes its soft branch.
                    value = typed ? toVal(field.convert(*typed)) : toVal(v);
                } else {
                    value = toVal(field.convert(v));
                }
                // Done after the conversion, as it is the converted value that the cells meet.
                if (options.softNull && value.kind == Val::Text && value.s.isEmpty())
                    value.kind = Val::Null;
                cond->values.push_back(std::move(value));
            }
        }
        out.m_conditions.push_back(std::move(cond));
    }
    return out;
}

std::optional<core::Variant> GridRowFilter::typedValue(const dataset::Field* field, const QString& text)
{
    const QString t = text.trimmed();
    // Text fields take the text as typed, blanks included; the trimmed copy serves the parsing
    // below.
    if (!field || field->isText())
        return core::Variant(text);
    switch (field->type()) {
    case dataset::FieldType::Integer:
    case dataset::FieldType::LargeInt:
    case dataset::FieldType::AutoInc:
    case dataset::FieldType::Float: {
        const std::optional<double> d = parseNumberText(t);
        if (!d)
            return std::nullopt;
        // In an integer field "3" becomes the integer 3, but "2.5" stays a double instead of being
        // cut to 2.
        if (field->type() == dataset::FieldType::Float || *d != std::floor(*d))
            return core::Variant(*d);
        return core::Variant(qint64(*d));
    }
    case dataset::FieldType::DateTime: {
        const std::optional<core::DateTime> dt = parseDateText(t);
        if (!dt)
            return std::nullopt;
        return core::Variant(*dt);
    }
    case dataset::FieldType::Boolean:
        // Takes the fixed word, the user interface's text for it, or the digit.
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || t.compare(uiText(UiText::BoolTrue), Qt::CaseInsensitive) == 0
            || t == QStringLiteral("1"))
            return core::Variant(true);
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t.compare(uiText(UiText::BoolFalse), Qt::CaseInsensitive) == 0
            || t == QStringLiteral("0"))
            return core::Variant(false);
        return std::nullopt;
    default: return core::Variant(text);
    }
}

QString GridRowFilter::mismatchText(const dataset::Field* field)
{
    switch (field ? field->type() : dataset::FieldType::String) {
    case dataset::FieldType::Integer:
    case dataset::FieldType::LargeInt:
    case dataset::FieldType::AutoInc:
    case dataset::FieldType::Float: return uiText(UiText::EditCouldNotConvertToNumeric);
    case dataset::FieldType::DateTime: return uiText(UiText::EditCouldNotConvertToDate);
    default: return uiText(UiText::EditInvalidInputValue);
    }
}

bool GridRowFilter::isEmpty() const
{
    return m_conditions.empty();
}

bool GridRowFilter::matches(const dataset::MemTable& table, int position) const
{
    // Needed for an empty filter joined by Or, which would otherwise fall through to the last line
    // and reject the row.
    if (m_conditions.empty())
        return true;
    for (const auto& c : m_conditions) {
        const bool ok = c->test(table, position);
        if (m_or && ok)
            return true;
        if (!m_or && !ok)
            return false;
    }
    // Reached when no condition settled it: under And they have all passed, under Or none has.
    return !m_or;
}

} // namespace widgets
