/*
 * Turns a Variant into the text a memo shows. formatValue() chooses the way by the kind of the
 * format and falls back to plainText() where the value does not fit that kind, so a mismatch shows
 * the plain value instead of failing. Numbers go through formatNumeric(), which either reads a
 * %-format with formatPercent() or hands a pattern to FloatFormat; digits are made with "." and
 * "," and get the wanted separators afterwards. fromNode() fills the format from a memo's
 * attributes beforehand. No state is kept between calls, but results depend on the default locale
 * and on displayFormats().
 */
#include "platform/reporting/ValueFormat.h"

#include "platform/reporting/TemplateNode.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/FloatFormat.h"

#include <QtCore/QLocale>

#include <cmath>

namespace reporting {

namespace {

using core::Variant;
using core::VariantKind;

// Booleans and date-times do not count as numbers, so formatValue() shows them plainly under a
// numeric format.
bool isNumber(const Variant& v)
{
    return v.kind() == VariantKind::Integer || v.kind() == VariantKind::Int64 || v.kind() == VariantKind::Double;
}

// A number written with "." and "," with the separators asked for instead.
QString withSeparators(const QString& c, const QString& decimalSep, const QString& thousandSep)
{
    if (decimalSep == QLatin1String(".") && thousandSep == QLatin1String(","))
        return c;
    // One pass over the input, because two replacements in turn would mix the signs up when they
    // trade places: "1,234.50" with "," as decimal and "." as thousand separator must become
    // "1.234,50".
    QString out;
    out.reserve(c.size());
    for (QChar ch : c) {
        if (ch == QLatin1Char('.'))
            out += decimalSep;
        else if (ch == QLatin1Char(','))
            out += thousandSep;
        else
            out += ch;
    }
    return out;
}

// Digits of value with the given decimals, rounded as the platform rounds, "." and "," swapped
// into the separators asked for.
QString fixed(double value, int decimals, bool grouped, const QString& decimalSep, const QString& thousandSep)
{
    // With 2 decimals and grouping the pattern is ",0.00"; with 0 decimals it stays ",0", so no
    // decimal separator is left dangling.
    QString pattern = grouped ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    // The C locale guarantees "." and "," in the digits, the two signs withSeparators() looks for.
    return withSeparators(widgets::FloatFormat::format(pattern, value, QLocale::c()), decimalSep, thousandSep);
}

// Bounds the precision as well as the width. Applied after each digit, it also keeps the int from
// overflowing, since no step exceeds 1000 * 10 + 9.
constexpr int kMaxWidth = 1000;
// Past what a double holds.
constexpr int kMaxDigits = 18;

// One "%[-][width][.precision]type" format of a single value.
QString formatPercent(const QString& format, const Variant& value, const QString& decimalSep,
                      const QString& thousandSep, const QString& currency)
{
    QString out;
    qsizetype i = 0;
    // Text around a format is copied through, "%%" gives one "%", and a second format in the same
    // text shows the same value again.
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == QLatin1Char('%')) {
            out += c;
            i += 2;
            continue;
        }
        // j reads ahead while i stays on the "%", so that an unfinished or unknown format can
        // still be copied whole from i.
        qsizetype j = i + 1;
        bool left = false;
        if (j < format.size() && format[j] == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        // Widths and precisions of a template are bounded: a text of the format cannot make a
        // value of gigabytes.
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = std::min(kMaxWidth, width * 10 + format[j++].digitValue());
        // -1 means no precision was given, which differs from 0: "%f" shows two decimals, "%.0f"
        // and "%.f" show none.
        int precision = -1;
        if (j < format.size() && format[j] == QLatin1Char('.')) {
            ++j;
            precision = 0;
            while (j < format.size() && format[j].isDigit())
                precision = std::min(kMaxWidth, precision * 10 + format[j++].digitValue());
        }
        // The text ended before a type letter, so the rest, such as "%5", is shown as written.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar type = format[j].toLower();
        const double v = value.isEmpty() || value.kind() == VariantKind::String ? value.toString().toDouble()
                                                                                : value.toDouble();
        // -1 passes through min() unchanged, so the cases below can still tell that no precision
        // was given.
        const int digits = std::min(precision, kMaxDigits);
        QString piece;
        switch (type.unicode()) {
        case 'd': {
            // The sign is taken off here and put back after the zero fill, so -5 under "%.3d"
            // gives "-005" and not "0-5".
            QString text = QString::number(std::abs(qint64(std::llround(v))));
            if (precision > 0 && text.size() < precision)
                text = QString(precision - text.size(), QLatin1Char('0')) + text;
            // The rounded value is tested too: -0.4 rounds to 0 and must not show as "-0".
            piece = (v < 0 && std::llround(v) != 0 ? QStringLiteral("-") : QString()) + text;
            break;
        }
        case 'f':
            piece = fixed(v, digits < 0 ? 2 : digits, false, decimalSep, thousandSep);
            break;
        case 'n':
            piece = fixed(v, digits < 0 ? 2 : digits, true, decimalSep, thousandSep);
            break;
        case 'm':
            piece = fixed(v, digits < 0 ? 2 : digits, true, decimalSep, thousandSep) + QLatin1Char(' ')
                    + currency;
            break;
        case 'e': {
            // The precision counts significant digits, one of which stands before the decimal
            // point: 1234.5 under "%.3e" asks for 2 decimals and gives "1.23E+03".
            piece = QString::number(v, 'E', digits < 0 ? 15 : std::max(0, digits - 1));
            piece.replace(QLatin1Char('.'), decimalSep);
            break;
        }
        case 'g': {
            // Precision 0 is treated like none and gives 15 significant digits.
            piece = QString::number(v, 'g', digits <= 0 ? 15 : digits);
            piece.replace(QLatin1Char('.'), decimalSep);
            break;
        }
        case 's':
            // Here the precision is a maximum length in characters, applied to the plain text of
            // the value.
            piece = plainText(value);
            if (precision >= 0)
                piece.truncate(precision);
            break;
        default:
            piece = format.mid(i, j - i + 1);
            break;
        }
        // The width is a minimum: 3.14159 under "%8.2f" gets four leading spaces, while a longer
        // text is kept whole.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        i = j + 1;
    }
    return out;
}

QString formatNumeric(const Variant& value, const DisplayFormat& format)
{
    // Separators and currency left empty in the format are filled from the default locale at the
    // time of formatting, not when the template is read.
    const QLocale locale;
    const QString decimalSep = format.decimalSeparator.isEmpty() ? QString(locale.decimalPoint()) : format.decimalSeparator;
    const QString thousandSep = format.thousandSeparator.isEmpty() ? QString(locale.groupSeparator()) : format.thousandSeparator;
    const QString currency = format.currency.isEmpty() ? locale.currencySymbol() : format.currency;
    // A "%" anywhere in the text selects the %-format; otherwise it is a float pattern, where
    // 1234.5 under "#,##0.00" first becomes "1,234.50" and then gets its separators.
    if (format.formatStr.contains(QLatin1Char('%')))
        return formatPercent(format.formatStr, value, decimalSep, thousandSep, currency);
    return withSeparators(widgets::FloatFormat::format(format.formatStr, value.toDouble(), QLocale::c()), decimalSep,
                          thousandSep);
}

} // namespace

DisplayFormat DisplayFormat::fromNode(const TemplateNode& memo)
{
    // A missing or unknown kind leaves Kind::Text, so the value will show plainly; isKindName() is
    // what tells an unknown name from "fkText".
    DisplayFormat f;
    const QString kind = memo.attribute(QStringLiteral("DisplayFormat.Kind"));
    if (kind == QLatin1String("fkNumeric"))
        f.kind = Kind::Numeric;
    else if (kind == QLatin1String("fkDateTime"))
        f.kind = Kind::DateTime;
    else if (kind == QLatin1String("fkBoolean"))
        f.kind = Kind::Boolean;
    f.formatStr = memo.attribute(QStringLiteral("DisplayFormat.FormatStr"));
    f.decimalSeparator = memo.attribute(QStringLiteral("DisplayFormat.DecimalSeparator"));
    f.thousandSeparator = memo.attribute(QStringLiteral("DisplayFormat.ThousandSeparator"));
    f.currency = memo.attribute(QStringLiteral("DisplayFormat.CurrencySymbol"));
    // A numeric format without text would otherwise reach FloatFormat with an empty pattern; "%g"
    // shows up to 15 significant digits.
    if (f.kind == Kind::Numeric && f.formatStr.isEmpty())
        f.formatStr = QStringLiteral("%g");
    return f;
}

// Compares exactly, case included, and must list the same names that fromNode() understands.
bool DisplayFormat::isKindName(const QString& text)
{
    return text == QLatin1String("fkText") || text == QLatin1String("fkNumeric") || text == QLatin1String("fkDateTime")
           || text == QLatin1String("fkBoolean");
}

QString plainText(const core::Variant& value)
{
    // There is no default case, so a compiler can warn when a new VariantKind is not handled here.
    switch (value.kind()) {
    case VariantKind::Unassigned:
    case VariantKind::Null:
    case VariantKind::Bytes:
        return {};
    case VariantKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VariantKind::Integer:
    case VariantKind::Int64:
        return QString::number(value.toInt64());
    case VariantKind::Double:
        return widgets::FloatFormat::general(value.toDouble());
    case VariantKind::DateTime: {
        const core::DateTime d = value.toDateTime();
        // The whole part of days() is the date and the fraction the time of day. A fraction up to
        // 1e-9 of a day, about 0.09 ms, counts as rounding noise, so 45000.0 shows a date alone
        // and 45000.5 a date with its time.
        const bool hasTime = std::abs(d.days() - std::floor(d.days())) > 1e-9;
        const QDateTime q = d.toQDateTime();
        return q.toString(hasTime ? widgets::displayFormats().dateTime : widgets::displayFormats().date);
    }
    case VariantKind::String:
        return value.toString();
    }
    return {};
}

QString formatValue(const core::Variant& value, const DisplayFormat& format)
{
    switch (format.kind) {
    case DisplayFormat::Kind::Text:
        return plainText(value);
    case DisplayFormat::Kind::Numeric:
        if (value.isEmpty())
            return {};
        // Texts show as they are, also when they hold digits (codes).
        if (isNumber(value))
            return formatNumeric(value, format);
        return plainText(value);
    case DisplayFormat::Kind::DateTime:
        // Without a pattern the date-time takes the plain form from displayFormats().
        if (value.kind() == VariantKind::DateTime && !format.formatStr.isEmpty())
            return formatDateTimePattern(format.formatStr, value.toDateTime());
        return plainText(value);
    case DisplayFormat::Kind::Boolean: {
        if (value.kind() != VariantKind::Boolean)
            return plainText(value);
        // The false text comes first: "No,Yes" shows true as "Yes". Exactly two parts are needed,
        // so an empty format or a further comma gives "True"/"False" instead.
        const QStringList texts = format.formatStr.split(QLatin1Char(','));
        if (texts.size() != 2)
            return plainText(value);
        return value.toBool() ? texts[1] : texts[0];
    }
    }
    return plainText(value);
}

// Walks the pattern once, reading runs of the same letter in either case; the length of a run
// chooses the form. Every branch moves i forward, which is what ends the loop.
QString formatDateTimePattern(const QString& pattern, core::DateTime value)
{
    const QDateTime q = value.toQDateTime();
    const QDate date = q.date();
    const QTime time = q.time();
    const QLocale locale;
    QString out;
    // Set by an hour and cleared by the minutes, so "m" can mean both: in "hh:mm dd.mm" the first
    // "mm" is the minutes and the second the month. Separators in between do not clear it.
    bool afterHour = false;
    qsizetype i = 0;
    // Length of the run at i. It compares lower-cased pattern letters, so c must be passed in
    // lower case.
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return n;
    };
    // Looked up before the walk, because the marker usually follows the hour that it changes.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar l = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote that is not closed takes the rest of the pattern; i then passes the end and
            // the loop stops.
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Tested ahead of the single letters, as its "m" would otherwise be read as a month or
        // minutes.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (l == QLatin1Char('c') && run(l) == 1) {
            out += date.toString(widgets::displayFormats().date);
            // At midnight exactly the date stands alone.
            if (time != QTime(0, 0))
                out += QLatin1Char(' ') + time.toString(QStringLiteral("H:mm:ss"));
            ++i;
            continue;
        }
        const qsizetype n = run(l);
        switch (l.unicode()) {
        case 'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else if (n == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            i += n;
            continue;
        case 'm':
            // Three or more letters are a month name even after an hour, and leave afterHour set.
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
                afterHour = false;
            } else if (n == 1) {
                out += QString::number(date.month());
            } else if (n == 2) {
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            } else if (n == 3) {
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += locale.monthName(date.month(), QLocale::LongFormat);
            }
            i += n;
            continue;
        case 'y':
            // One or two letters give the last two digits, 2005 as "05"; longer runs give the
            // whole year.
            out += n <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(date.year());
            i += n;
            continue;
        case 'h': {
            int h = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
            afterHour = true;
            i += n;
            continue;
        }
        case 'n':
            out += n == 1 ? QString::number(time.minute()) : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
            afterHour = false;
            i += n;
            continue;
        case 's':
            out += n == 1 ? QString::number(time.second()) : QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
            i += n;
            continue;
        case 'z':
            // Three letters pad to a fixed width, 7 ms as "007"; fewer give "7".
            out += n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0')) : QString::number(time.msec());
            i += n;
            continue;
        default:
            // Copies c and not l, so other characters keep their case.
            out += c;
            ++i;
            continue;
        }
    }
    return out;
}

} // namespace reporting
