/*
 * Turns doubles into text by a pattern, working on decimal digit strings rather than on binary
 * arithmetic. A pattern is split into sections, each parsed into a Section; format rounds the
 * value to digits, picks the section by zero and sign, and assembles prefix, digits and suffix.
 * toSpreadsheetFormat and decimals use the same splitting and parsing, so a change to either
 * helper reaches them too.
 */
#include "platform/widgets/FloatFormat.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace widgets {

namespace {

// A semicolon inside quotes does not split, and the quotes stay in the piece because parseSection
// needs them. The result has at least one entry, even for an empty pattern, so callers may take
// the first; ",0;-,0;" gives three, the last empty.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    sections.append(current);
    return sections;
}

struct Section {
    QString prefix;
    QString suffix;
    int minInt = 0;      // 0 placeholders before the point
    int minDec = 0;      // 0 placeholders after the point
    int maxDec = 0;      // 0 and # after the point
    bool grouping = false;
    bool hasDigits = false;
};

// Text before the first placeholder becomes the prefix, text after the last one the suffix:
// "Total: 0 servicio/s" gives "Total: " and " servicio/s". Unquoted . and , are placeholders
// wherever they stand, so literal text holding them needs quotes.
Section parseSection(const QString& text)
{
    Section s;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    QString literal;
    QChar quote;
    auto flushLiteral = [&] {
        if (seenPlaceholder)
            s.suffix += literal;
        else
            s.prefix += literal;
        literal.clear();
    };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#' || c == u'.' || c == u',';
        if (!placeholder) {
            literal += c;
            continue;
        }
        // Literals between placeholders are dropped from the middle and kept at the ends.
        if (seenPlaceholder)
            literal.clear();
        else
            flushLiteral();
        seenPlaceholder = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint)
                s.grouping = true;
        } else {
            s.hasDigits = true;
            if (afterPoint) {
                ++s.maxDec;
                // A 0 sets minDec to its own position, so a # before it is forced too: ".#0" gives
                // minDec 2 and maxDec 2.
                if (c == u'0')
                    s.minDec = s.maxDec;
            } else if (c == u'0') {
                ++s.minInt;
            }
        }
    }
    // Without a placeholder this puts the whole text in the prefix, and hasDigits stays false, so
    // the section shows text only.
    flushLiteral();
    return s;
}

// The digits of |value| rounded to decimals, half away from zero on the 15-significant-digit
// form: integer and fraction digit strings.
void roundedDigits(double value, int decimals, QString& intDigits, QString& decDigits)
{
    // Fifteen digits hide binary noise: 2.675, stored slightly below that, becomes
    // 2.67500000000000e+00 and so rounds to 2.68 at two decimals.
    const double a = std::fabs(value);
    // 15 significant digits in plain notation, then decimal rounding on the text.
    QString text = QString::number(a, 'e', 14); // d.dddddddddddddde±x
    const qsizetype ePos = text.indexOf(u'e');
    const int exponent = text.mid(ePos + 1).toInt();
    QString mantissa = text.left(ePos);
    mantissa.remove(u'.');
    // digits = mantissa, point after (exponent + 1) digits
    int pointPos = exponent + 1;
    QString digits = mantissa;
    // 0.05 has exponent -2, so pointPos is -1 and one zero goes in front: no integer digits, and a
    // fraction starting 05. 1e20 needs 21 integer digits and gets six zeros appended.
    if (pointPos <= 0) {
        digits = QString(-pointPos, u'0') + digits;
        pointPos = 0;
    } else if (pointPos > digits.size()) {
        digits += QString(pointPos - digits.size(), u'0');
    }
    QString ip = digits.left(pointPos);
    QString fp = digits.mid(pointPos);
    if (fp.size() < decimals)
        fp += QString(decimals - fp.size(), u'0');
    const bool roundUp = fp.size() > decimals && fp[decimals] >= u'5';
    fp.truncate(decimals);
    if (roundUp) {
        // The carry may run from the fraction into the integer part: 9.996 at two decimals gives
        // 999, turns to 000 and gets a leading 1, so 1000 is cut into 10 and 00. Cutting from the
        // right keeps the split correct when a digit is added.
        QString all = ip + fp;
        int i = int(all.size()) - 1;
        while (i >= 0) {
            if (all[i] == u'9') {
                all[i] = u'0';
                --i;
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(u'1');
        ip = all.left(all.size() - decimals);
        fp = all.right(decimals);
    }
    while (ip.size() > 1 && ip.startsWith(u'0'))
        ip.remove(0, 1);
    // A lone zero becomes an empty integer part; minInt then decides whether it shows, so 0.5 is
    // "0.50" under "0.00" but ".50" under "#.00".
    if (ip == QStringLiteral("0"))
        ip.clear();
    intDigits = ip;
    decDigits = fp;
}

// The section's text of a number whose digits, rounded to the section's decimals, are ip and fp.
QString renderDigits(const Section& s, QString ip, QString fp, const QLocale& locale, bool minus)
{
    while (fp.size() > s.minDec && fp.endsWith(u'0'))
        fp.chop(1);
    if (ip.size() < s.minInt)
        ip = QString(s.minInt - ip.size(), u'0') + ip;
    if (s.grouping && ip.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString grouped;
        const qsizetype n = ip.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += sep;
            grouped += ip[i];
        }
        ip = grouped;
    }
    QString number = ip;
    if (!fp.isEmpty())
        number += locale.decimalPoint() + fp;
    if (!s.hasDigits)
        number.clear();
    return (minus ? QStringLiteral("-") : QString()) + s.prefix + number + s.suffix;
}

QString render(const Section& s, double value, const QLocale& locale, bool minus)
{
    QString ip, fp;
    roundedDigits(value, s.maxDec, ip, fp);
    return renderDigits(s, std::move(ip), std::move(fp), locale, minus);
}

// Empty strings count as zero, as needed for values below one, whose integer part is empty.
bool allZeros(const QString& ip, const QString& fp)
{
    const auto zero = [](QChar c) { return c == u'0'; };
    return std::all_of(ip.begin(), ip.end(), zero) && std::all_of(fp.begin(), fp.end(), zero);
}

} // namespace

QString FloatFormat::format(const QString& pattern, double value, const QLocale& locale)
{
    // Infinity and NaN have no mantissa and exponent to cut digits from, so they must leave before
    // roundedDigits.
    if (!std::isfinite(value))
        return general(value, locale);
    if (pattern.isEmpty())
        return general(value, locale);
    const QStringList texts = splitSections(pattern);
    const Section positive = parseSection(texts[0]);
    // The digits in the positive section's decimals, found once: they tell a zero and show the
    // value unless another section does.
    QString ip, fp;
    roundedDigits(value, positive.maxDec, ip, fp);
    // Zero is tested after rounding and before the sign, so -0.004 under "0.00" shows "0.00"
    // without a minus, and 0.4 under ",0;-,0;" takes the empty third section and shows nothing.
    if (allZeros(ip, fp)) {
        if (texts.size() >= 3)
            return render(parseSection(texts[2]), 0.0, locale, false);
        return render(positive, 0.0, locale, false);
    }
    if (value < 0) {
        // A negative section brings its own sign, hence minus is false; it may also have other
        // decimals, so the value is rounded anew.
        if (texts.size() >= 2 && !texts[1].isEmpty())
            return render(parseSection(texts[1]), value, locale, false);
        return renderDigits(positive, std::move(ip), std::move(fp), locale, true);
    }
    return renderDigits(positive, std::move(ip), std::move(fp), locale, false);
}

QString FloatFormat::general(double value, const QLocale& locale)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', locale.decimalPoint());
    return text;
}

QString FloatFormat::toSpreadsheetFormat(const QString& pattern)
{
    if (pattern.isEmpty())
        return QString();
    auto literal = [](const QString& text) -> QString {
        if (text.isEmpty())
            return QString();
        QString t = text;
        t.replace(QLatin1Char('"'), QString());
        return QLatin1Char('"') + t + QLatin1Char('"');
    };
    QStringList out;
    for (const QString& text : splitSections(pattern)) {
        // An empty section must keep its place, as the position gives its meaning: ",0;-,0;"
        // becomes #,##0;"-"#,##0; with the final semicolon kept.
        if (text.isEmpty()) {
            out.append(QString());
            continue;
        }
        const Section s = parseSection(text);
        QString number;
        if (s.hasDigits) {
            if (s.grouping)
                number = s.minInt > 0 ? QStringLiteral("#,##0") : QStringLiteral("#,###");
            else
                number = s.minInt > 0 ? QString(s.minInt, u'0') : QStringLiteral("#");
            if (s.maxDec > 0)
                number += QLatin1Char('.') + QString(s.minDec, u'0') + QString(s.maxDec - s.minDec, u'#');
        }
        out.append(literal(s.prefix) + number + literal(s.suffix));
    }
    return out.join(QLatin1Char(';'));
}

int FloatFormat::decimals(const QString& pattern)
{
    return parseSection(splitSections(pattern).value(0)).maxDec;
}

} // namespace widgets
