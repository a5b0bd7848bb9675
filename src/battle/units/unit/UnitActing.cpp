// What a unit does of its own accord: it picks a target, walks and attacks.
#include "battle/combat/attacks/AttackModule.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

/// The point at which a unit would attack the nearest building that its side does not hold.
std::optional<Vec2> NearestBuildingPoint(const BaseUnit& unit, Vec2 origin) {
    const auto building = GimmickManager::Instance()->GetNearestNeutral(unit);
    if (!building) return std::nullopt;
    return GimmickManager::GetNearestAnchor(origin, *building);
}

}  // namespace

// The slow runs down before the crowd control check, so a frozen or stunned unit still uses up its
// slow. Targeting and the attack timer stand still until the control ends.
void BaseUnit::OnFrame() {
    if (!IsFighting()) return;
    CountDownSlow();
    if (IsCC()) return;
    Act();
}

// The timer moves on after targeting, so an attack that becomes ready in this frame can be used in
// the next one at the earliest.
void BaseUnit::Act() {
    GetTargetPos();
    AdvanceAttackTimer();
}

// ChooseTarget and HeadForPatient use targetFortress without a check of their own; for calls that
// come through OnFrame, the test here covers them.
bool BaseUnit::IsFighting() const { return GameManager::IsPlaying() && targetFortress && !targetFortress->isRuined; }

// Web and freeze share this one countdown. When it runs out the web is taken off here, while the
// freeze slow simply stops counting in GetFinalMoveSpeed.
void BaseUnit::CountDownSlow() {
    if (moveSpdDownCoolTime <= 0) return;
    moveSpdDownCoolTime -= Time::Delta();
    if (moveSpdDownCoolTime <= 0) StopSpiderWeb();
}

// The timer stops once the attack is ready, so waiting saves nothing up for a second attack. With
// AtkSpd 1.5 and frames of 0.5 s, the third frame makes it ready.
void BaseUnit::AdvanceAttackTimer() {
    if (isAttackable) return;
    stat->CurrentAtkSpd += Time::Delta();
    isAttackable = stat->CurrentAtkSpd >= stat->AtkSpd;
}

// Targeting

void BaseUnit::GetTargetPos() {
    // A unit in the middle of an attack keeps its target; the choice opens again when
    // EndAttackAfter puts it back to Idle.
    if (CurrentState != State::Attack && !IsDead()) ChooseTarget();
}

// The order is a ranking: a barricade in reach beats everything, then comes the nearer of opponent
// and building, and marching on the fortress is what remains.
void BaseUnit::ChooseTarget() {
    const Vec2 origin = ReachOrigin();
    const Vec2 barricade = targetFortress->GetBarricadePoint();
    const float reach = Reach();
    if (IsBarricadeInReach(origin, barricade, reach)) {
        AimAt(CurrentTargetType::Fortress, barricade, barricade);
        return Engage(true);
    }

    const auto building = NearestBuildingPoint(*this, origin);
    const auto opponent = UnitManager::Instance()->GetTargetUnit(*this);
    const Vec2 opponentCenter = opponent ? opponent->CenterAnchor() : Vec2{};
    if (opponent &&
        (!building || field::SqrDepthDistance(origin, opponentCenter) <= field::SqrDepthDistance(origin, *building))) {
        // On equal distance the opponent wins over the building. Walking aims at its centre
        // anchor, while the attack aims at RealCenter.
        AimAt(CurrentTargetType::Unit, opponentCenter, opponent->RealCenter());
        Engage(IsTargetInReach(origin, opponentCenter, reach));
    } else if (building) {
        AimAt(CurrentTargetType::Neutral, *building, *building);
        Engage(IsTargetInReach(origin, *building, reach));
    } else if (!IsEnemy && GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::BossMode) {
        // The boss's lair has no fortress to march on.
        TargetPos = RealTargetPos = {};
        SetState(State::Idle);
    } else {
        // The barricade was found out of reach at the top, so the unit can move without another
        // test.
        AimAt(CurrentTargetType::Fortress, barricade, barricade);
        SetState(State::Move);
    }
}

// The counterpart of ChooseTarget for a unit that follows a given patient. Without one it goes to
// a building or the barricade, but never passes through Engage there, so it only waits on arrival.
void BaseUnit::HeadForPatient(Ref<BaseUnit> patient) {
    if (CurrentState == State::Attack || IsDead()) return;
    const Vec2 origin = CenterAnchor();
    if (patient) {
        AimAt(CurrentTargetType::Unit, patient->CenterAnchor(), patient->RealCenter());
        return Engage(Distance(origin, patient->CenterAnchor()) <= Reach());
    }
    const auto building = NearestBuildingPoint(*this, origin);
    const Vec2 stand = building ? *building : targetFortress->GetBarricadePoint();
    AimAt(building ? CurrentTargetType::Neutral : CurrentTargetType::Fortress, stand, stand);
    SetState(std::abs(stand.x - origin.x) <= Reach() ? State::Idle : State::Move);
}

// The factor from GimmickManager multiplies the distance: 5 with a factor of 0.8 gives 4. Melee
// units and those whose targeting does not ask for it keep the full distance.
float BaseUnit::Reach() const {
    const bool isShortened = targeting.fogShortensReach && AttackType != Enums::AttackType::Melee;
    return stat->AttackDistance * (isShortened ? GimmickManager::Instance()->decreaseAttackRange : 1);
}

// Only the distance along x counts, so a unit reaches the barricade from any height on the field.
bool BaseUnit::IsBarricadeInReach(Vec2 origin, Vec2 barricade, float reach) const {
    return std::abs(origin.x - barricade.x) <= reach;
}

bool BaseUnit::IsTargetInReach(Vec2 origin, Vec2 point, float reach) const { return Distance(origin, point) <= reach; }

// The attack point is kept as given, but the walk point may be swapped by WalkToward for the next
// step of a detour, so the two can differ even for one target.
void BaseUnit::AimAt(CurrentTargetType type, Vec2 walkPoint, Vec2 attackPoint) {
    currentTargetType = type;
    RealTargetPos = attackPoint;
    WalkToward(walkPoint);
}

// A unit in reach whose attack is not ready, or whose targeting does not attack, stands Idle
// instead of pressing closer.
void BaseUnit::Engage(bool inReach) {
    SetState(!inReach ? State::Move : isAttackable && targeting.attacks ? State::Attack : State::Idle);
}

void BaseUnit::WalkToward(Vec2 point) {
    using enum Targeting::Detour;
    if (targeting.detour == All || (targeting.detour == GroundUnits && FieldType == Enums::FieldType::Ground)) {
        point = PathFindingManager::Instance()->NextStep(CenterAnchor(), point);
    }
    // A point that has moved by no more than a rounding error is the same point.
    if ((point - TargetPos).SqrLength() < 1e-10f) return;
    // The limit before this is a squared length, so 1e-10 means a distance of 0.00001. Facing is
    // worked out again only when the target point really changes.
    TargetPos = point;
    SetDirection();
}

// A zero TargetPos stands for no target, as ChooseTarget sets it in boss mode, and leaves the
// facing alone.
void BaseUnit::SetDirection() {
    if (TargetPos == Vec2{}) return;
    // A point that it stands on has no side.
    const float ahead = (TargetPos - CenterAnchor()).Normalized().x;
    if (ahead != 0) Face(ahead > 0 ? UnitDirection::Right : UnitDirection::Left);
}

void BaseUnit::Face(UnitDirection direction) {
    unitDirection = direction;
    unitObj->SetScale({IsFacingLeft() ? -1.f : 1.f, 1});
}

// Movement

void BaseUnit::OnPhysicsStep() {
    // During a knockback the tween moves the unit along x, so walking has to pause or both would
    // write the position.
    if (CurrentState == State::Move && GameManager::IsPlaying() && !IsCC() && !IsKnockBack) {
        Walk(StepSpeed());
    } else {
        // The crowd moves those who stand, too.
        GetNode().depth = Position().y;
    }
}

// The direction is taken from the body, which lies kBodyOffset from the node, because targets are
// compared with the body. The step itself is added to the node: speed 2 over 0.02 s moves it 0.04.
void BaseUnit::Walk(float speed) {
    const Vec2 position = Position();
    PlaceAt(position + (TargetPos - (position + kBodyOffset)).Normalized() * (speed * Time::Delta()));
}

void BaseUnit::PlaceAt(Vec2 position) {
    GetNode().SetPosition(position);
    GetNode().depth = position.y;
}

// The stronger slow counts and they do not add up: a web of 0.3 and a freeze of 0.5 leave half the
// speed. Once the countdown is spent, both flags are ignored.
float BaseUnit::GetFinalMoveSpeed() const {
    if (moveSpdDownCoolTime <= 0) return stat->MoveSpeed;
    return stat->MoveSpeed * (1 - std::max({0.f, IsWeb ? webSlow : 0, IsFreezeSlow ? freezeSlow : 0}));
}

// States and attacks

void BaseUnit::SetState(State next) {
    // A dead unit takes no new state, so late timers, such as the end of an attack or a stun,
    // cannot bring it back to Idle or Move.
    if (IsDead() || (next == State::Attack && !isAttackable)) return;
    CurrentState = next;
    // Mass is set from originMass on every change, so the doubling lasts for the attack state
    // alone and never builds up.
    SetMass(next == State::Attack ? 2 * originMass : originMass);
    switch (next) {
        case State::Idle: GetIdleAnim(); break;
        case State::Move: GetMoveAnim(); break;
        case State::Attack:
            attackModule->AddAttackEvent();
            Attack(AttackSpeed());
            OnAttack();
            break;
        case State::Death: Death(); break;
    }
}

void BaseUnit::SetMass(float mass) { circleColl->mass = mass; }

// The clip is sped up to fit a short cooldown but never slowed down. A clip of 1 s with a cooldown
// of 0.5 s plays at 2; with a cooldown of 2 s it plays at 1.
float BaseUnit::AttackSpeed() const { return std::max(atkAnimLength / GetFinalAttackCoolTime(), 1.f); }

float BaseUnit::GetFinalAttackCoolTime() const {
    constexpr auto kSylph = Enums::HeroType::Hero_Archer;
    if (IsEnemy || !UnitManager::Instance()->IsHeroAlive(kSylph)) return stat->AtkSpd;
    // The bonus divides the time between attacks: 1.5 s with a bonus of 0.25 becomes 1.2 s.
    return stat->AtkSpd / (1 + HeroTraitConfig::GetAddAttackSpeed(kSylph));
}

void BaseUnit::Attack(float attackSpeed) {
    // This must come before the animation starts, since it clears the skeleton's state and would
    // wipe the new clip.
    SpendAttack();
    GetAttackAnim(attackSpeed);
    EndAttackAfter(atkAnimLength / attackSpeed);
}

void BaseUnit::SpendAttack() {
    skeleton->ClearState();
    stat->CurrentAtkSpd = 0;
    isAttackable = false;
}

void BaseUnit::EndAttackAfter(float seconds) {
    // An end still pending from an earlier attack would cut the new one short, so it is dropped
    // first.
    attackEnd.Kill();
    attackEnd = After(seconds, [this] { SetState(State::Idle); });
}

}  // namespace bf
