#pragma once

#include "battle/combat/heroes/CastingHero.h"
#include "battle/combat/heroes/HealerHero.h"

namespace bf {

class WorldTree;

/// Plants the Seraph's heal area where she stands, in place of the one before.
class SeraphSkillModule : public HeroSkillModule {
public:
    SeraphSkillModule() : HeroSkillModule("skill1") {}

    void Attack(Action onAttackEnd = {}) override;

    // Seconds
    float skillDuration = 0;
    float healPeriod = 0;
    float healRange = 0;
    /// Per period.
    float healAmount = 0;
    /// The one that stands now.
    Ref<WorldTree> worldTree;
};

/// The healing hero. Her skill plants a tree that heals the troops around it for a while.
class SeraphHero : public CastingHero<HealerHero> {
public:
    static constexpr float skillRange = 3;

    void BuildParts() override { skillModule = GetNode().Add<SeraphSkillModule>(); }
    using Hero::Initialized;
    void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) override;

    Ref<SeraphSkillModule> skillModule;

protected:
    void SetSkeleton() override;
    void Attack(float attackSpeed) override;
    float PlaySkill() override;
};

}  // namespace bf
