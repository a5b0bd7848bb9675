#pragma once

#include <string>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The weekly raid: its stages, each boss's chain of levels, the waves and the leaderboard's rewards.
class RaidConfig {
public:
    struct ResponseRaidStage {
        int stage_idx = 0;
        int boss_idx = 0;
        int resource_id = 0;
        int chapter_id = 0;
        std::vector<int> boss_trait_tag;
        int field_type = 0;
        float limit_time = 0;         ///< seconds
        float skill_active_time = 0;  ///< seconds between the boss's skills
        std::string content_start_time;
        /// The most damage a battle can deal, the same for every stage: the shared board refuses a higher score.
        double highest_score = 0;
        BF_FIELDS(stage_idx, boss_idx, resource_id, chapter_id, boss_trait_tag, field_type, limit_time,
                  skill_active_time, content_start_time, highest_score)
    };

    struct RaidBoss {
        int boss_idx = 0;
        Enums::RaidBossType boss_type{};
        int boss_lv = 0;
        std::string skin_id;
        double hp = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        float factor_3 = 0;
        int next_boss = 0;
        float atk_multiple = 0;  ///< of the units the raid spawns
        float hp_multiple = 0;
        RewardList clear_reward;
        BF_FIELDS(boss_idx, boss_type, boss_lv, skin_id, hp, factor_1, factor_2, factor_3, next_boss, atk_multiple,
                  hp_multiple, clear_reward)
    };
    using ResponseRaidBoss = RaidBoss;

    struct ResponseRaidSpawn {
        int stage_idx = 0;
        int time = 0;                    ///< tenths of a second
        std::vector<ItemCount> unit_id;  ///< idx is the unit id
        BF_FIELDS(stage_idx, time, unit_id)
    };

    struct RaidRankReward {
        int reward_id = 0;
        Enums::RaidBossRewardType reward_type{};
        float min = 0;
        float max = 0;
        RewardList rank_reward;
        BF_FIELDS(reward_id, reward_type, min, max, rank_reward)
    };
    using ResponseRaidRankReward = RaidRankReward;

    static constexpr int RaidBossMaxLevel = 13;  ///< from this level on the boss is endless

    static inline OrderedMap<int, ResponseRaidStage> StageDict;
    static inline OrderedMap<int, RaidBoss> BossDict;
    static inline OrderedMap<int, std::vector<ResponseRaidSpawn>> SpawnDict;
    static inline OrderedMap<int, RaidRankReward> RewardDict;

    static void SetConfig(const std::vector<ResponseRaidStage>& stages, const std::vector<ResponseRaidBoss>& bosses,
                          const std::vector<ResponseRaidSpawn>& spawns,
                          const std::vector<ResponseRaidRankReward>& rewards);
};

}  // namespace bf
