/*
 * Runs a rider's charge and picks his clips. The charge hangs on firstAttackFactor: while it is
 * not 0 he may rush, and once it is reset StepSpeed returns the normal speed.
 */
#include "battle/units/classes/HorseRiding.h"

namespace bf {

void HorseRiding::BuildParts() { rushFx = AddRushFx(1.3f); }

void HorseRiding::Forget() {
    // The rush range and speed may keep old values, since StepSpeed does not read them while
    // firstAttackFactor is 0.
    areaRangeFactor = areaAttackFactor = firstAttackFactor = 0;
    isRush = false;
    ShowRush(rushFx, false);
}

void HorseRiding::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        areaRangeFactor = choice.factor_1;
        areaAttackFactor = choice.factor_2;
    } else if (choice.number == 3) {
        rushRange = choice.factor_1;
        rushSpeed = choice.factor_2;
        firstAttackFactor = choice.factor_3;
    }
}

void HorseRiding::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    SetAnimNames("attack1");
}

float HorseRiding::StepSpeed() {
    isRush = firstAttackFactor != 0 && IsClosingOnUnit(rushRange);
    return isRush ? rushSpeed : GetFinalMoveSpeed();
}

void HorseRiding::GetIdleAnim() {
    ShowRush(rushFx, false);
    SpecialUnit::GetIdleAnim();
}

void HorseRiding::GetMoveAnim() {
    SpecialUnit::GetMoveAnim();
    // The factor is asked again because resetting it leaves isRush as the last step set it.
    ShowRush(rushFx, isRush && firstAttackFactor != 0);
}

void HorseRiding::GetAttackAnim(float attackSpeed) {
    ShowRush(rushFx, false);
    PlayOnce(*skeleton, isSpecialChoice_1 ? "attack2" : "attack1", attackSpeed);
}

}  // namespace bf
