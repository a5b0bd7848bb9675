/*
 * Drives a unit that rolls in fast, may burn its surroundings while it lives, and may split and
 * explode when it dies. Learn fills the fields that the later steps read, and starts the burning
 * routine for the third choice. The name of the roll clip is shared state: it decides both the
 * animation and the speed.
 */
#include "battle/units/classes/Golem.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/units/roster/UnitManager.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr float kRollSpeedFactor = 2;
constexpr float kSplitScatter = 0.3f;

/// The hit boxes of the opponents within a circle.
physics::Colliders OpponentsAround(const BaseUnit& golem, Vec2 center, float radius) {
    auto colliders = physics::OverlapCircle(center, radius, field::OpponentMask(golem.IsEnemy));
    std::erase_if(colliders, [](const auto& collider) { return !strike::TakesHits(*collider); });
    return colliders;
}

}  // namespace

void Golem::Forget() {
    isFirstRoll = false;
    deathSummonCount = 0;
    explosionDamagePer = explosionRadius = flameDamagePer = flameDamageSec = flameDamageDist = 0;
    rollAnimName = "roll";
}

void Golem::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        deathSummonCount = RoundHalfToEven(choice.factor_1);
    } else if (choice.number == 2) {
        explosionDamagePer = choice.factor_1;
        explosionRadius = choice.factor_2;
    } else {
        flameDamagePer = choice.factor_1;
        flameDamageSec = choice.factor_2;
        flameDamageDist = choice.factor_3;
        AnimationSettingForSpecialChoice();
        // The old routine is stopped first, so that learning again never leaves two of them
        // burning at once.
        flameRoutine.Stop();
        flameRoutine = StartRoutine(BurnSurroundings());
    }
}

// Rolling

void Golem::GetMoveAnim() {
    // The exchange hands back the old flag and sets it, so the roll is started once until Forget
    // clears the flag. Later calls let a roll that is still playing go on.
    if (!std::exchange(isFirstRoll, true)) {
        Loop(*skeleton, rollAnimName);
    } else if (!skeleton->IsPlaying(rollAnimName)) {
        GetIdleAnim();
    }
}

// Speed follows the clip, not the flag: it falls back to normal as soon as another clip replaces
// the roll.
float Golem::GetFinalMoveSpeed() const {
    return SpecialUnit::GetFinalMoveSpeed() * (skeleton->IsPlaying(rollAnimName) ? kRollSpeedFactor : 1);
}

// Flames

void Golem::AnimationSettingForSpecialChoice() {
    if (!isSpecialChoice_3) return;
    SetAnimNames("flame_attack", "flame_idle", "flame_walk");
    // Both names change together: a running "roll" goes on as "flame_roll" at the same point, and
    // GetFinalMoveSpeed still recognises it and keeps the speed doubled.
    rollAnimName = "flame_roll";
    const float time = skeleton->ClipTime();
    if (skeleton->Play("flame_" + skeleton->CurrentClip(), skeleton->IsLooping())) skeleton->SetTrackTime(time);
}

// The wait comes first, so the first burn lands one interval after the start. Opponents are looked
// up afresh each time. Only units burn, never critically, and their field type is not asked.
Routine Golem::BurnSurroundings() {
    while (true) {
        co_await WaitSeconds(flameDamageSec);
        for (const auto& collider : OpponentsAround(*this, Position(), flameDamageDist)) {
            if (const auto unit = strike::ExposedUnit(*collider))
                unit->SetDamage(this, strike::Share(stat->AttackPower, flameDamagePer), 0);
        }
    }
}

// Death

void Golem::ExecutedByGrimReaper() {
    if (!IsDead()) BaseUnit::Death();
}

void Golem::Death() {
    // Taken before the base handles the death, so that the mini golems and the explosion share the
    // spot where it fell.
    const Vec2 position = Position();
    SpecialUnit::Death();
    Split(position);
    if (!isSpecialChoice_2) return;
    ExplosionAttack(explosionRadius, stat->AttackPower * (1 + explosionDamagePer), position);
    FxManager::Instance()->PlayGolemExplosionFx(position);
}

void Golem::Split(Vec2 position) {
    // Without the first choice the count is 0 and nothing appears. The scatter, up to 0.3 on each
    // axis, keeps the small ones from standing on one point.
    for (int i = 0; i < deathSummonCount; ++i) {
        const Vec2 scatter{Random::Range(-kSplitScatter, kSplitScatter), Random::Range(-kSplitScatter, kSplitScatter)};
        UnitManager::Instance()->GetUnit(UnitConfig::GetUnitId(Enums::UnitType::Mini_Golem, IsEnemy),
                                         position + scatter);
    }
}

void Golem::ExplosionAttack(float radius, double damage, Vec2 center) {
    const double value = SnapToThousandth(static_cast<float>(damage));
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(IsEnemy, center, radius);
    for (const auto& collider : OpponentsAround(*this, center, radius)) {
        if (const auto fortress = collider->GetNode().Get<Fortress>()) fortress->SetDamage(value);
        const auto unit = strike::ExposedUnit(*collider);
        if (unit && unit->FieldType == FieldType) unit->SetDamage(this, value, 0);
    }
}

}  // namespace bf
