#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A marksman who follows every few shots with a burst. His second special choice lets him step back once from an enemy
/// that comes close, and the third turns his shots into bullets that pierce.
class Freischutz : public SpecialUnit {
public:
    BF_NESTED_ENUM(ShotState, NormalShot = 0, MultiShot = 1);

    Freischutz() { learnsAfterSpawn = true; }

    void SetState(State next) override;
    void SetShotState(ShotState state);
    /// After each shot of a burst: fires the next, or ends the burst.
    void MultiShotAttack();

    ShotState shotState = ShotState::NormalShot;
    int multiShotRemainingCount = 0;
    int backstepCount = 0;
    float backstepRange = 0;
    float backstepDistance = 0;
    bool backstepping = false;
    /// How many further units one bullet pierces.
    int spearCount = 0;
    float spearDecreaseDamageFactor = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void SetSkeleton() override;
    void Act() override;
    void Attack(float attackSpeed) override;

private:
    static constexpr char multiShotAtkAnimName[] = "attack_B";

    void BackStep();
    void EndBackStep();
};

}  // namespace bf
