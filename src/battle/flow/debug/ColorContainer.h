#pragma once

#include "core/Enums.h"
#include "core/Singleton.h"
#include "support/collections/OrderedMap.h"
#include "support/math/Color.h"

namespace bf {

using RarityColorDictionary = OrderedMap<Enums::Tier, Color>;

/// The colour in which each rarity is written.
class ColorContainer : public MySingleton<ColorContainer> {
public:
    /// White for a tier that has no colour.
    Color GetRarityColor(Enums::Tier tier) const { return rarityColorDict.ValueOr(tier, Color::White()); }

    const RarityColorDictionary& RarityColorDict() const { return rarityColorDict; }
    /// Tiers that `colors` lacks keep theirs.
    void SetRarityColorDict(const RarityColorDictionary& colors) {
        for (const auto& [tier, color] : colors) rarityColorDict.Set(tier, color);
    }

private:
    RarityColorDictionary rarityColorDict{{Enums::Tier::Normal, Color::Hex(0xdfe4ee)},
                                          {Enums::Tier::Rare, Color::Hex(0x6cc0ff)},
                                          {Enums::Tier::Epic, Color::Hex(0xd29bff)}};
};

}  // namespace bf
