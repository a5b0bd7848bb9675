#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A boulder that rolls into battle at double speed. Its special choices make it split into mini golems when it dies,
/// explode when it dies, and burn all around it while it lives.
class Golem : public SpecialUnit {
public:
    Golem() { learnsAfterSpawn = true; }

    float GetFinalMoveSpeed() const override;
    /// Dies without splitting or exploding.
    void ExecutedByGrimReaper() override;
    void ExplosionAttack(float radius, double damage, Vec2 center);

    bool isFirstRoll = false;
    int deathSummonCount = 0;
    float explosionDamagePer = 0;
    float explosionRadius = 0;
    float flameDamagePer = 0;
    float flameDamageSec = 0;
    float flameDamageDist = 0;
    std::string rollAnimName = "roll";

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void GetMoveAnim() override;
    void Death() override;
    void AnimationSettingForSpecialChoice() override;

private:
    void Split(Vec2 position);
    Routine BurnSurroundings();

    RoutineHandle flameRoutine;
};

}  // namespace bf
