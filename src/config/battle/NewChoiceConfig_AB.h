#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The options of the in-battle choice popups, and the draw that offers them.
class NewChoiceConfig_AB {
public:
    struct ChoiceStat {
        Enums::StatType type{};
        float factor = 0;
        BF_FIELDS(type, factor)
    };

    struct ChoiceAll {
        int choice_id = 0;
        int composition = 0;  ///< kUnitChoice or kSkillChoice
        Enums::NewChoiceType choice_type{};
        int require_unit_id = 0;  ///< the unit id, or the skill of a skill choice
        int text_type = 0;        ///< 1: the text carries its own numbers
        Enums::ChoiceTier choice_tier{};
        int min_lv = 0;  ///< card level
        int max_lv = 0;  ///< card level, exclusive
        int need_get_count = 0;
        int upgrade_child = 0;  ///< the row this one replaces; its own id when it is new
        ChoiceStat factor_1;
        ChoiceStat factor_2;
        ChoiceStat factor_3;
        int weight = 0;
        int max_count = 0;  ///< per battle; 0 is unlimited
        BF_FIELDS(choice_id, composition, choice_type, require_unit_id, text_type, choice_tier, min_lv, max_lv,
                  need_get_count, upgrade_child, factor_1, factor_2, factor_3, weight, max_count)

        bool IsForUnit() const { return composition != kSkillChoice; }
        bool IsUnlock() const { return choice_type == Enums::NewChoiceType::Choice_Unlock; }
    };
    using ResponseChoiceAll = ChoiceAll;

    struct ChoiceTierWeight {
        Enums::ChoiceTier choice_tier{};
        int tier_weight = 0;
        int min_level = 0;  ///< the tier is offered above this choice level
        BF_FIELDS(choice_tier, tier_weight, min_level)
    };
    using ResponseChoiceTierWeight = ChoiceTierWeight;

    struct ResponseCompositionId {
        int composition_id = 0;
        std::vector<int> composition;  ///< the kind of option in each slot
        int weight = 0;
        BF_FIELDS(composition_id, composition, weight)
    };

    static constexpr int kUnitChoice = 1;
    static constexpr int kSkillChoice = 2;

    static inline OrderedMap<int, ChoiceAll> ChoiceAllDict;
    static inline OrderedMap<Enums::ChoiceTier, ChoiceTierWeight> ChoiceTierWeightDict;
    static inline OrderedMap<int, ResponseCompositionId> CompositionDict;

    static void SetConfig(const std::vector<ResponseChoiceAll>& choices,
                          const std::vector<ResponseChoiceTierWeight>& tiers,
                          const std::vector<ResponseCompositionId>& compositions);

    static const ChoiceAll& Get(int choiceId) { return ChoiceAllDict.at(choiceId); }

    /// Draws the options for a popup of the running battle; fewer than asked for when too few qualify.
    static std::vector<int> GetRandomChoice(int choiceLevel, int count);
    /// How often choices for the target, of the same composition as `choiceId` and not of the excluded type, were
    /// taken.
    static int SelectedCount(int choiceId, int targetId, Enums::NewChoiceType excluded);
    static void RemoveEpicChoice(int requireId, std::vector<int>& choiceIds);
};

}  // namespace bf
