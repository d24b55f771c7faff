#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QFlags>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace dataset {

// The codes are part of the table stream format: never renumber.
enum class FieldType : quint8 {
    String = 1,   // text of at most size() characters
    Integer = 2,  // 32-bit
    LargeInt = 3, // 64-bit
    Float = 4,
    DateTime = 5, // core::DateTime
    Boolean = 6,
    Memo = 7,     // long text
    Blob = 8,     // bytes
    Guid = 9,     // text
    AutoInc = 10, // 32-bit, assigned by the server; new rows get temporary negative values
    Variant = 11, // no declared type: any core::Variant
};

enum class FieldFlag : quint32 {
    Key = 0x01,        // part of the server's primary key
    Required = 0x02,
    Calculated = 0x04, // filled by the table's calc-fields handler; never streamed nor sent
    Lookup = 0x08,     // shows a column of another table; never streamed nor sent
    ReadOnly = 0x10,
    NotLogged = 0x20,  // streamed, but its changes are not sent (row versions)
    Hidden = 0x40,
};
Q_DECLARE_FLAGS(FieldFlags, FieldFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FieldFlags)

// The definition of one column of a memory table: name, type, size, flags, default of new rows
// and the label that messages name.
class Field {
public:
    Field() = default;
    Field(const QString& name, FieldType type, int size = 0, FieldFlags flags = {});

    const QString& name() const { return m_name; }
    FieldType type() const { return m_type; }
    int size() const { return m_size; }
    FieldFlags flags() const { return m_flags; }
    bool has(FieldFlag flag) const { return m_flags.testFlag(flag); }
    bool isKey() const { return has(FieldFlag::Key); }
    bool isRequired() const { return has(FieldFlag::Required); }
    bool isCalculated() const { return has(FieldFlag::Calculated); }
    bool isLookup() const { return has(FieldFlag::Lookup); }
    bool isReadOnly() const { return has(FieldFlag::ReadOnly); }
    // Held in the rows and written to streams (not calculated, not lookup).
    bool isStored() const { return !isCalculated() && !isLookup(); }
    // Stored and sent to the server in deltas.
    bool isLogged() const { return isStored() && !has(FieldFlag::NotLogged); }
    bool isText() const { return m_type == FieldType::String || m_type == FieldType::Memo || m_type == FieldType::Guid; }

    // Unassigned when the field has none. Converted to the field's type when set.
    const core::Variant& defaultValue() const { return m_default; }
    // The label, or the name when no label was given.
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    const QString& label() const { return m_label; }

    Field& setFlags(FieldFlags flags);
    Field& setFlag(FieldFlag flag, bool on = true);
    Field& setDefaultValue(const core::Variant& value);
    Field& setDisplayLabel(const QString& label);

    // A value converted to this field's storage kind: text (cut to size()), int, qint64, double,
    // core::DateTime, bool or bytes; unassigned and null kept; an empty text is null for
    // non-text fields. core::ConversionError when the value does not fit.
    core::Variant convert(const core::Variant& value) const;

    bool operator==(const Field& other) const = default;

private:
    QString m_name;
    FieldType m_type = FieldType::String;
    int m_size = 0;
    FieldFlags m_flags;
    core::Variant m_default;
    QString m_label;
};

QString fieldTypeName(FieldType type);
// Codes outside the enumeration give nothing.
std::optional<FieldType> fieldTypeFromCode(quint32 code);

} // namespace dataset
