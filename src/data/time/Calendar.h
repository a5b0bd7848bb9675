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
/// A mark of the last turn that lies after `latestTurn`, the latest one that the clock has reached, was left by a clock
/// set back since. It becomes `latestTurn`, so that what was used after it stays used until the clock's next turn
/// rather than until the clock is back where it was. True when it moved.
bool HoldBack(DateTime& lastTurn, DateTime latestTurn);
/// The end of something that lasts `lasts` once it begins, held to at most that long from now: one that began while
/// the clock ran ahead, and was put right since, ends as if it had begun now.
DateTime EndWithin(DateTime end, TimeSpan lasts);
/// Whether less than `span` has passed since `since`. The clock is UTC, so a change of summer time moves neither; a
/// `since` ahead of the clock was left by a clock set back since, and nothing is within it.
bool IsWithin(DateTime since, TimeSpan span);

}  // namespace bf::calendar
