/*
 * Works out a skill's strength and the price of its next level, each growing linearly with the
 * level.
 */
#include "config/skills/SkillConfig.h"

#include <algorithm>

#include "config/TableFill.h"

namespace bf {

int SkillConfig::ResponseSkill::GetExp(int current_level) const {
    return upgrade_start_cost + current_level * upgrade_cost_plus;
}

// With gold values 100 and 2, a level that needs 25 experience costs 100 + 2 * 25 = 150 gold.
int SkillConfig::ResponseSkill::GetUpgradeCost(int current_level) const {
    return skill_upgrade_gold_value.at(0) + skill_upgrade_gold_value.at(1) * GetExp(current_level);
}

// A skill at level 0 has no effect at all, not even factor_1, and levels past skill_max_level add
// nothing.
float SkillConfig::ResponseSkill::GetStat(int current_level) const {
    if (current_level == 0) return 0;
    return factor_1 + factor_1_level_value * static_cast<float>(std::min(current_level, skill_max_level));
}

void SkillConfig::SetConfig(const std::vector<ResponseSkill>& rows) {
    FillUnique(SkillDict, rows, &ResponseSkill::skill_id);
}

}  // namespace bf
