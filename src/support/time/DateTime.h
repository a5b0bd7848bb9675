#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/time/TimeSpan.h"

namespace bf {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A clock reading from year 1 to 9999, with a mark for the zone it was read in. Comparison and subtraction use the
/// reading alone, whatever the marks; arithmetic stops at the two ends of the range. The default is `Min`.
class DateTime {
public:
    enum class Zone : uint8_t { Unmarked, Utc, Local };

    constexpr DateTime() = default;
    /// Throws when there is no such date.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Zone zone = Zone::Unmarked);

    static constexpr DateTime Min() { return {}; }
    static DateTime Max();
    /// Marked UTC.
    static DateTime FromUnixSeconds(double seconds);
    static int DaysInMonth(int year, int month);

    /// Reads year, month and day parted by "-", "/" or ".", an optional time after "T" or a space, and an optional zone
    /// ("Z" or an offset, which gives a UTC value); or an HTTP date, "Mon, 02 Mar 2026 09:30:00 GMT".
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws where `TryParse` gives nothing.
    static DateTime Parse(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int DayOfYear() const;
    bf::DayOfWeek DayOfWeek() const;
    TimeSpan TimeOfDay() const;
    /// The midnight that starts this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    /// Of the reading taken as UTC.
    double UnixSeconds() const;

    Zone GetZone() const { return zone; }
    /// The same reading under another mark.
    DateTime WithZone(Zone mark) const;
    /// An unmarked value is taken as local.
    DateTime ToUniversalTime() const;
    /// An unmarked value is taken as UTC.
    DateTime ToLocalTime() const;

    DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
    DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
    DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
    DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }
    /// The day is cut to the length of the new month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    /// Fills yyyy, MM, dd, HH, mm, ss and fff; all else stands as it is.
    std::string Format(std::string_view pattern) const;
    /// The stored form, "2026-03-02T09:30:00Z": a local value is converted to UTC, an unmarked one has no "Z".
    std::string ToIso() const;
    /// The HTTP date of the instant, "Mon, 02 Mar 2026 09:30:00 GMT", which `TryParse` reads back: an unmarked value is
    /// taken as UTC.
    std::string ToHttpDate() const;

    bool operator==(const DateTime& other) const { return micro == other.micro; }
    auto operator<=>(const DateTime& other) const { return micro <=> other.micro; }
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan::FromMicroseconds(micro - other.micro); }

private:
    int64_t micro = 0;  // since 0001-01-01T00:00:00
    Zone zone = Zone::Unmarked;
};

}  // namespace bf
