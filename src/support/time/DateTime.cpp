/*
 * Turns a count of microseconds since the start of year 1 into calendar fields, text and other
 * zones, and back. Parsing runs a Scanner along the text, has Exists check the fields before the
 * throwing constructor sees them, and applies the fraction and the zone last. Arithmetic goes
 * through operator+, which holds the count between 0 and kLast; the divisions and remainders
 * elsewhere rely on its never being negative. A zone conversion shifts the reading and changes the
 * mark together, with the offset taken from the system's zone rules.
 */
#include "support/time/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "support/text/Strings.h"

namespace bf {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kSecond = 1'000'000;
constexpr int64_t kDay = 86400 * kSecond;
// Days from 0001-01-01 to 1970-01-01, the step between this count and that of std::chrono.
constexpr int64_t kDaysBeforeUnixEpoch = 719162;
// The last microsecond of 9999-12-31.
constexpr int64_t kLast = 3652059 * kDay - 1;

// Integer division drops the time of day. It rounds down only because the count is not negative.
chrono::year_month_day CalendarDay(int64_t micro) {
    return chrono::sys_days(chrono::days(micro / kDay - kDaysBeforeUnixEpoch));
}

bool Exists(int year, int month, int day, int hour, int minute, int second) {
    auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The month is tested before DaysInMonth is called, which needs one from 1 to 12.
    return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, DateTime::DaysInMonth(year, month)) &&
           within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
}

/// The system's seconds of an instant, which are 32 bits in the browser and end in 1901 and 2038: one beyond them is
/// moved by whole spans of 28 years to within them, where the same day of the year falls on the same weekday in a year
/// as long (through 2099), so that the zone's summer time begins and ends on it as it does at the instant.
time_t SystemSeconds(const DateTime& utc) {
    // 28 years hold 28 * 365 + 7 leap days = 10227 days.
    constexpr double kYears28 = 10227.0 * 86400;
    constexpr auto kEarliest = static_cast<double>(std::numeric_limits<time_t>::min());
    constexpr auto kLatest = static_cast<double>(std::numeric_limits<time_t>::max());
    double seconds = utc.UnixSeconds();
    // With 32 bits, 2040-01-01 is 2208988800, about 61.5 million past the end; that rounds up to
    // one span and gives 2012-01-01.
    if (seconds > kLatest) seconds -= std::ceil((seconds - kLatest) / kYears28) * kYears28;
    if (seconds < kEarliest) seconds += std::ceil((kEarliest - seconds) / kYears28) * kYears28;
    return static_cast<time_t>(seconds);
}

TimeSpan LocalOffsetAt(const DateTime& utc) {
    const time_t seconds = SystemSeconds(utc);
    tm local{};
    // localtime_r need not read the zone settings by itself, as localtime does.
    tzset();
    localtime_r(&seconds, &local);
    // Seconds east of UTC, summer time included, so that local = UTC + offset.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

/// Reads a date's text from left to right. A number that is not there reads as -1.
struct Scanner {
    std::string_view rest;

    bool Take(std::string_view anyOf) {
        if (rest.empty() || anyOf.find(rest[0]) == std::string_view::npos) return false;
        rest.remove_prefix(1);
        return true;
    }
    std::string_view Digits(size_t most) {
        // When only digits are left the search gives npos, and `most` or the end of the text sets
        // the length.
        const auto digits = rest.substr(0, std::min(most, rest.find_first_not_of("0123456789")));
        rest.remove_prefix(digits.size());
        return digits;
    }
    // The -1 lies outside every range in Exists, so a missing field turns the whole date down
    // without a check of its own.
    int Number(size_t mostDigits) { return ParseNumber<int>(Digits(mostDigits)).value_or(-1); }
    int NumberAfter(std::string_view separators) { return Take(separators) ? Number(2) : -1; }
};

constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kDays = "SunMonTueWedThuFriSat";

std::optional<DateTime> ParseHttpDate(std::string_view text) {
    const auto words = Split(text, ' ');
    // "Mon, 02 Mar 2026 09:30:00 GMT" splits into six words. The weekday is not compared with the
    // date.
    if (words.size() != 6 || words[2].size() != 3) return std::nullopt;
    const auto month = kMonths.find(words[2]);
    // A hit that straddles two names is no month: "anF" is found at 1. "Mar" is found at 6, which
    // makes month 3.
    if (month == std::string_view::npos || month % 3 != 0) return std::nullopt;
    // The text built here ends in "Z", so TryParse reads it as a plain date and does not come back
    // here.
    return DateTime::TryParse(fmt::format("{}-{}-{}T{}Z", words[3], month / 3 + 1, words[1], words[4]));
}

// Takes what is left after the date and time; text that is no zone makes the whole date fail. An
// offset says how far the reading is ahead of UTC and is therefore subtracted: 09:30 with "+02:00"
// becomes 07:30 UTC.
std::optional<DateTime> ApplyZone(DateTime reading, Scanner& in) {
    if (in.rest.empty()) return reading;
    if (in.rest == "Z") return reading.WithZone(DateTime::Zone::Utc);
    // Read before NumberAfter consumes the sign. It covers the minutes too: "-05:30" adds 330
    // minutes.
    const int sign = in.rest[0] == '-' ? -1 : 1;
    const int hours = in.NumberAfter("+-");
    // The colon may be missing, and so may the minutes: "+0200" and "+02" mean the same.
    in.Take(":");
    const int minutes = in.rest.empty() ? 0 : in.Number(2);
    if (hours < 0 || minutes < 0 || !in.rest.empty()) return std::nullopt;
    return reading.AddMinutes(-sign * (hours * 60 + minutes)).WithZone(DateTime::Zone::Utc);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Zone zone) : zone(zone) {
    if (!Exists(year, month, day, hour, minute, second)) {
        throw std::out_of_range(fmt::format("no such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    const int64_t days = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count();
    micro = (days + kDaysBeforeUnixEpoch) * kDay + (hour * 3600 + minute * 60 + second) * kSecond;
}

// The sum is cut at kLast by operator+.
DateTime DateTime::Max() { return Min() + TimeSpan::Max(); }

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(1970, 1, 1, 0, 0, 0, Zone::Utc).AddSeconds(seconds);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner in{Trim(text)};
    if (in.rest.ends_with(" GMT")) return ParseHttpDate(in.rest);

    // The three are read in this order, each from where the one before it stopped.
    const int year = in.Number(4), month = in.NumberAfter("-/."), day = in.NumberAfter("-/.");
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;
    // Once "T" or a space is there, hour and minute must follow; seconds and fraction may be
    // absent.
    if (in.Take("T ")) {
        hour = in.Number(2);
        minute = in.NumberAfter(":");
        if (in.Take(":")) second = in.Number(2);
        // Up to 18 digits are consumed but six are used, cut and not rounded: ".1234567" counts as
        // 0.123456. Without the longer reach, the seventh digit would be taken for a zone and
        // fail.
        if (in.Take(".")) fraction = ParseNumber<double>(fmt::format("0.{:.6}", in.Digits(18))).value_or(0);
    }
    if (!Exists(year, month, day, hour, minute, second)) return std::nullopt;
    return ApplyZone(DateTime(year, month, day, hour, minute, second).AddSeconds(fraction), in);
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    throw std::invalid_argument(fmt::format("not a date: \"{}\"", text));
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(micro).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(micro).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(micro).day())); }
// Whole days since 1 January, so the time of day drops out: 1 January gives 1, and 31 December of
// a leap year 366.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

// The first day of year 1 was a Monday.
DayOfWeek DateTime::DayOfWeek() const { return static_cast<bf::DayOfWeek>((micro / kDay + 1) % 7); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan::FromMicroseconds(micro % kDay); }

double DateTime::UnixSeconds() const { return static_cast<double>(micro - kDaysBeforeUnixEpoch * kDay) / kSecond; }

DateTime DateTime::WithZone(Zone mark) const {
    DateTime marked = *this;
    marked.zone = mark;
    return marked;
}

// Take a zone that goes from +1 to +2 at 01:00 UTC. For the local reading 01:30 the first guess
// uses +2 and lands on 23:30 the day before; the offset there is +1, which gives the right 00:30
// UTC.
DateTime DateTime::ToUniversalTime() const {
    if (zone == Zone::Utc) return *this;
    // The offset belongs to the UTC instant, which a first guess finds even across a change of summer time.
    return (*this - LocalOffsetAt(*this - LocalOffsetAt(*this))).WithZone(Zone::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return zone == Zone::Local ? *this : (*this + LocalOffsetAt(*this)).WithZone(Zone::Local);
}

DateTime DateTime::AddMonths(int months) const {
    // Months counted from year 0, held between January of year 1 (12) and December 9999.
    // 2026-01-31 plus one month is 24313: year 2026, remainder 1, so February, and the day is cut
    // to 28.
    const int index = std::clamp(Year() * 12 + Month() - 1 + months, 12, 9999 * 12 + 11);
    const int year = index / 12, month = index % 12 + 1;
    // The constructor takes whole seconds, so the time of day is added afterwards to keep its
    // microseconds.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, zone) + TimeOfDay();
}

std::string DateTime::Format(std::string_view pattern) const {
    // Marks are case-sensitive: "MM" is the month, "mm" the minute. Milliseconds are cut, not
    // rounded.
    const std::pair<std::string_view, int> fields[] = {{"yyyy", Year()},
                                                       {"MM", Month()},
                                                       {"dd", Day()},
                                                       {"HH", Hour()},
                                                       {"mm", Minute()},
                                                       {"ss", Second()},
                                                       {"fff", static_cast<int>(micro % kSecond / 1000)}};
    std::string text(pattern);
    // Each value is padded with zeros to the length of its mark, so year 5 gives "0005". Every
    // occurrence is filled, even inside a word of the pattern: "class" would get the seconds.
    for (auto [mark, value] : fields) text = ReplaceAll(text, mark, fmt::format("{:0{}}", value, mark.size()));
    return text;
}

std::string DateTime::ToIso() const {
    return zone == Zone::Unmarked ? Format("yyyy-MM-ddTHH:mm:ss") : ToUniversalTime().Format("yyyy-MM-ddTHH:mm:ssZ");
}

std::string DateTime::ToHttpDate() const {
    // ToUniversalTime would take an unmarked value as local, so only a local one is sent through
    // it.
    const DateTime utc = zone == Zone::Local ? ToUniversalTime() : *this;
    const auto day = static_cast<size_t>(utc.DayOfWeek()) * 3;
    const auto month = static_cast<size_t>(utc.Month() - 1) * 3;
    return fmt::format("{}, {} {} {} GMT", kDays.substr(day, 3), utc.Format("dd"), kMonths.substr(month, 3),
                       utc.Format("yyyy HH:mm:ss"));
}

DateTime DateTime::operator+(TimeSpan span) const {
    DateTime sum = *this;
    // The span is cut before it is added, so even TimeSpan::Max() cannot overflow the sum.
    sum.micro += std::clamp(span.TotalMicroseconds(), -micro, kLast - micro);
    return sum;
}

}  // namespace bf
