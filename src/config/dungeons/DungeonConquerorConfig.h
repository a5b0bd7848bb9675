#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The levels and waves of the conqueror dungeon, which pays trait points for damage to its cannon fortress.
class DungeonConquerorConfig {
public:
    struct Conqueror {
        int dungeon_idx = 0;
        float stat_multiple = 0;
        float wave_enhanced_atk = 0;
        float wave_enhanced_hp = 0;
        int minimum_reward = 0;
        int maximum_reward = 0;
        int cannon_hp = 0;
        int fire_time = 0;  ///< seconds between cannon shots
        int lv_wave = 0;
        BF_FIELDS(dungeon_idx, stat_multiple, wave_enhanced_atk, wave_enhanced_hp, minimum_reward, maximum_reward,
                  cannon_hp, fire_time, lv_wave)

        float xp_diameter = 0;  ///< makes all the waves together worth choice level lv_wave
    };
    using ResponseConqueror = Conqueror;

    struct ResponseConquerorBattleSpawn {
        int dungeon_idx = 0;
        float time = 0;
        float wave_multiple = 0;
        std::vector<ItemCount> unit_id;
        BF_FIELDS(dungeon_idx, time, wave_multiple, unit_id)
    };

    struct ConquerorBattleSpawn {
        float time = 0;
        float wave_multiple = 0;
        std::vector<ItemCount> unit_idx;  ///< idx is the unit id
    };

    static constexpr int MaxRound = 3;

    static inline OrderedMap<int, std::vector<ConquerorBattleSpawn>> ConquerorWaveDict;
    static inline OrderedMap<int, Conqueror> ConquerorDict;
    static inline int MaxLevel = 0;

    static void SetConfig(const std::vector<ResponseConqueror>& levels,
                          const std::vector<ResponseConquerorBattleSpawn>& spawns);
    static RewardList GetReward(int level, int cannon_current_hp);
};

}  // namespace bf
