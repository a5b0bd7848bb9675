#pragma once

#include "battle/units/hero/Hero.h"

namespace bf {

/// Kreek, the mortar gunner. At a fixed interval his next shell is intensified; the skill charges again only once that
/// shell has left the barrel.
class KreekHero : public Hero {
public:
    /// The intensified shell's interval, whatever his level; without the skill the gauge stands still on the longer
    /// one.
    static constexpr float kIntensifyCooldown = 15;
    static constexpr float kIdleCooldown = 100;

    using Hero::Initialized;
    void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) override;
    bool UsableSkill() const override { return isSpecialSkill; }
    float GetSkillCooltime() const override { return attackIntensifyCooldown; }

    /// For the attack module, as it fires the intensified shell.
    void CooldownReset();

    /// The next attack will be intensified.
    bool attackIntensify = false;
    /// The attack that is under way is.
    bool intensifyStateAtAttack = false;

protected:
    void OnFrame() override;
    void SetSkeleton() override;
    void GetAttackAnim(float attackSpeed) override;

private:
    bool isSpecialSkill = false;
    float currentCooldown = 0;
    float attackIntensifyCooldown = kIdleCooldown;
};

}  // namespace bf
