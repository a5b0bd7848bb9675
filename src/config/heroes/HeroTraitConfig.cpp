/*
 * Groups the traits by hero and finds those that apply at a given level. GetReachedTraits filters
 * for whatever level it is given, while the bonus getters run it at the level stored in
 * HeroDataArchive, so that archive must be filled before they are called.
 */
#include "config/heroes/HeroTraitConfig.h"

#include <algorithm>

#include "config/TableFill.h"
#include "data/roster/HeroDataArchive.h"

namespace bf {
namespace {

using Enums::HeroType;

std::vector<HeroTraitConfig::Trait> OwnedTraits(HeroType hero, HeroTraitConfig::TraitType type) {
    return HeroTraitConfig::GetReachedTraits(hero, HeroDataArchive::Instance()->HeroDict.at(hero).level, type);
}

// Takes the largest factor instead of a sum, with atLeast as the floor: factors 0.2 and 0.5 over a
// floor of 0 give 0.5, and with no reached trait the floor itself comes back.
float StrongestSkill(HeroType hero, float atLeast) {
    for (const auto& trait : OwnedTraits(hero, HeroTraitConfig::TraitType::FirstSkillUpgrade))
        atLeast = std::max(atLeast, trait.factor_1);
    return atLeast;
}

}  // namespace

void HeroTraitConfig::SetConfig(const std::vector<ResponseTrait>& rows) {
    FillGrouped(TraitDict, rows, &Trait::hero_idx);
}

std::vector<HeroTraitConfig::Trait> HeroTraitConfig::GetReachedTraits(Enums::HeroType heroType, int level,
                                                                      TraitType type) {
    std::vector<Trait> reached;
    for (const auto& trait : TraitDict.at(heroType)) {
        if (trait.trait_type == type && trait.get_lv <= level) reached.push_back(trait);
    }
    return reached;
}

float HeroTraitConfig::GetAddAttackSpeed(HeroType heroType) {
    return heroType == HeroType::Hero_Archer ? StrongestSkill(heroType, 0) : 0;
}

float HeroTraitConfig::GetAddMoveSpeed(HeroType heroType) { return GetAddAttackSpeed(heroType); }

float HeroTraitConfig::GetAddAtkRange(HeroType heroType) {
    if (heroType != HeroType::Hero_Archer) return 0;
    float growth = 0;
    for (const auto& trait : OwnedTraits(heroType, TraitType::SecondSkillUpgrade)) {
        // The last match in table order wins, even over a larger earlier one, so the order of the
        // rows matters.
        if (trait.stat_type == StatType::AttackRange) growth = trait.factor_1;
    }
    return growth;
}

float HeroTraitConfig::GetAttackIntensifyValue(HeroType heroType) {
    // Kreek starts from 1, so he gets 1 before his first upgrade.
    return heroType == HeroType::Hero_Kreek ? StrongestSkill(heroType, 1) : 0;
}

}  // namespace bf
