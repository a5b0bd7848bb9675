/*
 * Reduces hits that are not melee and, with the third choice, throws hammers at fliers from a
 * separate scan area. The area is built inactive with the unit, switched off again by Forget, and
 * given its range and owner by Learn. A scan that finds a flier raises a hammer, which looks for a
 * target of its own when it is launched.
 */
#include "battle/units/classes/Shielder.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/sound/SfxController.h"
#include "engine/physics/Collider.h"

namespace bf {

namespace {

// Seconds
constexpr float kShieldFxSeconds = 0.9f;
constexpr float kRescanDelay = 0.1f;
constexpr float kRiseSeconds = 1;
constexpr float kHoverSeconds = 0.3f;

/// For a target on the left; the hammer rises away from it.
constexpr Vec2 kRise{0.4f, 0.75f};
constexpr float kHammerRange = 10;

Ref<BaseUnit> NearestFlier(bool isEnemy, Vec2 point, float range) {
    return UnitManager::Instance()->GetNearestEnemyUnit(isEnemy, Enums::FieldType::Sky, point, 0, range);
}

void LaunchHammer(Missile& hammer, bool isEnemy) {
    const Vec2 position = hammer.GetNode().Position();
    hammer.collider->SetEnabled(true);
    // The flier that set off the throw may be gone or further away by now, so the search is made
    // afresh from the hammer. With none within range the hammer bursts where it hangs.
    if (const auto flier = NearestFlier(isEnemy, position, kHammerRange)) {
        hammer.Fire(Enums::UnitType::Shielder, isEnemy, position, flier->RealCenter());
    } else {
        FxManager::Instance()->PlayShielderHammerExplosionFx(position);
        hammer.RemoveMissile(false);
    }
}

}  // namespace

void Shielder::BuildParts() {
    shieldFx = AddFx(*unitObj, "fx_unit_guard");
    Node& area = GetNode().AddChild("ScanArea");
    area.SetActive(false);
    shielderScanArea = area.Add<ShielderScanArea>();
}

void Shielder::Forget() {
    shieldFx->SetActive(false);
    shielderScanArea->SetActive(false);
    // The blocked share comes from the unit's own row, so it is there without any choice.
    decreaseRangeDamageFactor = Row().factor_2;
    debuffAtkSpd = debuffAtkSpdSec = 0;
}

void Shielder::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        debuffAtkSpd = choice.factor_1;
        debuffAtkSpdSec = choice.factor_2;
    } else if (choice.number == 3) {
        rangeAttackDamageFactor = choice.factor_1;
        // The area is placed around the unit's centre, so this has to run after the spawn has
        // positioned him.
        shielderScanArea->SetScanArea(choice.factor_2, choice.factor_3, RealCenter());
        shielderScanArea->SetShielder();
    }
}

void Shielder::SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) {
    // Without an attacker the type of the hit is unknown, and the damage passes in full.
    SpecialUnit::SetDamage(attacker, attacker ? Block(attacker->AttackType, damage) : damage, criticalRate);
}

void Shielder::SetDamage(Enums::AttackType attackType, double damage) {
    SpecialUnit::SetDamage(attackType, Block(attackType, damage));
}

double Shielder::Block(Enums::AttackType attackType, double damage) {
    if (attackType == Enums::AttackType::Melee) return damage;
    GetShield();
    // With a factor of 0.3, a hit of 100 is passed on as 70.
    return damage * (1 - decreaseRangeDamageFactor);
}

void Shielder::GetShield() {
    if (shieldFx->IsActiveSelf()) return;
    ShowFx(shieldFx, "shield");
    HideFxAfter(shieldFx, kShieldFxSeconds);
}

void ShielderScanArea::ProcessUnitInArea() {
    const auto flier = NearestFlier(shielder->IsEnemy, GetNode().Position(), range);
    // A throw starts the wait from zero. An empty scan leaves the timer just short of the
    // interval, at 1.9 for an interval of 2, so the next look comes soon.
    tickTimer = flier ? 0 : tickInterval - kRescanDelay;
    if (flier) RaiseHammer(*flier);
}

void ShielderScanArea::RaiseHammer(const BaseUnit& target) {
    PlaySfx(&SfxController::Sfx_Unit13_Attack_1);
    const bool isEnemy = shielder->IsEnemy;
    const auto hammer = MissileManager::Instance()->GetUnitMissileNotFire(
        shielder->stat->AttackPower * shielder->rangeAttackDamageFactor, isEnemy, shielder,
        Enums::TargetingType::Only_SkyUnit);
    // The hammer must hit nothing while it rises and hovers; LaunchHammer turns the collider on
    // again.
    hammer->collider->SetEnabled(false);
    hammer->attacker->SetIsAreaAttack(false);

    const Vec2 hand = shielder->RealCenter();
    const Vec2 rise{target.Position().x < shielder->Position().x ? kRise.x : -kRise.x, kRise.y};
    hammer->GetNode().SetPosition(hand);
    // The callbacks hold the hammer and the side by value, so the launch does not read the
    // shielder again.
    tween::Move(hammer->GetNode(), hand + rise, kRiseSeconds).OnComplete([hammer, isEnemy] {
        tween::Delay(hammer->GetNode(), kHoverSeconds, [hammer, isEnemy] {
            LaunchHammer(*hammer, isEnemy);
        }).RealTime();
    });
}

}  // namespace bf
