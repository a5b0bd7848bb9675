#pragma once

#include "battle/units/hero/Hero.h"

namespace bf {

/// Sylph. While she lives the player's troops attack faster, and every shot of her own lengthens her range.
class ArcherHero : public Hero {
public:
    void BuildParts() override;
    using Hero::Initialized;
    void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) override;

    /// The wind around her, once she has the aura.
    Ref<SkeletonRenderer> skillEffect;
};

}  // namespace bf
