/*
 * Loads the three tables behind the in-battle choices: options, tier weights and slot
 * compositions. Each has its own key, and a later row replaces an earlier one with the same key.
 */
#include "config/battle/NewChoiceConfig_AB.h"

#include "config/TableFill.h"

namespace bf {

void NewChoiceConfig_AB::SetConfig(const std::vector<ResponseChoiceAll>& choices,
                                   const std::vector<ResponseChoiceTierWeight>& tiers,
                                   const std::vector<ResponseCompositionId>& compositions) {
    FillLastWins(ChoiceAllDict, choices, &ChoiceAll::choice_id);
    FillLastWins(ChoiceTierWeightDict, tiers, &ChoiceTierWeight::choice_tier);
    FillLastWins(CompositionDict, compositions, &ResponseCompositionId::composition_id);
}

}  // namespace bf
