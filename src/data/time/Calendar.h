#pragma once

#include "support/time/DateTime.h"

/// The days and weeks on which refills and resets turn, all on the server's UTC clock.
namespace bf::calendar {

DateTime Now();
/// The midnight that started today.
DateTime Today();
DateTime NextMidnight();
/// The latest midnight of a `firstDay` that is not after `time`.
DateTime StartOfWeek(DateTime time, DayOfWeek firstDay);
DateTime NextMonday();
/// Weeks start on Monday and week 1 is the year's first full one; the days before it end the year before.
int WeekOfYear(DateTime time);

}  // namespace bf::calendar
