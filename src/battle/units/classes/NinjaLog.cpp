/*
 * Sets up a pooled log, hands it over once its fall is done, and takes it back when it breaks or
 * the game ends. Both ways out meet in UnitRelease, which also drops the game-end subscription
 * made at the start.
 */
#include "battle/units/classes/NinjaLog.h"

#include "battle/combat/effects/UnitFxController.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"

namespace bf {

namespace {

/// Of its fall onto the field, and of its breaking.
constexpr float kClipSeconds = 1;

}  // namespace

void NinjaLog::GenerateNinjaLog(double hp, Vec2 startPosition, Action onGenerate) {
    ResetCondition();
    GameManager::Instance()->OnGameEnd.AddOnce(this, &NinjaLog::UnitRelease);
    Hp = hp;
    CurrentState = State::Idle;
    JoinSide();
    PlaceAt(startPosition);
    gaugeObject->SetActive(false);
    InitializedSkeleton("default");
    fxController->Initialized();
    FxObjectOff();
    skeleton->Play("skill_FX1");
    After(kClipSeconds, [this, onGenerate = std::move(onGenerate)] {
        // The log can be broken while it still falls; then the callback is never run.
        if (Hp <= 0) return;
        onGenerate();
        skeleton->Play("skill_FX2", true);
    });
}

void NinjaLog::SetDamage(double damage) {
    if (Hp <= 0) return;
    SpineRenderCont->PlayHitColorFx();
    Hp -= damage;
    if (Hp > 0) return;
    skeleton->Play("skill_FX3");
    // A broken log leaves the manager's list at once, but the unit itself goes back only after the
    // breaking clip.
    UnitManager::Instance()->RemoveNinjaLog(this);
    After(kClipSeconds, [this] { UnitRelease(); });
}

void NinjaLog::UnitRelease() {
    GameManager::Instance()->OnGameEnd.Remove(this, &NinjaLog::UnitRelease);
    UnitManager::Instance()->RemoveNinjaLog(this);
    UnitManager::Instance()->ReturnUnit(this);
}

}  // namespace bf
