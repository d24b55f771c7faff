/*
 * Turns values into the text shown and typed text back into values, both ruled by one shared
 * DisplayFormats. displayText tries the column tag's format first and falls back on the value's
 * kind; parseFieldText goes the other way, picking a parser by field type and turning a parser's
 * empty result into a ConversionError. The single parsers report a bad text as an empty optional,
 * so they also serve callers that have no field.
 */
#include "platform/widgets/DisplayFormats.h"

#include "platform/core/Exception.h"
#include "platform/widgets/FloatFormat.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <limits>

namespace widgets {

namespace {

DisplayFormats& formatsStore()
{
    // Built on first use, so the default formats are there even before setDisplayFormats has run.
    static DisplayFormats formats;
    return formats;
}

QString dateTimeText(const core::DateTime& dt, const QString& pattern)
{
    // A wall-clock value: shown as stored, with no time zone to look up or shift it.
    return dt.toText(pattern);
}

} // namespace

// The reference is to the live store: a later setDisplayFormats changes what it reads.
const DisplayFormats& displayFormats()
{
    return formatsStore();
}

// Replaces the whole set, parseDate included. To change one format, copy displayFormats(), alter
// the copy and pass that.
void setDisplayFormats(const DisplayFormats& formats)
{
    formatsStore() = formats;
}

QString tagNumberFormat(int columnTag)
{
    const DisplayFormats& f = displayFormats();
    switch (columnTag) {
    case ColumnTag::Moneda: return f.moneda;
    case ColumnTag::Porcentaje: return f.porcentaje;
    case ColumnTag::Real: return f.real;
    case ColumnTag::Entero: return f.entero;
    case ColumnTag::MonedaFactu: return f.monedaFactu;
    case ColumnTag::RealFactu: return f.realFactu;
    default: return QString();
    }
}

// A count is a number of rows, so it takes no money or percent format. An average of whole numbers
// can have a fraction (1 and 2 give 1.5), which the default integer format has no decimals for.
bool tagFormatsSummary(int columnTag, SummaryKind kind)
{
    switch (columnTag) {
    case ColumnTag::Moneda:
    case ColumnTag::Porcentaje:
    case ColumnTag::Real:
    case ColumnTag::MonedaFactu:
    case ColumnTag::RealFactu: return kind == SummaryKind::Sum || kind == SummaryKind::Average;
    case ColumnTag::Entero: return kind == SummaryKind::Sum;
    default: return false;
    }
}

QString displayText(const core::Variant& value, int columnTag, const QString& ownFormat)
{
    if (value.isEmpty())
        return QString();
    const DisplayFormats& f = displayFormats();
    const core::VariantKind kind = value.kind();
    const bool numeric = kind == core::VariantKind::Integer || kind == core::VariantKind::Int64
        || kind == core::VariantKind::Double;
    const QString numberFormat = tagNumberFormat(columnTag);
    // A date in a number column is formatted through its double. A text or a flag there fails this
    // test and is shown by its kind further down.
    if (!numberFormat.isEmpty() && (numeric || kind == core::VariantKind::DateTime))
        return FloatFormat::format(numberFormat, value.toDouble());
    if (columnTag == ColumnTag::Fecha || columnTag == ColumnTag::Hora || columnTag == ColumnTag::FechaHora) {
        if (kind == core::VariantKind::DateTime || numeric) {
            // A plain number in a date column is read as the double form of a DateTime.
            const core::DateTime dt = kind == core::VariantKind::DateTime ? value.toDateTime() : core::DateTime(value.toDouble());
            const QString& pattern = columnTag == ColumnTag::Fecha ? f.date : columnTag == ColumnTag::Hora ? f.time : f.dateTime;
            return dateTimeText(dt, pattern);
        }
    }
    if (columnTag == ColumnTag::Color && numeric) {
        // Red is the low byte: 255 shows as "#FF0000". The default colour is compared before
        // conversion and shows a caption instead of a code.
        const int bgr = value.toInt();
        if (bgr == f.defaultColor)
            return uiText(UiText::ColorPorDefecto);
        return colorFromBgr(bgr).name(QColor::HexRgb).toUpper();
    }
    // Reached without a tag, or when the value did not suit the tag. ownFormat is used only from
    // here on, so a tag's format wins over it.
    switch (kind) {
    case core::VariantKind::Boolean: return uiText(value.toBool() ? UiText::BoolTrue : UiText::BoolFalse);
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
        return ownFormat.isEmpty() ? QString::number(value.toInt64()) : FloatFormat::format(ownFormat, value.toDouble());
    case core::VariantKind::Double:
        return ownFormat.isEmpty() ? FloatFormat::general(value.toDouble()) : FloatFormat::format(ownFormat, value.toDouble());
    case core::VariantKind::DateTime: {
        const core::DateTime dt = value.toDateTime();
        // With no tag to tell a day from a moment, midnight counts as a day alone: 00:00:00 shows
        // no time, 00:00:01 does.
        if (dt.time() == QTime(0, 0))
            return dateTimeText(dt, f.date);
        return dateTimeText(dt, f.dateTime);
    }
    case core::VariantKind::Bytes: return QString();
    default: return value.toString();
    }
}

std::optional<core::DateTime> parseDateText(const QString& text)
{
    const DisplayFormats& f = displayFormats();
    // An installed reader has the last word: when it returns none, the patterns below are not
    // tried.
    if (f.parseDate)
        return f.parseDate(text);
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})[/\-.](\d{1,2})(?:[/\-.](\d{1,4}))?(?:\s+(\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?)?\s*$)"));
    // A group left out of the match is captured as an empty string, whose toInt is 0, so a date
    // typed without a time gets 0:00:00.
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
        hour = m.captured(4).toInt();
        minute = m.captured(5).toInt();
        second = m.captured(6).toInt();
    } else if (const QRegularExpressionMatch d = re.match(text); d.hasMatch()) {
        day = d.captured(1).toInt();
        month = d.captured(2).toInt();
        const QString y = d.captured(3);
        const int thisYear = QDate::currentDate().year();
        if (y.isEmpty()) {
            year = thisYear;
        } else {
            year = y.toInt();
            if (y.size() <= 2) {
                // Puts the two digits in the century of start and moves them on by 100 if they
                // fall before it. With thisYear 2025, start is 1975: 75 gives 1975, while 74 gives
                // first 1974 and then 2074. Three or four digits are taken as typed.
                const int start = thisYear - 50;
                year = start - start % 100 + year;
                if (year < start)
                    year += 100;
            }
        }
        hour = d.captured(4).toInt();
        minute = d.captured(5).toInt();
        second = d.captured(6).toInt();
    } else {
        return std::nullopt;
    }
    // The patterns limit only how many digits each part has, so 31/02 gets this far and its
    // outcome rests on fromParts.
    return core::DateTime::fromParts(year, month, day, hour, minute, second);
}

std::optional<double> parseNumberText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Both signs become the decimal point, so there is no thousands separator: "1,5" is 1.5, but
    // "1.234,5" becomes "1.234.5" and is refused.
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> parseWholeNumberText(const QString& text, dataset::FieldType type)
{
    const bool wide = type == dataset::FieldType::LargeInt;
    const qint64 lowest = wide ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint32>::min();
    const qint64 highest = wide ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint32>::max();
    // Digits alone are read exactly: a double holds 53 bits of a 64-bit value.
    bool ok = false;
    // Fails for "12,6" and for digits past qint64, which then go through the double below. A
    // number read here but too wide for the field, such as 2147483648 for an Integer, gives none
    // at once.
    const qint64 exact = text.trimmed().toLongLong(&ok);
    if (ok)
        return exact >= lowest && exact <= highest ? std::optional<qint64>(exact) : std::nullopt;
    const auto d = parseNumberText(text);
    // 2^63 is the first double past qint64; the 32-bit bounds are exact doubles.
    if (!d || std::round(*d) < double(lowest) || (wide ? std::round(*d) >= 0x1p63 : std::round(*d) > double(highest)))
        return std::nullopt;
    // Halves round away from zero: "2,5" gives 3 and "-2,5" gives -3.
    return std::llround(*d);
}

core::Variant parseFieldText(const dataset::Field* field, const QString& text)
{
    // In a text field blanks are a value and are kept as typed; elsewhere they clear the field.
    if (text.trimmed().isEmpty() && (!field || !field->isText()))
        return core::Variant::null();
    if (!field)
        return text;
    switch (field->type()) {
    case dataset::FieldType::Integer:
    case dataset::FieldType::LargeInt:
    case dataset::FieldType::AutoInc: {
        const auto n = parseWholeNumberText(text, field->type());
        if (!n)
            throw core::ConversionError(uiText(UiText::EditCouldNotConvertToNumeric));
        return *n;
    }
    case dataset::FieldType::Float: {
        const auto d = parseNumberText(text);
        if (!d)
            throw core::ConversionError(uiText(UiText::EditCouldNotConvertToNumeric));
        return *d;
    }
    case dataset::FieldType::DateTime: {
        const auto dt = parseDateText(text);
        if (!dt)
            throw core::ConversionError(uiText(UiText::EditCouldNotConvertToDate));
        return *dt;
    }
    case dataset::FieldType::Boolean: {
        const QString t = text.trimmed();
        // Any other text counts as false; unlike numbers and dates, a flag raises no
        // ConversionError.
        return t.compare(uiText(UiText::BoolTrue), Qt::CaseInsensitive) == 0 || t == QStringLiteral("1")
            || t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    }
    default: return text;
    }
}

QColor colorFromBgr(int bgr)
{
    // 0x00FDE5CD gives red CD, green E5 and blue FD. The top byte is masked away.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgrFromColor(const QColor& color)
{
    // The inverse of colorFromBgr. Alpha is dropped, and an invalid colour gives 0, the same as
    // black.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace widgets
