#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The levels of the boss dungeon, which pays hero pieces for damage to its boss.
class DungeonBossConfig {
public:
    struct Boss {
        int dungeon_level = 0;
        int boss_id = 0;
        std::vector<ItemCount> wave_unit;           ///< one escort wave; idx is the unit id
        std::vector<float> boss_spec_per_level;     ///< attack bonus, HP bonus
        std::vector<float> wave_spec_per_level;     ///< attack bonus, HP bonus
        int wave_interval = 0;                      ///< seconds
        std::vector<float> additional_wave_per_hp;  ///< fractions of the boss's HP that call an extra wave
        int lv_wave = 0;
        int wave_count = 0;
        int total_reward_value = 0;          ///< the pieces of reward_distribute together, for the designers
        std::vector<int> reward_distribute;  ///< pieces, one entry per rewarded hero
        BF_FIELDS(dungeon_level, boss_id, wave_unit, boss_spec_per_level, wave_spec_per_level, wave_interval,
                  additional_wave_per_hp, lv_wave, wave_count, total_reward_value, reward_distribute)

        float xp_diameter = 0;  ///< makes all the waves together worth choice level lv_wave
    };
    using ResponseBoss = Boss;

    static inline OrderedMap<int, Boss> BossDict;
    static inline int MaxLevel = 0;

    static void SetConfig(const std::vector<ResponseBoss>& rows);
    /// Draws the rewarded heroes anew on every call.
    static RewardList GetReward(int dungeon_level, float boss_current_hp, float boss_max_hp);
};

}  // namespace bf
