#include "platform/core/DateTime.h"

#include <cmath>

namespace core {

namespace {

constexpr qint64 kMsPerDay = 86400000;
// Constant-initialised, so that a date built while other files' globals are initialised counts
// from it too (a dynamically initialised epoch may still be the null date then).
constexpr QDate kEpoch = QDate::fromJulianDay(2415019);
static_assert(kEpoch.toJulianDay() == 2415019);

struct Parts {
    QDate date;
    QTime time;
};

// Day and time of day as the system reads them: the integer part toward zero is the day, the
// fraction's absolute value the time, rounded to the millisecond (which may carry into the
// next calendar day).
Parts split(double days)
{
    const double whole = std::trunc(days);
    // Outside years 1..9999 (checked again below); also keeps NaN and huge values away from
    // the integer conversions.
    if (!(std::fabs(whole) <= 3000000.0))
        return {};
    qint64 ms = std::llround(std::fabs(days - whole) * double(kMsPerDay));
    QDate date = kEpoch.addDays(qint64(whole));
    if (ms >= kMsPerDay) {
        date = date.addDays(1);
        ms -= kMsPerDay;
    }
    if (date.year() < 1 || date.year() > 9999)
        return {};
    return {date, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

// A pattern's numeric fields (d, dd, M, MM, yy, yyyy, h, hh, H, HH, m, mm, s, ss; h as H, since
// no AM/PM is asked for) between separators other than letters and quotes, written as Qt's C
// locale writes them; false for any other pattern, whose text out then holds nothing of use.
bool writeNumericFields(QStringView pattern, const Parts& p, QString& out)
{
    out.reserve(pattern.size() + 2);
    const auto number = [&out](int value, qsizetype width) {
        char digits[8];
        qsizetype n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (qsizetype k = n; k < width; ++k)
            out.append(u'0');
        while (n > 0)
            out.append(QLatin1Char(digits[--n]));
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        i += run;
        const char16_t u = c.unicode();
        if (u == u'y') {
            if (run == 4)
                number(p.date.year(), 4);
            else if (run == 2)
                number(p.date.year() % 100, 2);
            else
                return false;
            continue;
        }
        if (u == u'd' || u == u'M' || u == u'h' || u == u'H' || u == u'm' || u == u's') {
            if (run > 2)
                return false;
            const int value = u == u'd' ? p.date.day()
                : u == u'M'             ? p.date.month()
                : u == u'm'             ? p.time.minute()
                : u == u's'             ? p.time.second()
                                        : p.time.hour();
            number(value, run);
            continue;
        }
        if (u == u'\'' || c.isLetter())
            return false;
        for (qsizetype k = 0; k < run; ++k)
            out.append(c);
    }
    return true;
}

} // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int msec)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, msec))
        return std::nullopt;
    const qint64 whole = kEpoch.daysTo(QDate(year, month, day));
    const double fraction = double(QTime(hour, minute, second, msec).msecsSinceStartOfDay()) / double(kMsPerDay);
    return DateTime(whole < 0 ? double(whole) - fraction : double(whole) + fraction);
}

DateTime DateTime::fromDate(const QDate& date)
{
    if (!date.isValid())
        return DateTime();
    return DateTime(double(kEpoch.daysTo(date)));
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    if (!d.isValid() || !t.isValid())
        return DateTime();
    return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()).value_or(DateTime());
}

DateTime DateTime::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

DateTime DateTime::today()
{
    return fromDate(QDate::currentDate());
}

QDate DateTime::date() const
{
    return split(m_days).date;
}

QTime DateTime::time() const
{
    return split(m_days).time;
}

QDateTime DateTime::toQDateTime(Qt::TimeSpec timeSpec) const
{
    const Parts p = split(m_days);
    if (!p.date.isValid())
        return {};
    return QDateTime(p.date, p.time, timeSpec);
}

QString DateTime::toText(QStringView pattern) const
{
    const Parts p = split(m_days);
    if (!p.date.isValid())
        return QString();
    QString text;
    if (writeNumericFields(pattern, p, text))
        return text;
    return QDateTime(p.date, p.time, Qt::UTC).toString(pattern);
}

DateTime DateTime::datePart() const
{
    const QDate d = date();
    return d.isValid() ? fromDate(d) : DateTime(std::trunc(m_days));
}

} // namespace core
