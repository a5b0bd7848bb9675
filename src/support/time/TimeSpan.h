/*
 * Holds a length of time as one signed 64-bit count of microseconds. The factories for seconds,
 * minutes, hours and days all go through FromSeconds, which rounds and limits; the accessors
 * divide the count down again, as whole components or as fractional totals.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace bf {

/// A signed length of time in microseconds. The component accessors all carry its sign.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromMicroseconds(int64_t value) { return TimeSpan(value); }
    static constexpr TimeSpan FromSeconds(double value) {
        const double micro = value * kSecond;
        // Converting a double beyond the 64-bit range is undefined, so values are cut a little
        // before it. The lower end is -Max() so that negating it still fits. The half makes the
        // cast round away from zero: -1.5 microseconds becomes -2.
        return micro >= 9e18 ? Max() : micro <= -9e18 ? -Max() : TimeSpan(int64_t(micro + (micro < 0 ? -0.5 : 0.5)));
    }
    static constexpr TimeSpan FromMinutes(double value) { return FromSeconds(value * 60); }
    static constexpr TimeSpan FromHours(double value) { return FromSeconds(value * 3600); }
    static constexpr TimeSpan FromDays(double value) { return FromSeconds(value * 86400); }
    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan Max() { return TimeSpan(std::numeric_limits<int64_t>::max()); }

    constexpr int Days() const { return int(micro / kSecond / 86400); }
    // What is left after whole days: 25 hours give Days 1 and Hours 1, while TotalHours gives 25.
    // Division cuts towards zero, so -90 seconds are Minutes -1 and Seconds -30.
    constexpr int Hours() const { return int(micro / kSecond / 3600 % 24); }
    constexpr int Minutes() const { return int(micro / kSecond / 60 % 60); }
    constexpr int Seconds() const { return int(micro / kSecond % 60); }

    constexpr int64_t TotalMicroseconds() const { return micro; }
    constexpr double TotalMilliseconds() const { return double(micro) / 1000; }
    constexpr double TotalSeconds() const { return double(micro) / kSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-micro); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(micro + other.micro); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(micro - other.micro); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    static constexpr int64_t kSecond = 1'000'000;
    // Private and explicit, so outside code has to name a unit to make a span from a number.
    constexpr explicit TimeSpan(int64_t value) : micro(value) {}

    int64_t micro = 0;
};

}  // namespace bf
