#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A swordsman of many critical hits. With his third special choice he may parry a melee blow and strike back at once.
class Samurai : public SpecialUnit {
public:
    using SpecialUnit::SetDamage;
    void SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) override;
    void SetDamage(Enums::AttackType attackType, double damage) override;

private:
    bool Counters(Enums::AttackType attackType);
};

}  // namespace bf
