#pragma once

#include <array>

#include "battle/combat/heroes/CastingHero.h"

namespace bf {

/// Strikes the first opponent in the hero's range with lightning, which splashes around the point struck.
class WizardLightningAttackModule : public HeroSkillModule {
public:
    static constexpr float radius = 1.5f;

    WizardLightningAttackModule() : HeroSkillModule("skill") {}

    void Attack(Action onAttackEnd = {}) override;

    /// The strike's and the splash's damage, as a multiple of the hero's attack.
    float damage_multiply = 0;

private:
    /// False for what the lightning passes over.
    bool Strike(const Collider& collider);
    /// The bolt and its splash, which spares what was struck.
    void AreaAttack(Vec2 point, const Component& struck);
};

/// Zair, the storm mage. Once he has his skill he crackles with charge, which leaves him only during the strike.
class WizardHero : public CastingHero<Hero> {
public:
    void BuildParts() override;
    using Hero::Initialized;
    void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) override;

    /// Shows the charge.
    void SkillFx(bool unscaledTime);
    /// Shows the discharge in its place.
    void PlaySkillMotion(bool unscaledTime);

protected:
    float PlaySkill() override;
    void OnSkillOver() override { SkillFx(false); }

private:
    Ref<WizardLightningAttackModule> skillAttackModule;
    Ref<Node> lightningObj;
    /// The ring at his feet and the three sparks.
    std::array<Ref<SkeletonRenderer>, 4> chargeFx;
    Ref<SkeletonRenderer> lightning_ready_end_fx;
};

}  // namespace bf
