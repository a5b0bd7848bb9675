/*
 * Sorts the chest rows into a daily and a weekly table under reward_number, emptying both first so
 * that a reload replaces the old rows.
 */
#include "config/quests/ChallengeDailyWeeklyRewardConfig.h"

namespace bf {

void ChallengeDailyWeeklyRewardConfig::SetConfig(const std::vector<ChallengeDailyWeeklyReward>& rows) {
    DailyRewardDict.clear();
    WeeklyRewardDict.clear();
    for (const auto& row : rows) {
        if (row.challenge_type == Enums::ChallengeType::Daily) DailyRewardDict.TryAdd(row.reward_number, row);
        if (row.challenge_type == Enums::ChallengeType::Weekly) WeeklyRewardDict.TryAdd(row.reward_number, row);
    }
}

}  // namespace bf
