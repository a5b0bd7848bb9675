/*
 * Decides when a spearman may attack and how his choices change his stats. Without the third
 * choice he needs something to hit on a line straight ahead; with it, plain distance counts.
 * LancerStatus reads the lancer's fields live, so whoever changes them calls UpdateSpec afterwards
 * to bring the stats up to date.
 */
#include "battle/units/classes/Lancer.h"

#include "battle/combat/attacks/AttackModule.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "core/Constants.h"
#include "engine/physics/Physics.h"

namespace bf {

namespace {

/// He stops at this share of his reach, so that the thrust goes well into its target.
constexpr float kEngageShare = 0.75f;
/// No hit box reaches further from the point that it is targeted at.
constexpr float kWidestTarget = 1.5f;

}  // namespace

float LancerStatus::ChoiceBonus(Enums::StatType type) const {
    float bonus = Status::ChoiceBonus(type);
    if (lancer.isKill && type == Enums::StatType::Atk) bonus += lancer.killBonusAtk;
    if (lancer.isKill && type == Enums::StatType::AtkSpd) bonus += lancer.killBonusAtkSpd;
    return bonus;
}

float LancerStatus::GetFinalAttackRange() {
    if (!lancer.isSpecialChoice_3) return Status::GetFinalAttackRange();
    // The range learned with the third choice replaces the usual one, and the choice bonus to
    // range is then applied to it.
    float range = lancer.rangeAttackDistance;
    GetChoiceSpec(Enums::StatType::AtkRange, range);
    return range;
}

std::unique_ptr<Status> Lancer::CreateStatus(const SpawnStrength& strength) {
    // The stats read his choices, and must not find those of his last life.
    ForgetChoices();
    return std::make_unique<LancerStatus>(*this, strength);
}

void Lancer::Forget() {
    isKill = false;
    killBonusAtk = killBonusAtkSpd = killBonusTime = 0;
}

void Lancer::Learn(const SpecialChoice& choice) {
    if (choice.number == 2) {
        killBonusAtk = choice.factor_1;
        killBonusAtkSpd = choice.factor_2;
        killBonusTime = choice.factor_3;
    } else if (choice.number == 3) {
        AttackType = Enums::AttackType::Range;
        UseAttackModule(AttackType);
        rangeAttackDistance = choice.factor_2;
        // Has to follow the new distance, which GetFinalAttackRange reads.
        stat->UpdateSpec();
    }
}

void Lancer::SetKill() {
    if (!isSpecialChoice_2) return;
    isKill = true;
    stat->UpdateSpec();
    // Ends the earlier timer, which would otherwise cut the new bonus short. With a bonus time of
    // 5, kills at 0 and 3 seconds keep it up until 8.
    killBonusEnd.Kill();
    killBonusEnd = After(killBonusTime, [this] {
        isKill = false;
        stat->UpdateSpec();
    });
}

void Lancer::GetAttackAnim(float attackSpeed) {
    PlayOnce(*skeleton, isSpecialChoice_3 ? "attack_long" : "attack", attackSpeed);
}

Vec2 Lancer::ReachOrigin() const { return attackModule->GetNode().Position(); }

bool Lancer::IsBarricadeInReach(Vec2 origin, Vec2 barricade, float reach) const {
    // A thrust asks only for the horizontal gap, so a barricade counts even when he stands above
    // or below its point.
    return (isSpecialChoice_3 ? Distance(origin, barricade) : std::abs(origin.x - barricade.x)) <= reach * kEngageShare;
}

bool Lancer::IsTargetInReach(Vec2 origin, Vec2 point, float reach) const {
    if (isSpecialChoice_3) return Distance(origin, point) <= reach;
    const float length = reach * kEngageShare;
    // With a reach of 2 the thrust is 1.5 long, and targets more than 3 away are ruled out before
    // the line is cast.
    if (Distance(origin, point) > length + kWidestTarget) return false;
    const Vec2 tip = origin + Vec2{IsFacingLeft() ? -length : length, 0};
    // Anything on the line that can be thrust at will do, even if it is not the target itself.
    return std::ranges::any_of(physics::Linecast(origin, tip, field::OpponentMask(IsEnemy) | field::kNeutralMask),
                               [this](const physics::Hit& hit) { return CanThrustAt(*hit.collider); });
}

// Flying, burrowed and dead units do not count. What is no unit must be a neutral building that
// his side may target.
bool Lancer::CanThrustAt(const Collider& collider) const {
    if (collider.GetNode().tag != BFR::Constants::Tag_Unit) return false;
    if (const auto unit = Of(collider))
        return unit->FieldType != Enums::FieldType::Sky && !unit->IsBurrowed() && !unit->IsDead();
    const auto building = collider.GetNode().GetInParents<BaseNeutral>();
    return building && building->IsTargetFor(IsEnemy);
}

}  // namespace bf
