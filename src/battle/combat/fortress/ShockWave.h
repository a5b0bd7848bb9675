#pragma once

#include <vector>

#include "config/heroes/HeroAuraConfig.h"
#include "support/object/Ref.h"

namespace bf {

class BaseUnit;

// The rows of `HeroAuraConfig`
inline constexpr int kHeroAura = 1;
inline constexpr int kChampionAura = 2;

/// The arrival of a hero or champion: throws back and stuns the units near a barricade, the nearest ones furthest.
void SendShockWave(const HeroAuraConfig::Aura& aura, float barricadeX, const std::vector<Ref<BaseUnit>>& units);

}  // namespace bf
