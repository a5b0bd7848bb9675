#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "core/Stage.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The timed enemy waves of every stage. A stage's last wave repeats until the battle ends.
class BattleSpawnConfig {
public:
    struct ResponseBattleSpawn {
        Enums::StageDifficulty difficulty_idx{};
        int hard_wave = 0;
        int chapter_id = 0;
        int battle_id = 0;
        float time = 0;
        float wave_multiple = 0;
        std::vector<ItemCount> unit_id;
        BF_FIELDS(difficulty_idx, hard_wave, chapter_id, battle_id, time, wave_multiple, unit_id)
    };

    struct BattleSpawn {
        float time = 0;  ///< seconds into the battle
        int hard_wave = 0;
        std::vector<ItemCount> unit_idx;  ///< idx is the unit id
        float wave_multiple = 0;
    };

    /// Difficulty, then chapter, then stage number.
    static inline OrderedMap<Enums::StageDifficulty, OrderedMap<int, OrderedMap<int, std::vector<BattleSpawn>>>>
        WaveDict;

    static void SetConfig(const std::vector<ResponseBattleSpawn>& rows);
    static const std::vector<BattleSpawn>& GetWave(const Stage& stage);
    static int TotalWaveCount(const Stage& stage);
    /// The champion of one of the stage's ordinary enemies; 0 when it has none.
    static int GetRandomBoss(const Stage& stage);
};

}  // namespace bf
