/*
 * Keeps the state of a unit that blows up on dying and hurts the opponents around the blast. Learn
 * stores the factors of the chosen specials, StepSpeed and SetState turn the second into a rush
 * with its effect, and Death spends the others on the blast and a burning field. Forget sets them
 * back to zero, which leaves a plain blast.
 */
#include "battle/units/classes/GoblinSapper.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/DOTField.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "core/sound/SfxController.h"

namespace bf {
namespace {

constexpr float kFlameFieldRadius = 0.5f;

}  // namespace

void GoblinSapper::BuildParts() { rushFx = AddRushFx(0.8f); }

void GoblinSapper::Forget() {
    explosionDamagePer = explosionRadiusPer = rushRange = rushSpeed = 0;
    flameFieldDamageFactor = flameFieldDuration = flameFieldTickInterval = 0;
    isRush = false;
    ShowRush(rushFx, false);
}

void GoblinSapper::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        explosionDamagePer = choice.factor_1;
        explosionRadiusPer = choice.factor_2;
    } else if (choice.number == 2) {
        rushRange = choice.factor_1;
        rushSpeed = choice.factor_2;
    } else {
        flameFieldDamageFactor = choice.factor_1;
        flameFieldDuration = choice.factor_2;
        flameFieldTickInterval = choice.factor_3;
    }
}

// The rush is judged anew at each call, so he drops back to his normal speed once IsClosingOnUnit
// no longer holds.
float GoblinSapper::StepSpeed() {
    isRush = isSpecialChoice_2 && IsClosingOnUnit(rushRange);
    return isRush ? rushSpeed : GetFinalMoveSpeed();
}

// The base goes first, because the effect depends on the state that he is really in afterwards,
// not on the one asked for.
void GoblinSapper::SetState(State next) {
    SpecialUnit::SetState(next);
    ShowRush(rushFx, isRush && CurrentState == State::Move);
}

// The qualified call passes over his own Death, and with it the blast and the flames.
void GoblinSapper::ExecutedByGrimReaper() {
    if (!IsDead()) BaseUnit::Death();
}

void GoblinSapper::Death() {
    // The blast lies to his right, whichever way he faces.
    const float radius = Row().factor_1;
    // The centre is taken before the base handles the death. It is offset by the plain radius,
    // without the bonus: with radius 1 and explosionRadiusPer 0.5, the circle lies 1 to the right
    // and reaches 1.5 around that point.
    const Vec2 center = Position() + Vec2{radius, 0};
    SpecialUnit::Death();
    ExplosionAttack(radius, stat->AttackPower * Row().factor_2, center);
    PlaySfx(&SfxController::Sfx_Unit14_Attack_2);
    FxManager::Instance()->GoblinExplosionFx(center);
    if (!isSpecialChoice_3) return;
    FxManager::Instance()->GetGoblinSapperFlameField(center)->PlayDOTField(
        IsEnemy, flameFieldDuration, flameFieldTickInterval, flameFieldDamageFactor * stat->AttackPower,
        kFlameFieldRadius);
}

void GoblinSapper::ExplosionAttack(float radius, double damage, Vec2 center) {
    radius *= 1 + explosionRadiusPer;
    const double value = strike::Share(damage, 1 + explosionDamagePer);
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(IsEnemy, center, radius);
    strike::ForEachVictim(
        physics::OverlapCircle(center, radius, field::OpponentMask(IsEnemy)), IsFacingLeft(),
        [&](Fortress& fortress) { fortress.SetDamage(value); },
        [&](BaseUnit& unit) {
            // Units on another field type are spared, while fortresses are hit without this test.
            if (unit.FieldType == FieldType) unit.SetDamage(this, value, stat->CriticalRate);
        });
}

}  // namespace bf
