/*
 * Alternates between single shots and bursts, and can interrupt both with a leap away from an
 * enemy. The shot state picks the clip and how an attack ends: a normal shot ends by timer, a
 * burst through MultiShotAttack, which must be called after each of its shots. While backstepping
 * is set, Act does nothing and SetState lets only death through, until EndBackStep.
 */
#include "battle/units/classes/Freischutz.h"

#include "battle/combat/attacks/AttackModule.h"
#include "battle/units/roster/UnitManager.h"
#include "core/QuenUtility.h"
#include "core/sound/SfxController.h"

namespace bf {

namespace {

/// A burst's shots skip the raising of the rifle, which takes this much of their clip.
constexpr float kBurstClipStart = 0.7f;
constexpr float kBurstInterval = 0.15f;
constexpr float kBackStepClipSpeed = 1.5f;
/// In `backstepDistance`s per second.
constexpr float kBackStepSpeed = 4.2f;

}  // namespace

void Freischutz::Forget() {
    backstepCount = spearCount = 0;
    backstepping = false;
    spearDecreaseDamageFactor = 0;
    SetShotState(ShotState::NormalShot);
}

void Freischutz::Learn(const SpecialChoice& choice) {
    if (choice.number == 2) {
        // Granted once and only ever spent, so there is no second step until the choice is learned
        // anew.
        backstepCount = 1;
        backstepRange = choice.factor_1;
        backstepDistance = choice.factor_2;
    } else if (choice.number == 3) {
        spearCount = static_cast<int>(choice.factor_2);
        if (!choice.isFresh) AttackType = Enums::AttackType::Range;
        UseAttackModule(Enums::AttackType::Range);
        // A burst ends only through its shots, so one that is under way must still be heard.
        if (CurrentState == State::Attack) attackModule->AddAttackEvent();
    }
}

void Freischutz::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    SetAnimNames("attack_A");
}

// A slow runs out during a back step as at any other time.
void Freischutz::Act() {
    if (backstepping) return;
    if (backstepCount > 0) BackStep();
    SpecialUnit::Act();
}

void Freischutz::SetState(State next) {
    if (!backstepping || next == State::Death) SpecialUnit::SetState(next);
}

// Shots

void Freischutz::SetShotState(ShotState state) {
    shotState = state;
    multiShotRemainingCount = state == ShotState::MultiShot ? QuenUtility::RoundToInt(Row().factor_2) : 0;
}

void Freischutz::Attack(float) {
    const bool isBurst = shotState == ShotState::MultiShot;
    const std::string clip = isBurst ? multiShotAtkAnimName : atkAnimName;
    // AtkSpd acts as the seconds an attack may take: a 1.2 second clip with 0.8 plays at 1.5 times
    // speed. With 2 it would be 0.6, but a clip is never slowed below 1.
    const float speed = std::max(skeleton->Duration(clip) / stat->AtkSpd, 1.f);
    SpendAttack();
    PlayOnce(*skeleton, clip, speed);
    if (isBurst) {
        // No timer may end the attack during a burst; the last shot sets one.
        attackEnd.Kill();
        skeleton->SetTrackTime(kBurstClipStart);
    } else {
        EndAttackAfter(atkAnimLength / speed);
    }
}

void Freischutz::MultiShotAttack() {
    // Counts the shot just fired: from 3, the first two calls each schedule another shot and the
    // third ends the burst.
    if (--multiShotRemainingCount > 0) {
        After(kBurstInterval, [this] {
            isAttackable = true;
            SetState(State::Attack);
        });
    } else {
        SetShotState(ShotState::NormalShot);
        // Waits only for what is left of the clip after the last shot.
        EndAttackAfter(skeleton->Duration(multiShotAtkAnimName) - skeleton->ClipTime());
    }
}

// The back step

void Freischutz::BackStep() {
    // Without an enemy in range the step is kept for later.
    if (!UnitManager::Instance()->GetNearestEnemyUnit(*this, 0, backstepRange)) return;
    // Has to precede the flag below, which would make SetState ignore it.
    SetState(State::Idle);
    backstepping = true;
    --backstepCount;

    const float leapSeconds = skeleton->Duration("skill_FX1") / kBackStepClipSpeed - 0.1f;
    const float landingSeconds = skeleton->Duration("skill_FX2") / kBackStepClipSpeed - 0.15f;
    // Moves against the way he faces. With a 1 second clip the leap lasts 1 / 1.5 - 0.1 = 0.57
    // seconds and covers about 2.4 times backstepDistance.
    const float shift = (IsFacingLeft() ? 1 : -1) * backstepDistance * kBackStepSpeed * leapSeconds;
    PlayOnce(*skeleton, "skill_FX1", kBackStepClipSpeed);
    tween::MoveX(GetNode(), Position().x + shift, leapSeconds).SetEase(Ease::Linear).OnComplete([this, landingSeconds] {
        PlayOnce(*skeleton, "skill_FX2", kBackStepClipSpeed);
        PlaySfx(&SfxController::Sfx_Unit30_Skill_1);
        After(landingSeconds, [this] { EndBackStep(); });
    });
}

void Freischutz::EndBackStep() {
    stat->CurrentAtkSpd = stat->AtkSpd;
    // Cleared first, or the change to Idle would be dropped.
    backstepping = false;
    SetState(State::Idle);
}

}  // namespace bf
