/*
 * Runs a patch of flame from its start to its release. Playing it starts the clips and a routine
 * that counts game time, strikes the opponents in range at each interval and, once the duration is
 * over, plays the closing clip and calls the release action. Subclasses vary the clips, the
 * height, the reach to fliers and the shelter rule.
 */
#include "battle/combat/effects/DOTField.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/units/unit/BaseUnit.h"
#include "battle/units/unit/UnitHitBox.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace bf {

void DOTField::PlayDOTField(bool enemySide, float seconds, float interval, double tickDamage, float radius) {
    isEnemy = enemySide;
    duration = seconds;
    tickInterval = interval;
    damage = tickDamage;
    range = radius;
    PlayAnimation();
}

void DOTField::PlayAnimation() {
    if (flame.clipStem.empty()) {
        skeleton->Play(skeleton->startingClip, true);
    } else {
        skeleton->Play(flame.clipStem + "1");
        skeleton->Queue(flame.clipStem + "2", true);
    }
    StartRoutine(DOTFieldCoroutine());
}

Routine DOTField::DOTFieldCoroutine() {
    for (float elapsed = 0, sinceTick = 0; elapsed < duration;) {
        elapsed += Time::Delta();
        sinceTick += Time::Delta();
        if (sinceTick >= tickInterval) {
            // Counting restarts from zero, so with an interval of 0.5 and frames of 0.2 the ticks
            // come at 0.6 and 1.2.
            sinceTick = 0;
            ApplyDOTEffect();
        }
        co_await WaitFrame();
    }
    const std::string endClip = flame.clipStem + "3";
    // Waits only if the closing clip starts; otherwise the flame is released at once.
    if (skeleton->Play(endClip)) co_await WaitSeconds(skeleton->Duration(endClip));
    if (OnRelease) OnRelease();
}

void DOTField::ApplyDOTEffect() {
    const Vec2 center = GetNode().Position() + Vec2{0, flame.centerHeight};
    const auto colliders = physics::OverlapCircle(center, range, field::OpponentMask(isEnemy));
    const auto shelter = strike::ShelteringFront(colliders);
    for (const auto& collider : colliders) {
        if (!strike::TakesHits(*collider)) continue;
        const auto unit = BaseUnit::Of(*collider);
        if (!unit || !CanBurn(*unit)) continue;
        if (shelter && IsSheltered(*unit->hitBoxCont, *shelter)) continue;
        unit->SetDamage(Enums::AttackType::Range, damage);
    }
}

bool DOTField::CanBurn(const BaseUnit& unit) const {
    return !unit.IsBurrowed() && (flame.burnsFliers || unit.FieldType != Enums::FieldType::Sky);
}

// The fortress must reach past the unit on both sides: one from 0 to 10 covers a unit from 4 to 6,
// but not one from 8 to 12.
bool DOTField::IsSheltered(const UnitHitBox& unit, const UnitHitBox& fortress) const {
    return fortress.Right().x > unit.Right().x && fortress.Left().x < unit.Left().x;
}

// One side is enough here, so the same fortress does cover the unit from 8 to 12, as 0 is less
// than 8.
bool FlameField::IsSheltered(const UnitHitBox& unit, const UnitHitBox& fortress) const {
    return fortress.Right().x > unit.Right().x || fortress.Left().x < unit.Left().x;
}

}  // namespace bf
