/*
 * Works out days and weeks from the server clock's UTC reading.
 */
#include "data/time/Calendar.h"

#include <algorithm>

#include "data/time/ServerTimeManager.h"

namespace bf::calendar {

DateTime Now() { return ServerTimeManager::Instance()->UniversalNow(); }
DateTime Today() { return Now().Date(); }
DateTime NextMidnight() { return Today().AddDays(1); }

DateTime StartOfWeek(DateTime time, DayOfWeek firstDay) {
    // Adding 7 keeps the remainder from going negative: day 0 with a first day of 1 gives (0 - 1 +
    // 7) % 7 = 6 days back.
    const int daysSince = (static_cast<int>(time.DayOfWeek()) - static_cast<int>(firstDay) + 7) % 7;
    return time.Date().AddDays(-daysSince);
}

DateTime NextMonday() { return StartOfWeek(Now(), DayOfWeek::Monday).AddDays(7); }

// A Monday on day 7 gives 6 / 7 + 1 = 1, one on day 8 gives 2.
int WeekOfYear(DateTime time) { return (StartOfWeek(time, DayOfWeek::Monday).DayOfYear() - 1) / 7 + 1; }

bool HoldBack(DateTime& lastTurn, DateTime latestTurn) {
    if (lastTurn <= latestTurn) return false;
    lastTurn = latestTurn;
    return true;
}

DateTime EndWithin(DateTime end, TimeSpan lasts) { return std::min(end, Now() + lasts); }

bool IsWithin(DateTime since, TimeSpan span) {
    const DateTime now = Now();
    return since <= now && now < since + span;
}

}  // namespace bf::calendar
