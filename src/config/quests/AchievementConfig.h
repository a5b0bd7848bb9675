#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The star pass of each difficulty: a free and a premium reward at rising star counts.
class AchievementConfig {
public:
    struct ResponseAchievement {
        int achievement_idx = 0;
        int need_stars = 0;
        ItemCount rewards;
        ItemCount rewards_premium;
        BF_FIELDS(achievement_idx, need_stars, rewards, rewards_premium)
    };

    static inline OrderedMap<Enums::StageDifficulty, OrderedMap<int, ResponseAchievement>> AchievementDict;
    static inline OrderedMap<Enums::StageDifficulty, int> MaxNeedStar;

    static void SetConfig(const std::vector<ResponseAchievement>& normal, const std::vector<ResponseAchievement>& hard);
    /// The premium rewards reached with that many stars, merged: units and heroes first, then the rest by kind.
    static RewardList GetTotalPreminumReward(Enums::StageDifficulty difficulty, int currentStarCount);
};

}  // namespace bf
