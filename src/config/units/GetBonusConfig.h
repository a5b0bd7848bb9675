#pragma once

#include <vector>

#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// Bonuses for the total level of all unit cards, of all heroes and of all skills.
/// Units and heroes gain that fraction of attack and HP; skills lose it from their cooldown.
class GetBonusConfig {
public:
    struct ResponseGetBonus {
        int bonus_lv = 0;
        float get_stat = 0;
        BF_FIELDS(bonus_lv, get_stat)
    };

    static inline OrderedMap<int, ResponseGetBonus> UnitBonusDict;
    static inline OrderedMap<int, ResponseGetBonus> HeroBonusDict;
    static inline OrderedMap<int, ResponseGetBonus> SkillBonusDict;

    static void SetConfig(const std::vector<ResponseGetBonus>& units, const std::vector<ResponseGetBonus>& heroes,
                          const std::vector<ResponseGetBonus>& skills);
    static float GetUnitBonus();
    static float GetHeroBonus();
    static float GetSkillBonus();
};

}  // namespace bf
