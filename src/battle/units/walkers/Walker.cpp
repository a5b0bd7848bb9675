/*
 * Drives a figure along evenly spaced waypoints, walking and resting by turns. SetOut resets the
 * unit, lays out the route and starts the first leg; from then on OnPhysicsStep calls Advance or
 * Rest by the current state. The waypoint queue records the progress, and the mode ends when it
 * runs empty.
 */
#include "battle/units/walkers/Walker.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/gauges/VitalGaugeController.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace bf {

void Walker::SetOut(Enums::UnitType type, bool isEnemy, double hp, const Journey& journey) {
    SetActive(true);
    UnitType = type;
    IsEnemy = isEnemy;
    ResetCondition();
    ClearEvents();
    stat = std::make_unique<Status>();
    stat->MaxHp = static_cast<float>(hp);
    stat->Hp.SetValue(hp);
    BindGauge(heroBossHpCont);
    JoinSide();
    // No crowd may hold it up or carry it along.
    circleColl->pushes = 0;

    const Vec2 leg = (journey.end - journey.start) / static_cast<float>(journey.legs);
    waypoints.clear();
    // From x 0 to 8 in 4 legs the waypoints are 2, 4, 6 and 8; the start itself is not among them.
    for (int i = 1; i <= journey.legs; ++i) waypoints.push_back(journey.start + leg * static_cast<float>(i));
    previousPosition = journey.spawnPos;
    timer_onePart = journey.seconds;
    standbyTimer = 0;
    // Speed comes from a leg between waypoints, so a spawn point behind the start makes the first
    // leg last longer.
    moveSpeed = leg.Length() / timer_onePart;
    PlaceAt(journey.spawnPos);
    Face(leg.x < 0 ? UnitDirection::Left : UnitDirection::Right);

    InitializedSkeleton("default");
    fxController->Initialized();
    FxObjectOff();
    GameManager::Instance()->OnGameEnd.AddOnce(this, &Walker::OnBattleEnd);
    CurrentState = State::Idle;
    SetState(State::Move);
}

void Walker::OnPhysicsStep() {
    if (!GameManager::IsPlaying() || IsDead() || waypoints.empty()) return;
    CurrentState == State::Move ? Advance() : Rest();
}

void Walker::Rest() {
    standbyTimer += Time::Delta();
    if (standbyTimer < timer_onePart) return;
    standbyTimer = 0;
    SetState(State::Move);
}

void Walker::Advance() {
    const Vec2 waypoint = waypoints.front();
    // The heading runs from the previous waypoint, not from the current position, so it stays the
    // same throughout a leg.
    if (!HasPassed(waypoint))
        return PlaceAt(Position() + (waypoint - previousPosition).Normalized() * (moveSpeed * Time::Delta()));

    previousPosition = waypoint;
    waypoints.pop_front();
    SetState(State::Idle);
    if (waypoints.empty()) GameModeManager::Instance()->CurrentModeController()->EndMode(!IsEnemy);
}

bool Walker::HasPassed(Vec2 waypoint) const {
    // The soldier walks left, so a smaller x means passed; other walkers go right.
    return UnitType == Enums::UnitType::InjuredSoldier ? Position().x < waypoint.x : Position().x > waypoint.x;
}

void Walker::Death() {
    KillTweens();
    SetActive(false);
    const auto roster = UnitManager::Instance();
    // The roster lets go before the death events are raised, so their listeners no longer find
    // this walker there.
    if (roster->injuredSoldier == this) roster->injuredSoldier = {};
    if (roster->thief == this) roster->thief = {};
    OnDeath(Position());
    OnDeathInherit();
    if (IsEnemy) RewardKill();
    FxManager::Instance()->PlayDeatFx(Position());
}

}  // namespace bf
