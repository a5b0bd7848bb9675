/*
 * Keeps the count of the fight over a neutral building. ResetContest fills one half of the HP per
 * side, Contest drains a half with each hit and reports a win, and ShowContest draws both halves
 * on the gauge.
 */
#include "battle/combat/gimmicks/BaseNeutral.h"

#include "battle/units/field/PathFindingManager.h"
#include "core/gauges/BaseHpController.h"
#include "engine/physics/Collider.h"

namespace bf {

using Enums::OrganizationType;

bool BaseNeutral::IsTargetFor(bool isEnemy) const {
    return !isDestory && organizationType != (isEnemy ? OrganizationType::Enemy : OrganizationType::Human);
}

void BaseNeutral::SetCollision(const std::vector<int>& collision_size) {
    const Vec2 cells{static_cast<float>(collision_size.at(0)), static_cast<float>(collision_size.at(1))};
    collider->offset = cells * 0.1f;
    collider->shape = Shape::Capsule(cells * PathFindingManager::Node_Size + Vec2{0.01f, 0.01f});
}

void BaseNeutral::ResetContest(const std::vector<int>& collision_size, double fullHp) {
    SetCollision(collision_size);
    organizationType = OrganizationType::Neutral;
    isDestory = false;
    hp = fullHp;
    // With a fullHp of 1000, either side wins by dealing 500.
    halfHp = humanHp = enemyHp = fullHp / 2;
}

// An enemy's hit lowers humanHp, so humanHp at zero or below means that the enemy has won.
bool BaseNeutral::Contest(bool isEnemy, double damage) {
    (isEnemy ? humanHp : enemyHp) -= damage;
    return humanHp <= 0 || enemyHp <= 0;
}

void BaseNeutral::ShowContest(NeutralHpGaugeController& gauge) const {
    gauge.SetGauge(halfHp, enemyHp, halfHp, humanHp);
}

}  // namespace bf
