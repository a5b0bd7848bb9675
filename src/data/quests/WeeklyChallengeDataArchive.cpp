/*
 * Turns the stored weekly record into the live quest board and back, and on each poll moves the
 * board to the current week before counting today's attendance.
 */
#include "data/quests/WeeklyChallengeDataArchive.h"

#include "data/time/Calendar.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

void WeeklyChallengeDataArchive::SetData(const std::optional<ResponseWeeklyChallenge>& record) {
    const ResponseWeeklyChallenge stored = record.value_or(ResponseWeeklyChallenge{});
    Load(record ? std::optional(stored.weekly_challenge_quest) : std::nullopt, stored.weekly_challenge_reward);
    // Without a record the week starts at its Sunday; the daily mark keeps its default value.
    LastResetTime = record ? stored.last_reset_time : calendar::StartOfWeek(calendar::Now(), resetDay);
    LastResetTime_Daily = stored.last_reset_time_daily;
    Level = stored.level;
    ClearCount = stored.weekly_challenge_clear_count;
    if (!record) PollenEventController::QuestAvailable(Enums::ChallengeType::Weekly, Level);
}

WeeklyChallengeDataArchive::ResponseWeeklyChallenge WeeklyChallengeDataArchive::GetResponseData() const {
    // Values are matched by position: the two dates, like the two integers, would still compile if
    // swapped.
    return {Quests.Values(), Rewards.Values(), LastResetTime, LastResetTime_Daily, Level, ClearCount};
}

void WeeklyChallengeDataArchive::RenewalWeeklyChallenge(Enums::WeeklyChallengeType challengeType, int addCount) {
    Advance(ToInt(challengeType), addCount);
}

void WeeklyChallengeDataArchive::ResetCheck() {
    if (isLoaded) {
        // Both marks are held back, whichever moves.
        const bool weekHeldBack = calendar::HoldBack(LastResetTime, calendar::StartOfWeek(calendar::Now(), resetDay));
        // A mark left ahead of the clock would block counting: with the 10th stored and today the
        // 7th, nothing counts until the 11th.
        const bool dayHeldBack = calendar::HoldBack(LastResetTime_Daily, calendar::Today());
        if (weekHeldBack || dayHeldBack) MarkDirty();
    }
    if (IsPeriodOver()) StartPeriod(calendar::StartOfWeek(calendar::Now(), resetDay));
    // Runs after the weekly turn, so Sunday's attendance goes to the new week. Days missed add
    // nothing: from the 3rd to the 6th counts one.
    if (isLoaded && LastResetTime_Daily < calendar::Today()) {
        LastResetTime_Daily = calendar::Today();
        RenewalWeeklyChallenge(Enums::WeeklyChallengeType::Attendance, 1);
        MarkDirty();
    }
}

}  // namespace bf
