#include "config/units/GetBonusConfig.h"

#include "config/TableFill.h"

namespace bf {

void GetBonusConfig::SetConfig(const std::vector<ResponseGetBonus>& units, const std::vector<ResponseGetBonus>& heroes,
                               const std::vector<ResponseGetBonus>& skills) {
    FillLastWins(UnitBonusDict, units, &ResponseGetBonus::bonus_lv);
    FillLastWins(HeroBonusDict, heroes, &ResponseGetBonus::bonus_lv);
    FillLastWins(SkillBonusDict, skills, &ResponseGetBonus::bonus_lv);
}

}  // namespace bf
