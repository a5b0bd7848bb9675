/*
 * Holds the daily and weekly chest rows in two static tables shared by all callers, and hands out
 * the one that fits a challenge type. SetConfig fills both; before that they are empty.
 */
#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The chests that daily and weekly quest points open, keyed by their number.
class ChallengeDailyWeeklyRewardConfig {
public:
    struct ChallengeDailyWeeklyReward {
        int idx = 0;
        Enums::ChallengeType challenge_type{};
        // The key within its own table, so a daily and a weekly chest may share a number.
        int reward_number = 0;
        int need_reward_point = 0;
        RewardList challenge_reward;
        BF_FIELDS(idx, challenge_type, reward_number, need_reward_point, challenge_reward)
    };

    static inline OrderedMap<int, ChallengeDailyWeeklyReward> DailyRewardDict;
    static inline OrderedMap<int, ChallengeDailyWeeklyReward> WeeklyRewardDict;

    static void SetConfig(const std::vector<ChallengeDailyWeeklyReward>& rows);
    // Any type other than Daily gets the weekly table.
    static const OrderedMap<int, ChallengeDailyWeeklyReward>& Of(Enums::ChallengeType family) {
        return family == Enums::ChallengeType::Daily ? DailyRewardDict : WeeklyRewardDict;
    }
};

}  // namespace bf
