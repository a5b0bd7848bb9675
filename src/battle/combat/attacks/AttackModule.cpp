/*
 * Waits for the attack event of the skeleton's clip and turns it into a strike. AddAttackEvent
 * starts the wait, HandleEvent calls the virtual Attack, and a derived strike wraps its work in
 * BeginStrike and EndStrike. Initialized must have set the owner first, since the strike reads its
 * stats.
 */
#include "battle/combat/attacks/AttackModule.h"

#include "battle/units/unit/BaseUnit.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr float kDoubleShotDelay = 0.1f;  // real seconds

}  // namespace

void AttackModule::Initialized(Ref<BaseUnit> unit) { myUnit = unit; }

void AttackModule::AddAttackEvent() { skeleton->OnEvent.AddOnce(this, &AttackModule::HandleEvent); }

void AttackModule::RemoveAttackEvent() { skeleton->OnEvent.Remove(this, &AttackModule::HandleEvent); }

void AttackModule::Attack(Action) { RemoveAttackEvent(); }

bool AttackModule::IsCritical() const { return myUnit && Random::Value() <= myUnit->stat->CriticalRate; }

void AttackModule::HandleEvent(const std::string& name) {
    if (name != AttackEventName) return;
    Attack();
    // Owned by the component, not its node, so that the owner's death does not cancel it.
    if (myUnit->stat->DoubleShotPer > Random::Value()) {
        // Calls Attack directly rather than HandleEvent, so the extra shot needs no clip event and
        // cannot roll for a third.
        tween::Delay(this, kDoubleShotDelay, [this] { Attack(); }).RealTime();
    }
}

void AttackModule::BeginStrike() {
    IsCriticalAttack = IsCritical();
    Damage = myUnit->stat->AttackPower;
}

// The callback runs while the module is still listening, so an AddAttackEvent made inside it is
// undone by the removal that follows.
void AttackModule::EndStrike(const Action& onAttackEnd) {
    if (onAttackEnd) onAttackEnd();
    RemoveAttackEvent();
}

}  // namespace bf
