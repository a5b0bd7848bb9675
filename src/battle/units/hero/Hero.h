#pragma once

#include "battle/units/unit/BaseUnit.h"
#include "config/heroes/HeroTraitConfig.h"

namespace bf {

/// The player's champion: a unit of which there is one for each kind, never pooled, with stats by its level. A hero
/// with a skill tells the HUD how far that has charged.
class Hero : public BaseUnit {
public:
    /// Deploys the hero. A hero class calls this first and then sets up its skill.
    virtual void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target);
    void Initialized(Vec2 spawnPos) override;
    void SetSylphBuff() override;

    virtual bool UsableSkill() const { return false; }
    virtual float GetSkillCooltime() const { return 10; }

    void SetSkillCooltimeChangeAction(Owner owner, std::function<void(float)> action) {
        OnSkillCooltimeChange.Add(owner, std::move(action));
    }
    void SetSkillGaugeChangeAction(Owner owner, std::function<void(float)> action) {
        OnSkillGaugeChange.Add(owner, std::move(action));
    }
    void SetSkillUsableAction(Owner owner, Action action) { OnSkillUsable.Add(owner, std::move(action)); }

    // All are cleared at every deployment.
    Event<float> OnSkillCooltimeChange;
    /// The share of the cooldown that has passed; 1 or more once the skill is ready.
    Event<float> OnSkillGaugeChange;
    Event<> OnSkillUsable;
    /// The archer has fallen, and her allies lose her aura.
    Event<> OnSetAlliesSylphBuff;

protected:
    /// A skill is first ready this many seconds after the deployment.
    static constexpr float kFirstSkillDelay = 3;

    void Death() override;

    int Level() const;
    /// The skill traits that the hero's level has reached, in table order. Without any, it has no skill.
    std::vector<HeroTraitConfig::Trait> SkillTraits() const;
    /// Adds this frame to a cooldown. True, after `OnSkillUsable`, when that fills it.
    bool ChargeSkill(float& current, float cooldown);
};

/// A hero's stats: those of its level, raised by the hero bonus and the For-the-King skill and by nothing else.
class HStatus : public Status {
public:
    explicit HStatus(BaseUnit& hero);

    float GetFinalAtk() override;
    float GetFinalMaxHp() override;
    float GetFinalAtkSpd() override;
    float GetFinalMoveSpeed() override;
    float GetFinalAttackRange() override;
    float GetFinalSplashDist() override;

    int hero_level = 0;

protected:
    void GetBonusAtkSpec(float& value) const override;
    void GetBonusHpSpec(float& value) const override { GetBonusAtkSpec(value); }
};

}  // namespace bf
