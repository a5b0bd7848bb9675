#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The account traits, taken grade by grade. Each grade has a normal trait and may have a special one.
class NewTraitConfig {
public:
    struct Trait {
        int trait_id = 0;
        int trait_tier = 0;  ///< an Enums::New_TraitTier
        int trait_type = 0;  ///< an Enums::New_NormalTraitType or Enums::New_SpecialTraitType, by tier
        int trait_grade = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        int skill_id = 0;
        ItemCount get_cost;
        BF_FIELDS(trait_id, trait_tier, trait_type, trait_grade, factor_1, factor_2, skill_id, get_cost)

        bool IsSpecial() const { return trait_tier == static_cast<int>(Enums::New_TraitTier::Special); }
    };
    using ResponseTrait = Trait;

    static inline OrderedMap<int, Trait> TraitDict;
    static inline OrderedMap<int, std::vector<Trait>> TraitGradeDict;
    static inline int MaxTraitGrade = 0;
    static inline int MaxSpecialTraitGrade = 0;

    static void SetConfig(const std::vector<ResponseTrait>& rows);
    static std::vector<int> GetTraitIdList(int grade);
};

}  // namespace bf
