#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The player's four skills: their strength, area, cooldown and the price of each level.
class SkillConfig {
public:
    struct ResponseSkill {
        int skill_id = 0;
        float factor_1 = 0;  ///< the main effect
        float factor_1_level_value = 0;
        float factor_2 = 0;  ///< ForTheKing: seconds
        float factor_3 = 0;  ///< Attack: troops summoned
        float skill_area = 0;
        float skill_cooltime = 0;
        int skill_max_level = 0;
        int upgrade_start_cost = 0;
        int upgrade_cost_plus = 0;
        std::vector<int> skill_upgrade_gold_value;  ///< base, and gold per point of experience
        int info_movie = 0;
        int unlock_price = 0;  ///< pieces
        BF_FIELDS(skill_id, factor_1, factor_1_level_value, factor_2, factor_3, skill_area, skill_cooltime,
                  skill_max_level, upgrade_start_cost, upgrade_cost_plus, skill_upgrade_gold_value, info_movie,
                  unlock_price)

        /// Skill experience from this level to the next.
        int GetExp(int current_level) const;
        /// Gold from this level to the next.
        int GetUpgradeCost(int current_level) const;
        float GetStat(int current_level) const;
    };

    static inline OrderedMap<Enums::Skill, ResponseSkill> SkillDict;

    static void SetConfig(const std::vector<ResponseSkill>& rows);
};

}  // namespace bf
