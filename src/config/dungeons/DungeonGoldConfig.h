#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The levels of the gold rush, which pays for the share of the gold mine that was destroyed.
class DungeonGoldConfig {
public:
    struct DungeonGold {
        int dungeon_level = 0;
        int resource_type = 0;           ///< the mine's look, 1 to 3
        std::vector<int> HPBreakpoints;  ///< percentages of HP at which the player gets a choice
        int minimum_reward = 0;
        int reward_gold = 0;
        int goldmine_hp = 0;
        BF_FIELDS(dungeon_level, resource_type, HPBreakpoints, minimum_reward, reward_gold, goldmine_hp)
    };

    static inline OrderedMap<int, DungeonGold> dungeonGoldDict;
    static inline int MaxLevel = 0;

    static void SetConfig(const std::vector<DungeonGold>& rows);
    static RewardList GetReward(int level, int goldmine_current_hp);
};

}  // namespace bf
