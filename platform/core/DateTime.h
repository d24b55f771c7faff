#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include <optional>

namespace core {

// A point in time as the system stores it: days since 1899-12-30 00:00, the fraction being the
// time of day. Negative values keep the time of day as a positive fraction
// (-1.25 is 1899-12-29 06:00). No time zone: the fields are wall-clock values.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : m_days(days) {}

    // Valid fields give a value; anything else gives none.
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int msec = 0);
    static DateTime fromDate(const QDate& date);
    // Takes the wall-clock date and time of the value, whatever its time zone; an invalid value gives 0.
    static DateTime fromQDateTime(const QDateTime& value);
    static DateTime now();
    static DateTime today();

    constexpr double days() const { return m_days; }
    // Rounded to the nearest millisecond.
    QDate date() const;
    QTime time() const;
    QDateTime toQDateTime(Qt::TimeSpec timeSpec = Qt::LocalTime) const;
    // The wall clock as stored, written by a QDateTime pattern as toQDateTime(Qt::UTC).toString
    // writes it; empty when the value is no date.
    QString toText(QStringView pattern) const;
    // The date alone (the time of day cut off).
    DateTime datePart() const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_days == b.m_days; }
    friend constexpr bool operator<(DateTime a, DateTime b) { return a.m_days < b.m_days; }

private:
    double m_days = 0.0;
};

} // namespace core
