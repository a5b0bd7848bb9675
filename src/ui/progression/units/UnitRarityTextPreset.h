#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// The name of a unit's tier, in the tier's colour.
class UnitRarityTextPreset : public Component {
public:
    /// One line of text, named "rarity".
    static UnitRarityTextPreset& Build(Node& parent, float fontSize = 42);

    /// A tier without a name leaves the text as it is.
    void SetRarity(Enums::Tier unit_tier, Enums::UnitType unitType);

private:
    Ref<LocalizedTMP> rarityLocalizedTMP;
    Ref<Label> rarityText;
};

}  // namespace bf
