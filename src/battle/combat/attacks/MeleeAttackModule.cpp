/*
 * A single close blow is carried out here, from its sound to its side effects. It falls on one
 * thing, a fortress before a chosen building and a building before the nearest unit, and the
 * extras of kind and special choice follow only when a unit was hit. Both area attacks end in one
 * shared splash, which takes its share from the current `Damage`, so a bonus applied earlier in
 * the strike also enlarges the splash.
 */
#include "battle/combat/attacks/MeleeAttackModule.h"

#include "battle/combat/attacks/AttackSounds.h"
#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/units/classes/Giant.h"
#include "battle/units/classes/HorseRiding.h"

namespace bf {

using Enums::UnitType;

void MeleeAttackModule::Initialized(Ref<BaseUnit> unit) {
    AttackModule::Initialized(unit);
    tween::Kill(GetNode());
}

uint32_t MeleeAttackModule::GetLayerMask() const { return strike::TargetMask(myUnit->IsEnemy); }

void MeleeAttackModule::Attack(Action onAttackEnd) {
    BeginStrike();
    PlayAttackSound(*myUnit, Enums::AttackType::Melee);
    SpendFirstAttackBonus(0);
    if (const auto target = StrikeNearest(RolledRate())) {
        ApplyKindExtras(*target);
        ApplyChoiceExtras(*target);
    }
    EndStrike(onAttackEnd);
}

physics::Colliders MeleeAttackModule::InReach() const {
    return physics::OverlapCircle(myUnit->CenterAnchor(), myUnit->stat->AttackDistance, GetLayerMask());
}

// The bonus scales `Damage` in place, so it has to come before the hit that reads it. With 100
// damage and a factor of 1.5, base 0 gives 150 and base 1 gives 250. A factor of zero or less
// counts as no charge and leaves `Damage` alone.
void MeleeAttackModule::SpendFirstAttackBonus(float base) {
    auto* rider = strike::WithChoice<HorseRiding>(myUnit.Get(), 3);
    if (!rider || rider->firstAttackFactor <= 0) return;
    Damage *= base + rider->firstAttackFactor;
    rider->ResetFirstAttackFactor();
}

// An empty result means that a structure took the blow or nothing was there, and callers then skip
// the extras meant for units.
Ref<BaseUnit> MeleeAttackModule::StrikeNearest(float criticalRate) {
    const auto reach = strike::Scan(InReach(), *myUnit, strike::Fields::Own);
    if (reach.fortress) {
        reach.fortress->SetDamage(Damage);
        return {};
    }
    // This building is found by the owner's aim point, not among the colliders, so it comes before
    // a unit that stands nearer.
    if (strike::HitChosenBuilding(*myUnit, Damage)) return {};
    if (reach.unit) reach.unit->SetDamage(myUnit, Damage, criticalRate);
    return reach.unit;
}

void MeleeAttackModule::ApplyKindExtras(BaseUnit& target) {
    const UnitType kind = myUnit->UnitType;
    const bool cleaves =
        kind == UnitType::Hobbit_Warrior || kind == UnitType::Knight || kind == UnitType::Dwarf_HorseRiding;
    if (cleaves && myUnit->UnitId > BaseUnit::kLastTroopId) SplashAround(target);

    if (kind == UnitType::Samurai && IsCriticalAttack) {
        const Vec2 ahead{myUnit->IsFacingLeft() ? -0.5f : 0.5f, 0};
        FxManager::Instance()->PlaySamuraiFx(myUnit->IsEnemy, myUnit->RealCenter() + ahead);
    }
}

void MeleeAttackModule::ApplyChoiceExtras(BaseUnit& target) {
    if (const auto* rider = strike::WithChoice<HorseRiding>(myUnit.Get(), 1)) {
        AreaAttack(rider->areaRangeFactor, rider->areaAttackFactor, target.RealCenter(), {}, target);
    }
    // This needs the hit to have landed already, since it reads the target's remaining health.
    strike::ApplyLancerKill(*myUnit, target);
    strike::ApplyShielderDebuff(*myUnit, target);
}

void MeleeAttackModule::SplashAround(BaseUnit& target) {
    AreaAttack(myUnit->Row().factor_1, myUnit->Row().factor_2, target.RealCenter(), {}, target);
}

void MeleeAttackModule::AreaAttack(float radius, float damage_percent, Vec2 pos, Ref<Fortress> targetFortress,
                                   Ref<BaseUnit> targetUnit, Ref<BaseNeutral>) {
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(myUnit->IsEnemy, pos, radius);
    Splash(physics::OverlapCircle(pos, radius, GetLayerMask()), damage_percent, targetFortress, targetUnit);
}

void MeleeAttackModule::AreaAttack(Vec2 boxSize, float damage_percent, Vec2 pos, Ref<Fortress> targetFortress,
                                   Ref<BaseUnit> targetUnit, Ref<BaseNeutral>) {
    Splash(physics::OverlapBox(pos, boxSize, 0, GetLayerMask()), damage_percent, targetFortress, targetUnit);
}

void MeleeAttackModule::Splash(const physics::Colliders& area, float share, Ref<Fortress> sparedFortress,
                               Ref<BaseUnit> sparedUnit) {
    // With 100 damage and a share of 0.3, each victim is dealt 30.
    const double damage = strike::Share(Damage, share);
    const auto* stunner = strike::WithChoice<Giant>(myUnit.Get(), 1);
    const auto hitFortress = [&](Fortress& fortress) {
        if (sparedFortress != &fortress) fortress.SetDamage(damage);
    };
    strike::ForEachVictim(area, myUnit->IsFacingLeft(), hitFortress, [&](BaseUnit& unit) {
        // The spared unit has already taken the direct blow. The field test keeps a ground
        // fighter's splash off flyers, and a flyer's off the ground.
        if (sparedUnit == &unit || unit.FieldType != myUnit->FieldType) return;
        unit.SetDamage(myUnit, damage, RolledRate());
        // Champions take the damage but are never stunned by it.
        if (stunner && !unit.IsChampion) unit.SetStun(stunner->StunTime);
        strike::ApplyShielderDebuff(*myUnit, unit);
    });
}

}  // namespace bf
