#pragma once

#include "battle/units/classes/Healer.h"

namespace bf {

/// Heals one ally at a time. The first special choice makes the heal stronger, and the third spreads it over several.
class Priest : public Healer {
public:
    void BuildParts() override;
    void AttackFx() { PlayAttackFx(priestAttackFx, "skill1"); }

    Ref<SkeletonRenderer> priestAttackFx;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    bool HasHealBonus() const override { return isSpecialChoice_1; }
    void Attack(float attackSpeed) override;
};

}  // namespace bf
