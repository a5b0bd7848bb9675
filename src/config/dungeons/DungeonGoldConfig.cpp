/*
 * Loads the gold rush levels and turns the share of damage done to the mine into gold.
 */
#include "config/dungeons/DungeonGoldConfig.h"

#include <algorithm>

#include "config/TableFill.h"
#include "config/dungeons/DamageShare.h"

namespace bf {

void DungeonGoldConfig::SetConfig(const std::vector<DungeonGold>& rows) {
    FillLastWins(dungeonGoldDict, rows, &DungeonGold::dungeon_level);
    MaxLevel = HighestKey(dungeonGoldDict);
}

RewardList DungeonGoldConfig::GetReward(int level, int goldmine_current_hp) {
    const auto& row = dungeonGoldDict.at(level);
    const auto earned =
        static_cast<int>(DamageShare(goldmine_current_hp, row.goldmine_hp) * static_cast<float>(row.reward_gold));
    // The minimum is a floor and isn't added: with reward_gold 1000, a minimum of 200 and a share
    // of 0.1, 100 is earned but 200 is paid.
    return {{Enums::ItemIndex::Gold, std::max(row.minimum_reward, earned)}};
}

}  // namespace bf
