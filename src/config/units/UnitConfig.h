#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "core/Stage.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// What a unit id is: its kind, art, stats and how it is obtained.
/// Ids below 1000 are the player's, from 1001 the enemy's, from 5001 champions and from 10001 bosses.
class UnitConfig {
public:
    struct Unit {
        std::string description;
        int unit_id = 0;
        Enums::UnitType unit_type{};
        int resource_idx = 0;  ///< selects the skeleton and the projectile
        float scale = 0;
        int unit_size_type = 0;
        int place_order = 0;
        std::vector<int> info_tag;
        Enums::AttackType atk_type{};
        Enums::FieldType field_type{};
        Enums::Tier unit_tier{};
        float atk = 0;
        float hp = 0;
        float atk_spd = 0;  ///< attacks per second
        float move_spd = 0;
        float atk_range = 0;
        float factor_1 = 0;  ///< the splash radius, unless the unit's class gives it another meaning
        float factor_2 = 0;
        float factor_3 = 0;
        int skin = 0;
        float unit_cooltime = 0;  ///< seconds between summons
        int spawn_num = 0;
        int hp_multiple_type = 0;  ///< 1: a stage's multiple multiplies HP; otherwise it is added
        RewardList duplication_reward;
        int get_type = 0;  ///< 1: by playing the stage in get_value
        std::vector<int> get_value;
        int unlock_price = 0;  ///< pieces
        int diamond_price = 0;
        float acquire_exp = 0;
        float crit_rate = 0;
        float crit_dmg = 0;
        BF_FIELDS(description, unit_id, unit_type, resource_idx, scale, unit_size_type, place_order, info_tag, atk_type,
                  field_type, unit_tier, atk, hp, atk_spd, move_spd, atk_range, factor_1, factor_2, factor_3, skin,
                  unit_cooltime, spawn_num, hp_multiple_type, duplication_reward, get_type, get_value, unlock_price,
                  diamond_price, acquire_exp, crit_rate, crit_dmg)

        std::optional<Stage> unlock_stage;
    };
    using ResponseUnit = Unit;

    static constexpr int kFirstEnemyId = 1000;

    static inline OrderedMap<int, Unit> UnitDict;

    static void SetConfig(const std::vector<ResponseUnit>& rows);
    /// The first id of the kind: among the player's ids, or with `isEnemy` in any range. 0 when there is none.
    static int GetUnitId(Enums::UnitType unitType, bool isEnemy = false);
    /// Knight for an id the table does not hold.
    static Enums::UnitType GetUnitType(int unitId);
    static const RewardList& GetDuplicationReward(int unitId);
};

}  // namespace bf
