#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A mounted axeman. His first special choice makes his blows splash; with the third he charges at the first unit that
/// he closes on, and his first blow hits harder.
class HorseRiding : public SpecialUnit {
public:
    void BuildParts() override;
    void ResetFirstAttackFactor() { firstAttackFactor = 0; }

    float areaRangeFactor = 0;
    float areaAttackFactor = 0;
    /// 0 once the first blow is spent.
    float firstAttackFactor = 0;
    float rushRange = 0;
    float rushSpeed = 0;
    bool isRush = false;
    Ref<SkeletonRenderer> rushFx;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void SetSkeleton() override;
    float StepSpeed() override;
    void GetIdleAnim() override;
    void GetMoveAnim() override;
    void GetAttackAnim(float attackSpeed) override;
};

}  // namespace bf
