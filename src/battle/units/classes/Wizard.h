#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// Throws fireballs that splash. His special choices make them burn, give him wards that each absorb a hit, and widen
/// the blast.
class Wizard : public SpecialUnit {
public:
    Wizard() { learnsAfterSpawn = true; }

    void BuildParts() override;
    using SpecialUnit::SetDamage;
    void SetDamage(double damage) override;
    void AttackFx(bool isOn);

    Ref<SkeletonRenderer> attackFx;
    Ref<SkeletonRenderer> specialDefence_shieldFx;
    /// The share of a hit that each tick of its burn deals.
    float BurnDamagePer = 0;
    int BurnCount = 0;
    int shieldCount = 0;
    float increaseRangeFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void Attack(float attackSpeed) override;
};

}  // namespace bf
