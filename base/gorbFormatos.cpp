/*
 * Reads and writes dates, times, amounts and plain numbers for the whole program. The date
 * routines share one settings object, which the start-up must fill before texts are read or
 * written, and a reference day that can be pinned in place of the clock. Date texts go through a
 * lenient scanner, and TextoAFechaHora falls back to reading by position in a pattern. The
 * rounding and number-writing routines work on a value's 15-significant-digit form, so binary
 * noise does not reach their results.
 */
#include "base/gorbFormatos.h"

#include "base/gorbTextos.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Replaced as a whole and without a lock, unlike the pinned date. dateSettings() hands out a
// reference to this object, so a caller that means to restore the settings later must keep a copy.
DateSettings g_dateSettings;
// Julian day of the pinned date; 0 while the clock rules.
std::atomic<qint64> g_pinnedToday{0};

// The value written with 15 significant digits and read back: removes the noise arithmetic
// leaves in a result (100.49999999999999 becomes 100.5).
double normaliza(double valor)
{
    // Infinities and NaN have no 15-digit form to round, so they pass through unchanged.
    if (!std::isfinite(valor))
        return valor;
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, 15);
    double result = valor;
    std::from_chars(buf, written.ptr, result);
    return result;
}

// Callers pass the magnitude of the exponent and divide for negative decimals: 100 is exact in
// binary while 0.01 is not. An exponent of 0 gives 1.
double potencia10(int exponente)
{
    double p = 1.0;
    for (int i = 0; i < exponente; ++i)
        p *= 10.0;
    return p;
}

// The digits of a non-zero finite value rounded to 15 significant digits, without trailing
// zeros, and the decimal exponent of the first one.
struct Digits {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

Digits digitsOf(double valor)
{
    char buf[40];
    // One digit before the point and 14 after make 15. 1234.5 is written 1.23450000000000e+03,
    // which ends as digits "12345" and exponent 3.
    const auto written = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
    const QString text = QString::fromLatin1(buf, int(written.ptr - buf));
    Digits d;
    int i = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        d.negative = true;
        i = 1;
    }
    const int e = text.indexOf(QLatin1Char('e'));
    d.digits = text.mid(i, e - i).remove(QLatin1Char('.'));
    // The size test keeps at least one digit.
    while (d.digits.size() > 1 && d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    d.exponent = text.mid(e + 1).toInt();
    return d;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

// The platform's integer reading of a text piece: leading blanks, an optional sign, digits and
// nothing after them.
std::optional<int> readInteger(const QString& piece)
{
    int i = 0;
    while (i < piece.size() && isBlank(piece[i]))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == QLatin1Char('-') || piece[i] == QLatin1Char('+'))) {
        negative = piece[i] == QLatin1Char('-');
        ++i;
    }
    // An empty piece, or one of blanks or a sign alone, is no number. " 7" gives 7, but "7 " fails
    // at the trailing blank in the loop below.
    if (i == piece.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Tested after each digit, so the 64-bit accumulator cannot overflow however long the
        // piece is. The accepted range is symmetric, up to 2147483647 either side of zero.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(negative ? -value : value);
}

// Cursor of the lenient reader.
class Scanner {
public:
    // Keeps a reference, not a copy: the text must outlive the scanner.
    explicit Scanner(const QString& text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    // On a mismatch only blanks are consumed, so a caller can probe for an optional separator and
    // then go on reading from the same place.
    bool scanChar(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // A number of one or more digits; digits counts them.
    bool scanNumber(int& value, int& digits)
    {
        skipBlanks();
        qint64 v = 0;
        int n = 0;
        while (m_pos < m_text.size() && m_text[m_pos] >= QLatin1Char('0') && m_text[m_pos] <= QLatin1Char('9')) {
            v = v * 10 + (m_text[m_pos].unicode() - '0');
            // Limits a number to 99999 and keeps the accumulator small. On this failure the
            // outputs are not set and the digits before it stay consumed, so callers give up
            // rather than retry.
            if (v > 99999)
                return false;
            ++m_pos;
            ++n;
        }
        value = int(v);
        digits = n;
        return n > 0;
    }

private:
    const QString& m_text;
    int m_pos = 0;
};

enum class DateOrder { DMY, MDY, YMD };

// The first day, month or year letter decides the order: "dd/MM/yy" is DMY. A lower-case m means
// minutes and is passed over; a format with none of the letters reads as MDY.
DateOrder dateOrderOf(const QString& format)
{
    for (QChar c : format) {
        if (c == QLatin1Char('d') || c == QLatin1Char('D'))
            return DateOrder::DMY;
        if (c == QLatin1Char('M'))
            return DateOrder::MDY;
        if (c == QLatin1Char('y') || c == QLatin1Char('Y'))
            return DateOrder::YMD;
    }
    return DateOrder::MDY;
}

// First character of a separator text; the character of code 0 counts as none.
QChar separatorChar(const QString& separator)
{
    // QChar() is itself the character of code 0, so callers can test for an absent separator with
    // isNull().
    if (separator.isEmpty() || separator[0].unicode() == 0)
        return QChar();
    return separator[0];
}

} // namespace

void ConfiguraFormatoFecha(const QLocale& locale)
{
    // The settings are read once here; nothing refreshes them from the system afterwards.
    DateSettings settings;
    settings.twoDigitYearWindow = 50;
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    // Only the leading letter of the locale's format matters: "d/M/yy" becomes dd/MM/yy, "M/d/yy"
    // becomes MM/dd/yy, and another start, such as "yyyy-MM-dd", becomes yy/MM/dd.
    const QString first = MayusculasAcentos(localeFormat.left(1));
    if (first == QLatin1String("M"))
        settings.shortDateFormat = QStringLiteral("MM/dd/yy");
    else if (first == QLatin1String("D"))
        settings.shortDateFormat = QStringLiteral("dd/MM/yy");
    else
        settings.shortDateFormat = QStringLiteral("yy/MM/dd");
    settings.dateSeparator = QLatin1Char('/');
    for (QChar c : localeFormat) {
        // The first character that is no letter, digit, space or quote is the separator: "." in
        // "dd.MM.yy". Quotes are skipped because they enclose literal text in a locale's format.
        // The "/" set above stays when nothing qualifies.
        if (!c.isLetterOrNumber() && !c.isSpace() && c != QLatin1Char('\'')) {
            settings.dateSeparator = c;
            break;
        }
    }
    settings.dateEditMask = QStringLiteral("!00/00/00;1;_");
    g_dateSettings = settings;
}

QLocale LocalePrograma(const QLocale& sistema)
{
    if (sistema.language() == QLocale::C)
        return QLocale(QLocale::Spanish, QLocale::Spain);
    return sistema;
}

void ConfiguraFormatosRegionales(const QLocale& sistema)
{
    // Must come before the next line, where QLocale() picks up the default set here.
    QLocale::setDefault(LocalePrograma(sistema));
    ConfiguraFormatoFecha(QLocale());
}

const DateSettings& dateSettings()
{
    return g_dateSettings;
}

void setDateSettings(const DateSettings& settings)
{
    g_dateSettings = settings;
}

QDate readerToday()
{
    // Loaded once, so the test and the conversion use the same value even if another thread
    // changes the pin in between.
    const qint64 pinned = g_pinnedToday.load();
    return pinned != 0 ? QDate::fromJulianDay(pinned) : QDate::currentDate();
}

void pinReaderToday(const QDate& today)
{
    g_pinnedToday.store(today.isValid() ? today.toJulianDay() : 0);
}

// Scans the numbers first and gives them their meaning afterwards from the format's order. No
// range is checked here: a day or month out of range goes on to fromParts, whose empty result
// becomes this function's.
std::optional<core::DateTime> parseShortDateTime(const QString& text, const QString& shortDateFormat,
                                                 QChar dateSeparator, QChar timeSeparator,
                                                 int twoDigitYearWindow, QDate today)
{
    if (!today.isValid())
        today = QDate::currentDate();
    Scanner s(text);

    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!s.scanNumber(n1, l1) || !s.scanChar(dateSeparator) || !s.scanNumber(n2, l2))
        return std::nullopt;
    const DateOrder order = dateOrderOf(shortDateFormat);
    int year = today.year();
    int month = 0;
    int day = 0;
    int yearDigits = 0;
    // The third number is optional, but a second separator with no number after it is an error.
    // Without that separator the year stays today's.
    if (s.scanChar(dateSeparator)) {
        if (!s.scanNumber(n3, l3))
            return std::nullopt;
        switch (order) {
        case DateOrder::DMY: day = n1; month = n2; year = n3; yearDigits = l3; break;
        case DateOrder::MDY: month = n1; day = n2; year = n3; yearDigits = l3; break;
        case DateOrder::YMD: year = n1; yearDigits = l1; month = n2; day = n3; break;
        }
        // With today in 2024 and a window of 50, the window starts in 1974: 80 becomes 1980, while
        // 30 becomes 1930, falls before the start and moves to 2030. Counting the digits lets
        // "0030" stand for the year 30. A window of 0 or less leaves the year in the century of
        // windowStart.
        if (year <= 99 && yearDigits <= 2) {
            const int windowStart = today.year() - twoDigitYearWindow;
            year += windowStart / 100 * 100;
            if (twoDigitYearWindow > 0 && year < windowStart)
                year += 100;
        }
    } else {
        switch (order) {
        case DateOrder::DMY: day = n1; month = n2; break;
        case DateOrder::MDY:
        // With the year left out, a year-first format still has the month before the day.
        case DateOrder::YMD: month = n1; day = n2; break;
        }
    }

    int hour = 0, minute = 0, second = 0;
    if (!s.atEnd()) {
        int digits = 0;
        if (!s.scanNumber(hour, digits))
            return std::nullopt;
        if (s.scanChar(timeSeparator)) {
            if (!s.scanNumber(minute, digits))
                return std::nullopt;
            if (s.scanChar(timeSeparator) && !s.scanNumber(second, digits))
                return std::nullopt;
        }
        // Anything left after the time makes the whole text invalid, rather than being ignored.
        if (!s.atEnd())
            return std::nullopt;
    }
    return core::DateTime::fromParts(year, month, day, hour, minute, second);
}

QString shortDateTimeText(core::DateTime value, bool withTime)
{
    const DateSettings& s = dateSettings();
    QString format = s.shortDateFormat;
    // The separator is put in before formatting, so with "." the fifth of March 2024 at half past
    // two in the afternoon reads "05.03.24 14:30:00". At midnight the time is dropped, and the
    // reader takes its absence as 00:00:00.
    format.replace(QLatin1Char('/'), s.dateSeparator);
    QString text = value.date().toString(format);
    const QTime time = value.time();
    if (withTime || time != QTime(0, 0))
        text += QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
    return text;
}

std::optional<core::DateTime> readShortDateTime(const QString& text)
{
    const DateSettings& s = dateSettings();
    return parseShortDateTime(text, s.shortDateFormat, s.dateSeparator, QLatin1Char(':'), s.twoDigitYearWindow);
}

double Trunca(int decimales, double valor)
{
    // Negative decimals work on places left of the point: Trunca(-2, 1234) scales to 12.34, cuts
    // to 12 and returns 1200.
    const bool scaleDown = decimales < 0;
    const double p = potencia10(scaleDown ? -decimales : decimales);
    // The product is normalised too: 0.29 * 100 comes out as 28.999999999999996.
    const double y = normaliza(scaleDown ? normaliza(valor) / p : normaliza(valor) * p);
    return scaleDown ? std::trunc(y) * p : std::trunc(y) / p;
}

double Redondea(int decimales, double valor)
{
    const bool scaleDown = decimales < 0;
    const double p = potencia10(scaleDown ? -decimales : decimales);
    // The scaled value is normalised before the half is added, not the sum after: with 15
    // integer digits (243419656.535873 to 6 decimals) a normalised sum would round .5 up.
    const double c = normaliza(scaleDown ? normaliza(valor) / p : normaliza(valor) * p);
    // The half takes the value's sign, so that trunc, which cuts toward zero, rounds halves away
    // from it: -2.5 becomes -3 with 0 decimals. With 2 decimals 1.005 scales to 100.5 once
    // normalised, reaches 101 and gives 1.01.
    const double h = c < 0 ? -0.5 : 0.5;
    const double r = std::trunc(c + h);
    return scaleDown ? r * p : r / p;
}

// Rounds once, on the final quotient: 60 x 40 x 30 is 72000, then 0.072, and 0.07 with 2 decimals.
double PesoVolumetrico(int decimales, double alto, double ancho, double largo)
{
    return Redondea(decimales, alto * ancho * largo / 1000000.0);
}

QString FormatoImporte(const QString& simbolo, bool simboloDelante, int decimales)
{
    QString d = QStringLiteral(",0");
    if (decimales > 0)
        d += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    QString positive = d;
    if (!simbolo.isEmpty())
        positive = simboloDelante ? simbolo + QLatin1Char(' ') + d : d + QLatin1Char(' ') + simbolo;
    // The ";" parts the format for positive values from the one for negatives, whose minus goes
    // before the symbol too: "€", in front, with 2 decimals gives "€ ,0.00;-€ ,0.00". With 0 or
    // fewer decimals there is no point.
    return positive + QLatin1String(";-") + positive;
}

// Unlike the amounts, it has no thousands mark and no separate negative section: 3 decimals with
// "kg" behind give "0.000 kg".
QString FormatoDecimales(int decimales, const QString& unidad, bool unidadDelante)
{
    QString d = QStringLiteral("0");
    if (decimales > 0)
        d += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    if (unidad.isEmpty())
        return d;
    return unidadDelante ? unidad + QLatin1Char(' ') + d : d + QLatin1Char(' ') + unidad;
}

QString FormateaMiles(qint64 numero, const QString& separador)
{
    const QString text = QString::number(numero);
    if (separador.isEmpty())
        return text;
    // The sign is left out of the count, so -123456 with "." gives "-123.456" and not "-.123.456".
    // Working on the text also avoids negating the lowest 64-bit value.
    const int firstDigit = numero < 0 ? 1 : 0;
    QString result;
    const int digits = int(text.size()) - firstDigit;
    result += text.left(firstDigit);
    for (int i = 0; i < digits; ++i) {
        // A separator goes where the digits still to write are a multiple of three: in 1234567,
        // before the 2 (six left) and before the 5 (three left).
        if (i > 0 && (digits - i) % 3 == 0)
            result += separador;
        result += text[firstDigit + i];
    }
    return result;
}

QString FloatAStrPunto(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also turns negative zero into "0", and keeps zero away from digitsOf, which expects a
    // non-zero value.
    if (valor == 0.0)
        return QStringLiteral("0");
    const Digits d = digitsOf(valor);
    QString result = d.negative ? QStringLiteral("-") : QString();
    const int e = d.exponent;
    // Plain notation runs from 0.00001 up to, but not including, 1e15; outside it the exponent
    // form is used, as in "1.5E20" or "1E-6".
    if (e >= -5 && e < 15) {
        if (e >= 0) {
            const QString whole = d.digits.left(e + 1);
            // The zeros stripped from the digits are put back: 1500 has digits "15" and exponent
            // 3, so two zeros follow. For 1234.5 the whole part takes "1234" and "5" is left as
            // the fraction.
            result += whole + QString(e + 1 - int(whole.size()), QLatin1Char('0'));
            const QString fraction = d.digits.mid(e + 1);
            if (!fraction.isEmpty())
                result += QLatin1Char('.') + fraction;
        } else {
            // 0.00123 has exponent -3, so two zeros come between the point and "123".
            result += QLatin1String("0.") + QString(-e - 1, QLatin1Char('0')) + d.digits;
        }
    } else {
        result += d.digits.left(1);
        if (d.digits.size() > 1)
            result += QLatin1Char('.') + d.digits.mid(1);
        result += QLatin1Char('E') + QString::number(e);
    }
    return result;
}

bool EsNumeroDecimal(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    bool separatorSeen = false;
    const int last = int(texto.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QChar c = texto[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // Comma and point share one flag, so a grouped number such as "1.234,5" is rejected,
            // and so are ".5" and "5.".
            if (separatorSeen || i == 0 || i == last)
                return false;
            separatorSeen = true;
            continue;
        }
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0)
            continue;
        return false;
    }
    return true;
}

// Tries the lenient reader first and, if that fails or a separator is absent, cuts the fields out
// of the text at the places of the pattern's letters. valor is written only on success, so a
// caller's earlier value survives a failure.
bool TextoAFechaHora(const QString& texto, const QString& patron, core::DateTime& valor,
                     const QString& separadorFecha, const QString& separadorHora)
{
    const QChar sd = separatorChar(separadorFecha);
    const QChar sh = separatorChar(separadorHora);
    if (texto.isEmpty())
        return false;
    // Rejects month names, other separators and stray letters before either way of reading starts.
    for (QChar c : texto) {
        const bool isDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!isDigit && !isBlank(c) && (sd.isNull() || c != sd) && (sh.isNull() || c != sh))
            return false;
    }

    const QDate today = readerToday();
    if (!sd.isNull() && !sh.isNull()) {
        if (const auto read = parseShortDateTime(texto, patron, sd, sh, dateSettings().twoDigitYearWindow, today)) {
            valor = *read;
            return true;
        }
    }

    // What the text does not give keeps these values: a time alone falls on 1 January 1900, and a
    // date alone is at midnight.
    int day = 1, month = 1, year = 1900, hour = 0, minute = 0, second = 0;
    // Without a separator to look for, the part is taken as present. That is how "050324" is read
    // by "ddMMyy".
    const bool hasDate = sd.isNull() || texto.contains(sd);
    const bool hasTime = sh.isNull() || texto.contains(sh);
    // A copy, because a text with only a time shortens it below. readField captures it by
    // reference and so searches whichever form is current.
    QString pattern = patron;

    // Returns the length of the letter's run in the pattern; the field takes the text at the
    // same place (-1 when that is no integer) unless the text ends before it.
    auto readField = [&](QChar letter, int& field, bool* read = nullptr) {
        const int pos = int(pattern.indexOf(letter));
        if (pos < 0)
            return 0;
        int len = 1;
        while (pos + len < pattern.size() && pattern[pos + len] == letter)
            ++len;
        const QString piece = texto.mid(pos, len);
        if (!piece.isEmpty()) {
            field = readInteger(piece).value_or(-1);
            if (read)
                *read = true;
        }
        return len;
    };

    if (hasDate) {
        readField(QLatin1Char('d'), day);
        // Letter case matters in the search: M is the month and m, further down, the minutes.
        readField(QLatin1Char('M'), month);
        bool yearRead = false;
        const int yearLetters = readField(QLatin1Char('y'), year, &yearRead);
        // Only a year taken from the text is widened: a missing or unreadable one must not
        // turn into a plausible year.
        if (yearLetters == 2 && yearRead && year >= 0) {
            // With today in 2024, 80 becomes 2080, beyond 2074, and so 1980, while 74 stays 2074.
            // The 50 is fixed here and does not follow twoDigitYearWindow.
            const int currentYear = today.year();
            year += currentYear / 100 * 100;
            if (year > currentYear + 50)
                year -= 100;
        }
    }
    if (hasTime) {
        if (!hasDate) {
            // The text has no date part, so places counted in the full pattern would be wrong:
            // "dd/MM/yy hh:mm" is reduced to "hh:mm", where "14:30" lines up.
            QString timePattern;
            for (QChar c : pattern) {
                if (c == QLatin1Char('h') || c == QLatin1Char('m') || c == QLatin1Char('s') || (!sh.isNull() && c == sh))
                    timePattern += c;
            }
            pattern = timePattern;
        }
        readField(QLatin1Char('h'), hour);
        readField(QLatin1Char('m'), minute);
        readField(QLatin1Char('s'), second);
    }
    if (!hasDate && !hasTime)
        return false;
    const auto result = core::DateTime::fromParts(year, month, day, hour, minute, second, 0);
    if (!result)
        return false;
    valor = *result;
    return true;
}
