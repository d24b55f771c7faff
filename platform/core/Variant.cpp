/*
 * Converts the value held in m_value to the other kinds and refuses, with a ConversionError raised
 * by failConversion, what has no conversion. kind() is the index of the alternative held, so
 * VariantKind and the std::variant in the header must list the kinds in the same order. Text
 * reaches the numeric kinds through scanNumber, then goes either straight to a 64-bit integer or
 * through textToDouble; toInt and toInt64 share toInteger for rounding and range checks.
 */
#include "platform/core/Variant.h"

#include "platform/core/Exception.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace core {

namespace {

// A number as the system writes it: sign, digits with at most one "." or "," as decimal
// separator, optional exponent; blanks around allowed.
struct NumberText {
    QString normalized; // "," replaced by "."
    bool integral = false; // no separator and no exponent
};

// Accepts ".5", "5." and "-12,5e3", but neither a lone "." nor "1e". A comma is a decimal
// separator, not a grouping mark: "1,234" reads as 1.234, while "1.234,5" is refused because the
// second separator stops the digit loop before the end of the text.
std::optional<NumberText> scanNumber(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    int digits = 0;
    bool separator = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if ((c == u'.' || c == u',') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    bool exponent = false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        exponent = true;
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        int expDigits = 0;
        for (; i < n && s[i] >= u'0' && s[i] <= u'9'; ++i)
            ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    // Anything left over makes the whole text no number: "12 kg" stops at the inner blank.
    if (i != n)
        return std::nullopt;
    NumberText result;
    result.normalized = s;
    result.normalized.replace(u',', u'.');
    // "7" is integral; "7,0" and "7e0" are not, although their value is whole, and toInteger takes
    // those through double.
    result.integral = !separator && !exponent;
    return result;
}

} // namespace

QString kindName(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Unassigned: return QStringLiteral("Unassigned");
    case VariantKind::Null: return QStringLiteral("Null");
    case VariantKind::Boolean: return QStringLiteral("Boolean");
    case VariantKind::Integer: return QStringLiteral("Integer");
    case VariantKind::Int64: return QStringLiteral("Int64");
    case VariantKind::Double: return QStringLiteral("Double");
    case VariantKind::DateTime: return QStringLiteral("DateTime");
    case VariantKind::String: return QStringLiteral("String");
    case VariantKind::Bytes: return QStringLiteral("Bytes");
    }
    // Reached only by a value that is none of the enumerators.
    return QStringLiteral("Unknown");
}

namespace {

[[noreturn]] void failConversion(const Variant& v, VariantKind target, const QString& detail = {})
{
    QString message = QStringLiteral("Cannot convert a %1 value to %2").arg(kindName(v.kind()), kindName(target));
    // Only a String is quoted in the message. Calling toString() on a Bytes value would fail in
    // turn and come back here without end.
    if (v.kind() == VariantKind::String)
        message = QStringLiteral("Cannot convert the String value \"%1\" to %2").arg(v.toString(), kindName(target));
    if (!detail.isEmpty())
        message += QStringLiteral(": ") + detail;
    throw ConversionError(message);
}

// v serves only the error message; text is what gets parsed, since toBool passes a trimmed copy.
double textToDouble(const Variant& v, const QString& text, VariantKind target)
{
    const std::optional<NumberText> number = scanNumber(text);
    if (!number)
        failConversion(v, target, QStringLiteral("not a number"));
    bool ok = false;
    const double d = number->normalized.toDouble(&ok);
    // "1e999" passes scanNumber but does not fit in a double, so it ends here.
    if (!ok || !std::isfinite(d))
        failConversion(v, target, QStringLiteral("out of range"));
    return d;
}

// Halves away from zero; ConversionError when the result does not fit.
qint64 roundToInteger(const Variant& v, double d, VariantKind target, qint64 min, qint64 max)
{
    // NaN has to go first: it compares false with every bound below and would reach the cast to
    // qint64, which is undefined for it.
    if (!std::isfinite(d))
        failConversion(v, target, QStringLiteral("not a finite number"));
    // The range is tested after rounding, so 2147483647.5 becomes 2147483648 and is refused for
    // Integer. The tests below run in order: the cast in the last one is defined only once the
    // first two have passed.
    const double r = std::round(d);
    // 2^63 is exactly representable; anything at or above it does not fit in qint64.
    if (r < double(min) || r >= 9223372036854775808.0 || qint64(r) > max)
        failConversion(v, target, QStringLiteral("out of range"));
    return qint64(r);
}

// Integer and Int64 values must come through Variant::toInt64, which reads them directly.
qint64 toInteger(const Variant& v, VariantKind target, qint64 min, qint64 max)
{
    auto checked = [&](qint64 x) {
        if (x < min || x > max)
            failConversion(v, target, QStringLiteral("out of range"));
        return x;
    };
    switch (v.kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        return 0;
    case VariantKind::Boolean:
        return v.toBool() ? 1 : 0;
    case VariantKind::Integer:
    case VariantKind::Int64:
        return checked(v.toInt64());
    case VariantKind::Double:
    case VariantKind::DateTime:
        // A date-time is rounded like any other number: a day count of 45000.75 gives 45001, not
        // the day it lies in.
        return roundToInteger(v, v.toDouble(), target, min, max);
    case VariantKind::String: {
        const QString text = v.toString();
        const std::optional<NumberText> number = scanNumber(text);
        // Whole numbers skip double to stay exact: "9007199254740993" (2^53 + 1) would otherwise
        // come out as 9007199254740992.
        if (number && number->integral) {
            bool ok = false;
            const qint64 x = number->normalized.toLongLong(&ok);
            if (!ok)
                failConversion(v, target, QStringLiteral("out of range"));
            return checked(x);
        }
        // Text with a separator or an exponent is rounded: "2,5" gives 3 and "1e3" gives 1000.
        // Text that is no number, "True" included, fails in textToDouble.
        return roundToInteger(v, textToDouble(v, text, target), target, min, max);
    }
    case VariantKind::Bytes:
        break;
    }
    failConversion(v, target);
}

} // namespace

Variant Variant::null()
{
    Variant v;
    // A default Variant holds the first alternative, Unassigned; null has to be set explicitly.
    v.m_value = Null{};
    return v;
}

// Each of these constructors selects the alternative of its own parameter type, so an int and a
// qint64 of equal value become different kinds.
Variant::Variant(bool value) : m_value(value) {}
Variant::Variant(int value) : m_value(value) {}
Variant::Variant(qint64 value) : m_value(value) {}
Variant::Variant(double value) : m_value(value) {}
Variant::Variant(DateTime value) : m_value(value) {}
Variant::Variant(const QString& value) : m_value(value) {}
Variant::Variant(const QByteArray& value) : m_value(value) {}

bool Variant::toBool() const
{
    switch (kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        return false;
    case VariantKind::Boolean:
        return std::get<bool>(m_value);
    case VariantKind::Integer:
        return std::get<int>(m_value) != 0;
    case VariantKind::Int64:
        return std::get<qint64>(m_value) != 0;
    case VariantKind::Double:
        return std::get<double>(m_value) != 0.0;
    case VariantKind::DateTime:
        return std::get<DateTime>(m_value).days() != 0.0;
    case VariantKind::String: {
        // Trimmed for the two comparisons, which otherwise would miss " true ". Other text must be
        // a number: "0,0" is false, "2" is true, and an empty text is a ConversionError.
        const QString text = std::get<QString>(m_value).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return textToDouble(*this, text, VariantKind::Boolean) != 0.0;
    }
    case VariantKind::Bytes:
        break;
    }
    failConversion(*this, VariantKind::Boolean);
}

int Variant::toInt() const
{
    // The cast loses nothing, as toInteger has already held the result to the range of int.
    return int(toInteger(*this, VariantKind::Integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 Variant::toInt64() const
{
    // These two direct reads must stay ahead of toInteger, which calls back into toInt64 for both
    // kinds and would otherwise recurse without end.
    if (const int* x = std::get_if<int>(&m_value))
        return *x;
    if (const qint64* x = std::get_if<qint64>(&m_value))
        return *x;
    return toInteger(*this, VariantKind::Int64, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

double Variant::toDouble() const
{
    switch (kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        return 0.0;
    case VariantKind::Boolean:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case VariantKind::Integer:
        return std::get<int>(m_value);
    case VariantKind::Int64:
        // Above 2^53 in magnitude not every integer has a double of its own, so the result may be
        // a neighbouring value.
        return double(std::get<qint64>(m_value));
    case VariantKind::Double:
        return std::get<double>(m_value);
    case VariantKind::DateTime:
        return std::get<DateTime>(m_value).days();
    case VariantKind::String:
        return textToDouble(*this, std::get<QString>(m_value), VariantKind::Double);
    case VariantKind::Bytes:
        break;
    }
    failConversion(*this, VariantKind::Double);
}

DateTime Variant::toDateTime() const
{
    switch (kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        return DateTime();
    case VariantKind::Integer:
    case VariantKind::Int64:
    case VariantKind::Double:
        return DateTime(toDouble());
    case VariantKind::DateTime:
        return std::get<DateTime>(m_value);
    case VariantKind::String: {
        const QDateTime parsed = QDateTime::fromString(std::get<QString>(m_value).trimmed(), Qt::ISODateWithMs);
        if (!parsed.isValid() || parsed.date().year() < 1)
            failConversion(*this, VariantKind::DateTime, QStringLiteral("not an ISO 8601 date-time"));
        return DateTime::fromQDateTime(parsed);
    }
    // A Boolean is refused here although it converts to a number elsewhere.
    case VariantKind::Boolean:
    case VariantKind::Bytes:
        break;
    }
    failConversion(*this, VariantKind::DateTime);
}

QString Variant::toString() const
{
    switch (kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        return QString();
    case VariantKind::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case VariantKind::Integer:
        return QString::number(std::get<int>(m_value));
    case VariantKind::Int64:
        return QString::number(std::get<qint64>(m_value));
    case VariantKind::Double:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". Reading the text
        // back may therefore yield a slightly different double.
        return QString::number(std::get<double>(m_value), 'g', 15);
    case VariantKind::DateTime: {
        const QDateTime dt = std::get<DateTime>(m_value).toQDateTime(Qt::UTC);
        if (!dt.isValid())
            failConversion(*this, VariantKind::String, QStringLiteral("the date is outside the years 1 to 9999"));
        // The text carries milliseconds but no zone, as in "2024-03-05T14:07:09.250", a form
        // toDateTime can parse.
        return dt.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + dt.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    case VariantKind::String:
        return std::get<QString>(m_value);
    case VariantKind::Bytes:
        break;
    }
    failConversion(*this, VariantKind::String);
}

QByteArray Variant::toBytes() const
{
    switch (kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
        return QByteArray();
    case VariantKind::Bytes:
        return std::get<QByteArray>(m_value);
    // Text is not encoded to bytes implicitly; the caller has to choose an encoding.
    default:
        break;
    }
    failConversion(*this, VariantKind::Bytes);
}

bool Variant::operator==(const Variant& other) const
{
    // Integer 1 and Int64 1 are unequal, as their alternatives differ. Two nulls are equal, null
    // and unassigned are not, and a Double holding NaN differs even from itself.
    return m_value == other.m_value;
}

QVariant Variant::toQVariant() const
{
    switch (kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null: return QVariant();
    case VariantKind::Boolean: return toBool();
    case VariantKind::Integer: return toInt();
    case VariantKind::Int64: return toInt64();
    case VariantKind::Double: return toDouble();
    case VariantKind::DateTime: return toDateTime().toQDateTime();
    case VariantKind::String: return toString();
    case VariantKind::Bytes: return toBytes();
    }
    return QVariant();
}

Variant Variant::fromQVariant(const QVariant& v)
{
    // An unassigned value sent through toQVariant comes back as null, because both kinds become
    // the same invalid QVariant.
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar: return v.toInt();
    // Unsigned int goes to Int64 because a value such as 3000000000 does not fit in int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return qint64(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QDateTime: return DateTime::fromQDateTime(v.toDateTime());
    case QMetaType::QDate: return DateTime::fromDate(v.toDate());
    case QMetaType::QByteArray: return v.toByteArray();
    // A type that Qt cannot turn into text gives an empty String, not an error.
    default: return v.toString();
    }
}

} // namespace core
