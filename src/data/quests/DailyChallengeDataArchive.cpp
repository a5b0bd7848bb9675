/*
 * Runs the daily quests on the shared quest board: SetData and GetResponseData translate between
 * the stored record and the board, and ResetCheck, called again and again, opens a new period once
 * the old one is over.
 */
#include "data/quests/DailyChallengeDataArchive.h"

#include "data/time/Calendar.h"

namespace bf {

void DailyChallengeDataArchive::SetData(const std::optional<ResponseDailyChallenge>& record) {
    const ResponseDailyChallenge stored = record.value_or(ResponseDailyChallenge{});
    std::optional<std::vector<Quest>> quests;
    if (record) {
        quests.emplace();
        for (const auto& row : stored.daily_challenge_quest) quests->push_back({row, row.receivedRewardTime});
    }
    Load(quests, stored.daily_challenge_reward);
    LastResetTime = stored.last_reset_time;
    ClearCount = stored.daily_challenge_clear_count;
    // A new player's first check starts period 1.
    Level = record ? stored.level : 0;
}

DailyChallengeDataArchive::ResponseDailyChallenge DailyChallengeDataArchive::GetResponseData() const {
    std::vector<ResponseDailyChallengeQuest> quests;
    for (const auto& [kind, quest] : Quests) quests.push_back({quest, quest.receiveRewardTime});
    return {quests, Rewards.Values(), LastResetTime, Level, ClearCount};
}

void DailyChallengeDataArchive::RenewalDailyChallenge(Enums::DailyChallengeType challengeType, int addCount) {
    Advance(ToInt(challengeType), addCount);
}

void DailyChallengeDataArchive::ResetCheck() {
    if (isLoaded && calendar::HoldBack(LastResetTime, calendar::Today())) MarkDirty();
    // IsPeriodOver also answers false until the record is loaded, so early polls start nothing.
    if (!IsPeriodOver()) return;
    StartPeriod(calendar::Today());
    // Has to follow StartPeriod, which sets every quest back to 0 and would wipe out the
    // attendance just counted.
    RenewalDailyChallenge(Enums::DailyChallengeType::Attendance, 1);
}

}  // namespace bf
