#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <variant>

namespace core {

enum class VariantKind { Unassigned, Null, Boolean, Integer, Int64, Double, DateTime, String, Bytes };

// A value of one of the kinds the system exchanges. Unassigned (never given a value) and null
// (explicitly no value) are kinds of their own, distinct from every value.
class Variant {
public:
    Variant() = default; // unassigned
    static Variant null();
    Variant(bool value);
    Variant(int value);
    Variant(qint64 value);
    Variant(double value);
    Variant(DateTime value);
    Variant(const QString& value);
    Variant(const char* utf8) = delete; // say QStringLiteral or QString::fromUtf8
    Variant(const QByteArray& value);

    VariantKind kind() const { return static_cast<VariantKind>(m_value.index()); }
    bool isUnassigned() const { return kind() == VariantKind::Unassigned; }
    bool isNull() const { return kind() == VariantKind::Null; }
    // Unassigned or null.
    bool isEmpty() const { return isUnassigned() || isNull(); }

    // Conversions. Unassigned and null give false, 0, an empty text or empty bytes. A text
    // converts to a number when it holds one ("." or "," as decimal separator), else
    // ConversionError; a date-time converts to its day count; a Boolean to 0 or 1 (text "True"
    // or "False"). toInt and toInt64 round a fraction to the nearest integer, halves away from
    // zero; a value out of their range is a ConversionError. toDateTime of a text needs an ISO
    // 8601 date-time.
    bool toBool() const;
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    DateTime toDateTime() const;
    QString toString() const;
    QByteArray toBytes() const;

    // Qt's variant of the value: unassigned and null give an invalid QVariant, date-times a
    // QDateTime.
    QVariant toQVariant() const;
    // Integers wider than int become Int64, dates and date-times DateTime, unknown types text.
    static Variant fromQVariant(const QVariant& value);

    // Same kind and same value (no conversion).
    bool operator==(const Variant& other) const;
    // The value held when it is of type T (bool, int, qint64, double, DateTime, QString or
    // QByteArray), without a copy; none for any other kind.
    template <typename T>
    const T* valueIf() const
    {
        return std::get_if<T>(&m_value);
    }

private:
    struct Unassigned { bool operator==(const Unassigned&) const = default; };
    struct Null { bool operator==(const Null&) const = default; };
    std::variant<Unassigned, Null, bool, int, qint64, double, DateTime, QString, QByteArray> m_value;
};

QString kindName(VariantKind kind);

} // namespace core
