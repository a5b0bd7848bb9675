/*
 * Gives the stat bonus for the player's total card, hero and skill levels. SetConfig fills three
 * tables keyed by total level, and each getter asks the matching archive for the current total on
 * every call, so nothing has to be refreshed after a level up.
 */
#include "config/units/GetBonusConfig.h"

#include "config/TableFill.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"

namespace bf {

void GetBonusConfig::SetConfig(const std::vector<ResponseGetBonus>& units, const std::vector<ResponseGetBonus>& heroes,
                               const std::vector<ResponseGetBonus>& skills) {
    // The tables stay separate because the same bonus_lv can carry a different bonus in each.
    FillLastWins(UnitBonusDict, units, &ResponseGetBonus::bonus_lv);
    FillLastWins(HeroBonusDict, heroes, &ResponseGetBonus::bonus_lv);
    FillLastWins(SkillBonusDict, skills, &ResponseGetBonus::bonus_lv);
}

float GetBonusConfig::GetUnitBonus() {
    return UnitBonusDict.ValueOr(CardDataArchive::Instance()->GetTotalCardLevel()).get_stat;
}

float GetBonusConfig::GetHeroBonus() {
    return HeroBonusDict.ValueOr(HeroDataArchive::Instance()->GetTotalLevel()).get_stat;
}

float GetBonusConfig::GetSkillBonus() {
    return SkillBonusDict.ValueOr(SkillDataArchive::Instance()->GetTotalLevel()).get_stat;
}

}  // namespace bf
