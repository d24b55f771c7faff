/*
 * Brings values into the storage kind of a column and maps numeric type codes to the enumeration.
 * convert() is the centre: setDefaultValue() passes its value through it, so a stored default
 * already has the column's kind and size. The setters return the field itself, so calls can be
 * chained.
 */
#include "platform/dataset/Field.h"

#include "platform/core/Exception.h"

namespace dataset {

// A negative size becomes 0, which convert() takes as no length limit.
Field::Field(const QString& name, FieldType type, int size, FieldFlags flags)
    : m_name(name), m_type(type), m_size(size < 0 ? 0 : size), m_flags(flags)
{
}

Field& Field::setFlags(FieldFlags flags)
{
    m_flags = flags;
    return *this;
}

Field& Field::setFlag(FieldFlag flag, bool on)
{
    m_flags.setFlag(flag, on);
    return *this;
}

Field& Field::setDefaultValue(const core::Variant& value)
{
    // convert() runs before the assignment, so a ConversionError leaves the earlier default in
    // place.
    m_default = value.isEmpty() ? core::Variant() : convert(value);
    return *this;
}

Field& Field::setDisplayLabel(const QString& label)
{
    m_label = label;
    return *this;
}

core::Variant Field::convert(const core::Variant& value) const
{
    if (value.isEmpty())
        return value;
    // This stands before the switch so that no number or date conversion meets an empty text.
    if (!isText() && m_type != FieldType::Variant && m_type != FieldType::Blob
        && value.kind() == core::VariantKind::String && value.toString().isEmpty())
        return core::Variant::null();
    try {
        switch (m_type) {
        case FieldType::String: {
            QString text = value.toString();
            if (m_size > 0 && text.size() > m_size)
                text.truncate(m_size);
            return text;
        }
        case FieldType::Memo:
        case FieldType::Guid:
            return value.toString();
        case FieldType::Integer:
        case FieldType::AutoInc:
            return value.toInt();
        case FieldType::LargeInt:
            return value.toInt64();
        case FieldType::Float:
            return value.toDouble();
        case FieldType::DateTime:
            return value.toDateTime();
        case FieldType::Boolean:
            return value.toBool();
        case FieldType::Blob:
            return value.toBytes();
        case FieldType::Variant:
            return value;
        }
    } catch (const core::ConversionError& e) {
        // The conversion knows only the value; the field's name is added here and the exception
        // type stays the same.
        throw core::ConversionError(QStringLiteral("Field %1: %2").arg(m_name, e.message()));
    }
    return value;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::LargeInt: return QStringLiteral("LargeInt");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Blob: return QStringLiteral("Blob");
    case FieldType::Guid: return QStringLiteral("Guid");
    case FieldType::AutoInc: return QStringLiteral("AutoInc");
    case FieldType::Variant: return QStringLiteral("Variant");
    }
    return QStringLiteral("Unknown");
}

std::optional<FieldType> fieldTypeFromCode(quint32 code)
{
    // Tested on the 32-bit code, before the narrowing to quint8 by which 257 would pass as 1. The
    // two bounds suffice because the codes run without gaps.
    if (code < quint32(FieldType::String) || code > quint32(FieldType::Variant))
        return std::nullopt;
    return FieldType(code);
}

} // namespace dataset
