#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A walking wall, who takes his stand in front of his target and never attacks. With the first special choice his
/// first advance is fast and stuns whomever he runs into.
class GuardianKnight : public SpecialUnit {
public:
    GuardianKnight() { targeting = {.fogShortensReach = false, .detour = Targeting::Detour::All, .attacks = false}; }

    void BuildParts() override;
    /// Also while a request to attack stands, which he only takes note of.
    void GetTargetPos() override;
    void SetState(State next) override;

    float stunTime = 0;
    float firstMoveSpeed = 0;
    bool isFirstMove = false;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    float StepSpeed() override { return isFirstMove ? firstMoveSpeed : GetFinalMoveSpeed(); }

private:
    void SetFirstMove(bool isOn);

    /// Active during the first advance.
    Ref<Collider> ram;
    Ref<SkeletonRenderer> rushFx;
};

/// Stuns the opponents that enter the trigger on its node while its knight is on his first advance.
class GuardianKnightHitBox : public Component {
protected:
    void OnCreate() override;

private:
    void OnTouch(Collider& other);

    Ref<GuardianKnight> knight;
};

}  // namespace bf
