#pragma once

#include "battle/units/classes/Healer.h"

namespace bf {

/// Heals several allies at once. With the first special choice, what a heal has to spare is given later; with the third
/// his heals are stronger and his death heals all around him.
class TemplePriest : public Healer {
public:
    void BuildParts() override;
    void AttackFx() { PlayAttackFx(templePriestAttackFx, "attack_base"); }
    void HealSurroundingArea();

    Ref<SkeletonRenderer> templePriestAttackFx;
    float deathHealArea = 0;
    /// In attacks.
    float deathHealFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    bool HasHealBonus() const override { return isSpecialChoice_3; }
    void Attack(float attackSpeed) override;
    void Death() override;
};

}  // namespace bf
