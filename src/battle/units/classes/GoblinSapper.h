#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A goblin with a powder keg, which goes off when he dies. His special choices enlarge the blast, make him rush at
/// units nearby, and leave the ground burning.
class GoblinSapper : public SpecialUnit {
public:
    void BuildParts() override;
    void SetState(State next) override;
    /// Dies without the blast.
    void ExecutedByGrimReaper() override;
    void ExplosionAttack(float radius, double damage, Vec2 center);

    float explosionDamagePer = 0;
    float explosionRadiusPer = 0;
    float rushRange = 0;
    float rushSpeed = 0;
    bool isRush = false;
    float flameFieldDamageFactor = 0;
    float flameFieldDuration = 0;
    float flameFieldTickInterval = 0;
    Ref<SkeletonRenderer> rushFx;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    float StepSpeed() override;
    void Death() override;
};

}  // namespace bf
