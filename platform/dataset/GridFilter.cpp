/*
 * Turns a grid's conditions into filter expression text. GridFilter::text() puts the text of each
 * condition in parentheses and joins them with the filter's one joining word. conditionText
 * chooses the form of the operator, and literal writes a value by its kind, with quoted doubling
 * the quotes of texts. No field list is consulted here, so field names and value types go into the
 * text unchecked.
 */
#include "platform/dataset/GridFilter.h"

#include <QtCore/QStringList>

namespace dataset {

namespace {

// The text O'Neil comes out as 'O''Neil', so its inner quote does not end the string when the
// expression is read.
QString quoted(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString literal(const core::Variant& value)
{
    switch (value.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null:
        return QStringLiteral("NULL");
    case core::VariantKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
        return QString::number(value.toInt64());
    case core::VariantKind::Double:
        // Fifteen significant digits keep 0.1 as 0.1, where seventeen would show the binary
        // remainder.
        return QString::number(value.toDouble(), 'g', 15);
    case core::VariantKind::DateTime: {
        const core::DateTime dt = value.toDateTime();
        const QTime time = dt.time();
        QString text = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        // A time of midnight is left out, so such a date-time reads as a plain date.
        if (time != QTime(0, 0))
            text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
        return quoted(text);
    }
    case core::VariantKind::String:
    case core::VariantKind::Bytes:
        break;
    }
    return quoted(value.toString()); // bytes: a ConversionError
}

QString listOf(const QList<core::Variant>& values)
{
    QStringList items;
    for (const core::Variant& v : values)
        items.append(literal(v));
    return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString conditionText(const GridFilterCondition& c)
{
    using Op = GridFilterCondition::Operator;
    // value() gives a default-constructed variant when the list is too short, where an index would
    // be out of range.
    const core::Variant first = c.values.value(0);
    const core::Variant second = c.values.value(1);
    auto binary = [&](const char* op) -> QString {
        return c.field + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + literal(first);
    };
    switch (c.op) {
    case Op::Equal: return binary("=");
    case Op::NotEqual: return binary("<>");
    case Op::Less: return binary("<");
    case Op::LessOrEqual: return binary("<=");
    case Op::Greater: return binary(">");
    case Op::GreaterOrEqual: return binary(">=");
    case Op::Like: return binary("LIKE");
    case Op::NotLike: return binary("NOT LIKE");
    case Op::Between: return c.field + QStringLiteral(" BETWEEN ") + literal(first) + QStringLiteral(" AND ") + literal(second);
    case Op::NotBetween:
        return c.field + QStringLiteral(" NOT BETWEEN ") + literal(first) + QStringLiteral(" AND ") + literal(second);
    case Op::InList: return c.field + QStringLiteral(" IN ") + listOf(c.values);
    case Op::NotInList: return c.field + QStringLiteral(" NOT IN ") + listOf(c.values);
    }
    return QString();
}

} // namespace

// Two conditions give, for example, (A = 1) OR (B = 'x'); none give an empty text.
QString GridFilter::text() const
{
    QStringList parts;
    for (const GridFilterCondition& c : conditions)
        parts.append(QLatin1Char('(') + conditionText(c) + QLatin1Char(')'));
    return parts.join(join == Join::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

} // namespace dataset
