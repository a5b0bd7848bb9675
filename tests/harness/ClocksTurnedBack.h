#pragma once

#include <cstdlib>
#include <ctime>
#include <ostream>

#include "support/time/DateTime.h"

namespace bf {

/// A device's clock turned back while the game is away: by the end of summer time five minutes after `leaves`, an hour
/// in Berlin and New York and half an hour on Lord Howe, or by hand, a day. Whatever rests for some minutes of the
/// clock rests no longer for it.
struct ClockTurnedBack {
    const char* name;
    const char* zone;
    DateTime leaves;
    double setBackHours;
};

inline const ClockTurnedBack kClocksTurnedBack[] = {
    {"SummerTimeEndsInBerlin", "Europe/Berlin", {2027, 10, 31, 0, 55, 0, DateTime::Zone::Utc}, 0},
    {"SummerTimeEndsInNewYork", "America/New_York", {2027, 11, 7, 5, 55, 0, DateTime::Zone::Utc}, 0},
    {"SummerTimeEndsOnLordHowe", "Australia/Lord_Howe", {2027, 4, 3, 14, 55, 0, DateTime::Zone::Utc}, 0},
    {"SetBackADay", "UTC", {2026, 3, 2, 9, 30, 0, DateTime::Zone::Utc}, 24},
};

inline void PrintTo(const ClockTurnedBack& turn, std::ostream* out) { *out << turn.name; }

inline void UseTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

}  // namespace bf
