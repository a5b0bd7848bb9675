#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "core/Stage.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// One record per stage: the enemies' strength, the kind of stage, its field, the enemy fortress and the rewards.
/// A stage is named by difficulty, chapter and number, or by its stage index, which is unique over both difficulties.
class BattleConfig {
public:
    struct AutoRewardItem : ItemCount {
        int time = 0;
        BF_FIELDS(idx, cnt, factor, time)
    };

    struct ResponseBattle {
        int stage_idx = 0;
        int difficulty_idx = 0;
        int chapter_id = 0;
        int battle_id = 0;
        int difficulty_text = 0;
        float state_multiple = 0;
        Enums::StageType stage_type{};
        std::vector<int> stage_type_value;
        int field_map_idx = 0;
        int field_type = 0;
        std::vector<int> boss_id;
        Enums::CastleSkin castle_type{};
        int castle_tower = 0;
        double hp = 0;
        double atk = 0;
        float atk_speed = 0;
        float atk_range = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        std::vector<AutoRewardItem> auto_reward;
        RewardList clear_reward_item_idx;
        std::vector<ItemConfig::RandomItem> battle_reward_item_idx;
        int gold_ads_reward = 0;
        int random_tip = 0;
        std::vector<int> stage_tip;
        std::vector<int> enemy_unit_id;
        BF_FIELDS(stage_idx, difficulty_idx, chapter_id, battle_id, difficulty_text, state_multiple, stage_type,
                  stage_type_value, field_map_idx, field_type, boss_id, castle_type, castle_tower, hp, atk, atk_speed,
                  atk_range, factor_1, factor_2, auto_reward, clear_reward_item_idx, battle_reward_item_idx,
                  gold_ads_reward, random_tip, stage_tip, enemy_unit_id)
    };

    struct ResponseRemoteConfig {
        int stage_idx = 0;
        int difficulty_idx = 0;
        int chapter_id = 0;
        int battle_id = 0;
        int difficulty_text = 0;
        float state_multiple = 0;
        BF_FIELDS(stage_idx, difficulty_idx, chapter_id, battle_id, difficulty_text, state_multiple)
    };

    struct Castle {
        Enums::CastleSkin castle_type{};
        int castle_tower = 0;
        double hp = 0;
        double atk = 0;
        float atk_speed = 0;  ///< tower attacks per second
        float atk_range = 0;
        float factor_1 = 0;  ///< radius of the towers' area attack
        float factor_2 = 0;  ///< its share of the damage
    };

    struct Battle {
        int stage_idx = 0;
        int difficulty_idx = 0;
        int chapter_id = 0;
        int battle_id = 0;
        bool difficulty_text = false;  ///< the stage carries the hard label
        float state_multiple = 0;      ///< multiplier of the enemies' stats
        Enums::StageType stage_type{};
        std::vector<int> stage_type_value;
        int field_map_idx = 0;  ///< 0 places no map
        int field_type = 0;     ///< anything but 0 adds fog
        std::vector<int> boss_id;
        Castle castle;
        std::vector<AutoRewardItem> auto_reward;                     ///< patrol
        RewardList clear_reward_item_idx;                            ///< first clear
        std::vector<ItemConfig::RandomItem> battle_reward_item_idx;  ///< every play
        int gold_ads_reward = 0;
        std::vector<int> enemy_unit_id;
        int random_tip = 0;
        std::vector<int> stage_tip;

        void SetRemoteConfig(const ResponseRemoteConfig& remote);
        Stage ToStage() const;
    };

    static constexpr int SpeedUpDuration = 600;
    static constexpr int FreeSpeedUpDurtation = 300;

    /// Difficulty, then chapter, then stage number.
    static inline OrderedMap<Enums::StageDifficulty, OrderedMap<int, OrderedMap<int, Battle>>> StageDict;
    static inline OrderedMap<int, Battle> StageIndexDict;
    static inline Stage NormalMaxStage;
    static inline int HighestChapter = 0;

    static void SetConfig(const std::vector<ResponseBattle>& rows,
                          const std::vector<ResponseRemoteConfig>& remoteRows = {});
    /// Null for a stage the table does not hold; the other look-ups throw.
    static const Battle* FindStage(const Stage& stage);
    static const Battle& GetStage(const Stage& stage);
    static int GetStageIndex(Enums::StageDifficulty difficulty, int chapter, int stage);
    static bool IsStageHard(const Stage& stage);
    /// The Normal stage with the chapter and number of that stage index, as unlock conditions name it.
    static Stage NormalStageAt(int stage_idx);
};

}  // namespace bf
