/*
 * Moves a unit that blocks instead of striking, and runs its one fast advance. Learn switches that
 * advance on through SetFirstMove, which keeps flag, trigger and effect in step, and SetState ends
 * it when he stops moving. Meanwhile the hit box on the child node stuns the opponents that it
 * touches.
 */
#include "battle/units/classes/GuardianKnight.h"

#include "engine/physics/Collider.h"

namespace bf {

void GuardianKnight::BuildParts() {
    // As far as he advances before he takes his stand.
    constexpr float kRamRadius = 0.55f;
    Node& node = GetNode().AddChild("Ram");
    node.SetActive(false);
    ram = node.Add<Collider>(Shape::Circle(kRamRadius), kBodyOffset);
    ram->isTrigger = true;
    node.Add<GuardianKnightHitBox>();
    rushFx = AddRushFx(1.4f);
}

void GuardianKnight::Forget() {
    stunTime = firstMoveSpeed = 0;
    // The mask depends on his side, so it is set here, before Learn can switch the ram on.
    ram->triggerLayers = field::OpponentMask(IsEnemy);
    SetFirstMove(false);
}

void GuardianKnight::Learn(const SpecialChoice& choice) {
    if (choice.number != 1) return;
    firstMoveSpeed = choice.factor_1;
    stunTime = choice.factor_2;
    if (!choice.isFresh) SetFirstMove(true);
}

void GuardianKnight::GetTargetPos() {
    if (!IsDead()) ChooseTarget();
}

void GuardianKnight::SetState(State next) {
    if (IsDead()) return;
    // Only leaving Move ends the advance; a change of state before he has set off does not use it
    // up.
    if (isFirstMove && CurrentState == State::Move && next != State::Move) SetFirstMove(false);
    // He strikes nobody: no clip, no blow, and his weight stays his own.
    if (next == State::Attack) {
        CurrentState = next;
    } else {
        SpecialUnit::SetState(next);
    }
}

void GuardianKnight::SetFirstMove(bool isOn) {
    isFirstMove = isOn;
    ram->SetActive(isOn);
    ShowRush(rushFx, isOn);
}

void GuardianKnightHitBox::OnCreate() {
    knight = GetNode().GetInParents<GuardianKnight>();
    GetNode().Get<Collider>()->OnTriggerEnter.Add(this, &GuardianKnightHitBox::OnTouch);
}

void GuardianKnightHitBox::OnTouch(Collider& other) {
    const auto unit = BaseUnit::Of(other);
    // A unit may be touched through other colliders too, and only its own hit box counts.
    if (!knight->isFirstMove || !unit || unit->IsEnemy == knight->IsEnemy || unit->hitBox != &other) return;
    if (!unit->IsBurrowed() && !unit->IsChampion) unit->SetStun(knight->stunTime);
}

}  // namespace bf
