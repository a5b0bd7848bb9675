/*
 * Declares the table of old traits and two calculations on it: the price of the next level and the
 * stat at a given level. Both look the trait up by id, so SetConfig has to run first.
 */
#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The traits of the old trait tree. Every price has two parts: trait points and high trait points.
class TraitConfig {
public:
    struct Trait {
        int trait_id = 0;
        Enums::Trait trait_type{};
        Enums::TraitGrade trait_grade{};
        float factor_1_base_value = 0;
        float factor_1_per_level_value = 0;
        int trait_max_level = 0;
        Enums::Skill skill_id{};
        Enums::UnitType unit_id{};
        // The price at level 0. Like the two lists below, it needs at least two entries, one for
        // each kind of point.
        std::vector<int> get_cost_value;
        // The price at level 1, before any step is added.
        std::vector<int> upgrade_cost_value;
        // Added once for each level above 1, separately for each kind of point.
        std::vector<int> upgrade_cost_value_plus;
        BF_FIELDS(trait_id, trait_type, trait_grade, factor_1_base_value, factor_1_per_level_value, trait_max_level,
                  skill_id, unit_id, get_cost_value, upgrade_cost_value, upgrade_cost_value_plus)
    };
    using ResponseTrait = Trait;

    static inline OrderedMap<int, Trait> TraitDict;

    static void SetConfig(const std::vector<ResponseTrait>& rows);
    static std::vector<int> GetNextLevelUpgradeCost(int trait_id, int currentLevel);
    static float GetTraitStat(int trait_id, int currentLevel);
};

}  // namespace bf
