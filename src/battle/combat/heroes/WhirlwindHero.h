#pragma once

#include "battle/combat/heroes/CastingHero.h"

namespace bf {

/// One beat of the spin: hits the ground units, fortresses and buildings around the hero.
class WhirlwindSkillAttackModule : public HeroSkillModule {
public:
    WhirlwindSkillAttackModule() : HeroSkillModule("skill") {}

    void Attack(Action onAttackEnd = {}) override;
};

/// Brita. Her skill is a spin of some seconds, during which she keeps walking at her target.
class WhirlwindHero : public CastingHero<Hero> {
public:
    void BuildParts() override;
    using Hero::Initialized;
    void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) override;
    void GetTargetPos() override;
    void SetState(State next) override;

    // The spin as a show, with its run-up and its end. A battle uses neither.
    void GetSkill();
    void EndSkill() { skeleton->Play("skill_end"); }

protected:
    void OnPhysicsStep() override;
    void OnLateFrame() override;
    float PlaySkill() override;

private:
    Ref<WhirlwindSkillAttackModule> skillAttackModule;
    /// Drawn over the crowd, in which she would otherwise spin unseen.
    Ref<SkeletonRenderer> whirlFx;
    /// Seconds.
    float whirlwind_time = 0;
    /// While she looks for a target in the middle of an attack, which must go on.
    bool keepsState = false;
};

}  // namespace bf
