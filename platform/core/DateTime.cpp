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

DateTime DateTime::datePart() const
{
    const QDate d = date();
    return d.isValid() ? fromDate(d) : DateTime(std::trunc(m_days));
}

} // namespace core
