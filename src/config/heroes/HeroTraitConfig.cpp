#include "config/heroes/HeroTraitConfig.h"

#include "config/TableFill.h"

namespace bf {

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

}  // namespace bf
