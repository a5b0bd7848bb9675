#pragma once

#include "battle/units/hero/Hero.h"

namespace bf {

/// Elian. Whenever his skill has charged he calls golden knights to his side, even while he cannot act himself.
class KnightHero : public Hero {
public:
    using Hero::Initialized;
    void Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) override;
    bool UsableSkill() const override { return isSpecialSkill; }
    float GetSkillCooltime() const override { return unit_summon_cooldown; }

protected:
    void OnFrame() override;

private:
    void SummonKnights() const;

    bool isSpecialSkill = false;
    int unit_summon_count = 0;
    float unit_summon_cooldown = 0;
    float current_unit_summon_cooldown = 0;
};

}  // namespace bf
