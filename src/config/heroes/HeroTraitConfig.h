#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Enum.h"
#include "support/record/Fields.h"

namespace bf {

/// What each hero gains at certain levels: stat raises, its skill and the skill's upgrades.
class HeroTraitConfig {
public:
    BF_NESTED_ENUM(TraitType, StatUpgrade = 1, FirstSkillUpgrade, SecondSkillUpgrade);
    BF_NESTED_ENUM(StatType, AttackPower = 1, Hp, AttackSpeed, AttackRange, MoveSpeed);

    struct Trait {
        int hero_idx = 0;
        int get_lv = 0;
        TraitType trait_type{};
        StatType stat_type{};
        float factor_1 = 0;
        float factor_2 = 0;
        float factor_3 = 0;
        float factor_cool = 0;
        BF_FIELDS(hero_idx, get_lv, trait_type, stat_type, factor_1, factor_2, factor_3, factor_cool)
    };
    using ResponseTrait = Trait;

    static inline OrderedMap<Enums::HeroType, std::vector<Trait>> TraitDict;

    static void SetConfig(const std::vector<ResponseTrait>& rows);
    /// The traits of one type that a hero of that level has, in table order.
    static std::vector<Trait> GetReachedTraits(Enums::HeroType heroType, int level, TraitType type);

    // At the level of the player's own hero. The first three are the archer's and the last is Kreek's; 0 for other
    // heroes.
    static float GetAddAttackSpeed(Enums::HeroType heroType);
    static float GetAddMoveSpeed(Enums::HeroType heroType);
    static float GetAddAtkRange(Enums::HeroType heroType);
    static float GetAttackIntensifyValue(Enums::HeroType heroType);
};

}  // namespace bf
