#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A martial artist who attacks in two strokes that knock back. With his second special choice his kills explode, and
/// with the third a stroke may execute.
class DragonFighter : public SpecialUnit {
public:
    void BuildParts() override;
    void PlayAttackFx();

    float knockbackFactor = 0;
    float explosionRangeFactor = 0;
    float explosionDamageFactor = 0;
    float executionRate = 0;
    float executionDamage = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void SetSkeleton() override;
    void Attack(float attackSpeed) override;

private:
    Ref<SkeletonRenderer> firstFlash;
    Ref<SkeletonRenderer> secondFlash;
};

}  // namespace bf
