/*
 * Shows a tier as a localized word and gives it the tier's colour.
 */
#include "ui/progression/units/UnitRarityTextPreset.h"

#include "battle/flow/debug/ColorContainer.h"
#include "ui/kit/Kit.h"
#include "ui/progression/units/UnitCard.h"

namespace bf {

UnitRarityTextPreset& UnitRarityTextPreset::Build(Node& parent, float fontSize) {
    auto text = kit::Box(parent).Text().Name("rarity").FontSize(fontSize);
    auto& self = text.Add<UnitRarityTextPreset>();
    // Both references lead to the same text: one sets its wording, the other its colour.
    self.rarityLocalizedTMP = text;
    self.rarityText = text;
    return self;
}

void UnitRarityTextPreset::SetRarity(Enums::Tier unit_tier, Enums::UnitType unitType) {
    using Enums::Tier;
    // Tested first, because Epic also lies in the range below and would get the plain name. Other
    // named tiers build their key from the number, so 2 gives "unit_select_tier_2".
    if (unit_tier == Tier::Epic && IsEpicPlus(unitType)) {
        rarityLocalizedTMP->LocalizeByKey("unit_select_tier_3_plus");
    } else if (unit_tier >= Tier::Normal && unit_tier <= Tier::Epic) {
        rarityLocalizedTMP->LocalizeByKey(fmt::format("unit_select_tier_{}", ToInt(unit_tier)));
    }
    rarityText->color = ColorContainer::Instance()->GetRarityColor(unit_tier);
}

}  // namespace bf
