/*
 * Stretches a drain effect to the target for the length of the attack, then heals the bat and
 * returns it to idle. The timer that does this is kept in attackEnd, so a freeze, the end of
 * battle or a general switch-off of effects can cancel it together with the picture.
 */
#include "battle/units/classes/VampireBat.h"

#include "battle/combat/attacks/HitscanAttackModule.h"
#include "battle/combat/effects/UnitFxController.h"

namespace bf {

void VampireBat::BuildParts() { vampireBatAttackFx = AddFx(hitscanModule->GetNode(), "fx_unit_drain"); }

void VampireBat::FxObjectOff() {
    BaseUnit::FxObjectOff();
    BreakOffDrain();
}

void VampireBat::Attack(float attackSpeed) {
    SpendAttack();
    GetAttackAnim(attackSpeed);
    SetVampireBatAttackFx(atkAnimLength / attackSpeed, RealTargetPos);
}

void VampireBat::SetVampireBatAttackFx(float duration, Vec2 targetPosition) {
    ShowFx(vampireBatAttackFx, "attack_FX1");
    // Fits the clip to the attack: a clip of 1 second over 0.5 seconds plays at double speed.
    vampireBatAttackFx->SetClipSpeed(vampireBatAttackFx->Duration("attack_FX1") / duration);
    // The stream is drawn one unit long, and is turned and stretched to the prey.
    Node& mouth = hitscanModule->GetNode();
    // Both points are in the unit's local space. A prey 3 across and 4 up gives a length of 5,
    // which becomes the x scale.
    const Vec2 toPrey = unitObj->ToLocal(targetPosition) - mouth.LocalPosition();
    mouth.SetRotation(toPrey.Angle());
    vampireBatAttackFx->GetNode().SetScale({toPrey.Length(), 1});

    attackEnd = After(duration, [this] {
        vampireBatAttackFx->SetActive(false);
        GetHealed(stat->AttackPower * Row().factor_1);
        SetState(State::Idle);
    });
}

void VampireBat::BreakOffDrain() {
    vampireBatAttackFx->SetActive(false);
    // Killing the timer also drops the heal, so a drain that is cut short gives nothing back.
    attackEnd.Kill();
}

void VampireBat::SetFreeze(float seconds) {
    BreakOffDrain();
    BaseUnit::SetFreeze(seconds);
}

void VampireBat::OnBattleEnd() {
    BreakOffDrain();
    BaseUnit::OnBattleEnd();
}

void VampireBat::GetHealedNormalFx() { ShowHealFx(fxController->healFx, "attack_FX2"); }

}  // namespace bf
