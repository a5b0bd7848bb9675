/*
 * Groups the upgrade rows by skill, since one skill can have several.
 */
#include "config/skills/SkillUpgradeConfig.h"

#include "config/TableFill.h"

namespace bf {

void SkillUpgradeConfig::SetConfig(const std::vector<ResponseSkillUpgrade>& rows) {
    FillGrouped(SkillUpgradeDict, rows, &ResponseSkillUpgrade::skill_id);
}

}  // namespace bf
