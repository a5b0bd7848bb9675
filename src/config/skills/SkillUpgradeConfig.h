/*
 * Declares the table of skill upgrades, which holds a list of rows for each skill.
 */
#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The upgrades that each skill gains at certain levels.
class SkillUpgradeConfig {
public:
    struct ResponseSkillUpgrade {
        // A plain number in the row, while the table is keyed by the matching Enums::Skill.
        int skill_id = 0;
        Enums::SkillUpgrade upgrade_type{};
        int skill_get_lv = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        BF_FIELDS(skill_id, upgrade_type, skill_get_lv, factor_1, factor_2)
    };

    // Rows that share a skill_id end up in one list, so a lookup gives all upgrades of that skill.
    static inline OrderedMap<Enums::Skill, std::vector<ResponseSkillUpgrade>> SkillUpgradeDict;

    static void SetConfig(const std::vector<ResponseSkillUpgrade>& rows);
};

}  // namespace bf
