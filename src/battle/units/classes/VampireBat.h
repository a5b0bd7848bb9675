#pragma once

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// Drains its prey from afar, and heals itself when the attack has run to its end.
class VampireBat : public BaseUnit {
public:
    void BuildParts() override;
    void FxObjectOff() override;
    void SetFreeze(float seconds) override;
    void GetHealedNormalFx() override;

    Ref<SkeletonRenderer> vampireBatAttackFx;

protected:
    void Attack(float attackSpeed) override;
    void OnBattleEnd() override;

private:
    void SetVampireBatAttackFx(float duration, Vec2 targetPosition);
    void BreakOffDrain();
};

}  // namespace bf
