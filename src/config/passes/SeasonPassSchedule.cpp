// The part of the pass table that follows the clock.
#include "config/passes/SeasonPassTypeConfig.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/TimeEventManager.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {
namespace {

void OnDeadline(Enums::SeasonPassType pass, DateTime deadline) {
    // Every load of the table schedules an event; only one of them may carry the chain on.
    auto* schedule = SeasonPassTypeConfig::SeasonPassTypeDict.Find(pass);
    // If two loads set the same deadline, the first event to run before the pass expires moves it
    // on, and the second then finds a mismatch.
    if (!schedule || schedule->SeasonPassDeadLineDateTime != deadline) return;
    schedule->RefreshCycle();
    // The schedule moves on even while game data is unfilled; only the player's progress and the
    // screens are left alone.
    if (!GameData::IsDataFilled()) return;
    SeasonPassDataArchive::Instance()->CheckPassDate();
    if (const auto lobby = MainMenuUIController::Instance()) lobby->RefreshSeasonPassIcon();
    if (const auto screen = SeasonPassUIController::Instance()) screen->Reopen();
}

}  // namespace

void SeasonPassTypeConfig::SeasonPassType::RefreshCycle() {
    const DateTime now = calendar::Now();
    const bool hasStarted = SeasonPassStartDateTime <= now;
    // At least one day, so that a season_day of 0 can't cause a division by zero below.
    const int cycleDays = std::max(season_day, 1);
    // With 28-day cycles and 60 days since the start, the cycle is 60 / 28 = 2 and ends 28 * 3 =
    // 84 days after the start.
    cycle = hasStarted ? (now - SeasonPassStartDateTime).Days() / cycleDays : 0;
    SeasonPassEndDateTime = SeasonPassStartDateTime.AddDays(cycleDays * (cycle + 1));
    // Before the start, the start itself is the deadline, so the first cycle opens on time. Later
    // the expiry can cut the last cycle short.
    SeasonPassDeadLineDateTime =
        hasStarted ? std::min(SeasonPassEndDateTime, SeasonPassExpireDateTime) : SeasonPassStartDateTime;
    // An expired pass adds no event, which ends the chain.
    if (SeasonPassExpireDateTime <= now) return;
    // The event carries the pass and deadline by value and looks the schedule up again, since a
    // reload may have replaced this object by then.
    TimeEventManager::Instance()->AddEvent(
        Owner::Process(), SeasonPassDeadLineDateTime,
        [pass = pass_type, deadline = SeasonPassDeadLineDateTime] { OnDeadline(pass, deadline); });
}

}  // namespace bf
