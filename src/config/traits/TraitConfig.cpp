/*
 * Loads the old tree's traits and works out the price and strength of a level.
 */
#include "config/traits/TraitConfig.h"

#include "config/TableFill.h"

namespace bf {

void TraitConfig::SetConfig(const std::vector<ResponseTrait>& rows) { FillUnique(TraitDict, rows, &Trait::trait_id); }

std::vector<int> TraitConfig::GetNextLevelUpgradeCost(int trait_id, int currentLevel) {
    const auto& trait = TraitDict.at(trait_id);
    const auto part = [&](int i) {
        // Level 0 means the trait is not yet bought and has its own price. After that, base 10 and
        // step 4 make the upgrade from level 3 cost 10 + 4 * 2 = 18.
        if (currentLevel == 0) return trait.get_cost_value.at(i);
        return trait.upgrade_cost_value.at(i) + trait.upgrade_cost_value_plus.at(i) * (currentLevel - 1);
    };
    return {part(0), part(1)};
}

// Level 1 gives the base value alone; base 5 and step 2 give 9 at level 3.
float TraitConfig::GetTraitStat(int trait_id, int currentLevel) {
    const auto& trait = TraitDict.at(trait_id);
    return trait.factor_1_base_value + trait.factor_1_per_level_value * static_cast<float>(currentLevel - 1);
}

}  // namespace bf
