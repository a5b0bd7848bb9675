/*
 * The kinds that don't fight with the plain melee blow get their own here, and a factory picks the
 * module for each kind. Every override replaces the whole attack sequence, so each one arranges
 * its own damage, sound and end callback. Dragon fighters, flytraps and giants scan their reach
 * and offer the blow to a structure before a unit. The goblin knight reuses the base strike, while
 * the lancer hits everything suitable in a box.
 */
#include "battle/combat/attacks/MeleeVariants.h"

#include "battle/combat/attacks/AttackSounds.h"
#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/units/classes/DragonFighter.h"
#include "core/sound/SfxController.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

using Enums::AttackType;
using Enums::UnitType;

constexpr float kKnockBackSeconds = 0.5f;

/// Hits the fortress, or else a building that is nearer than any unit. False leaves the blow to the unit, if any.
bool HitStructure(const strike::Reach& reach, const BaseUnit& attacker, double damage) {
    if (reach.fortress) {
        reach.fortress->SetDamage(damage);
    } else if (reach.BuildingIsNearer()) {
        // A building at 1.2 beats a unit at 1.5, but at equal distances the unit takes the blow.
        // With no unit in reach, its distance stays at `kFar` and the building wins.
        reach.building->SetDamage(attacker.IsEnemy, damage);
    }
    return reach.fortress || reach.BuildingIsNearer();
}

/// Replaces the nearest unit by a flytrap's prey: on the ground, of the highest attack type, and of those the nearest.
void ChoosePrey(strike::Reach& reach, const physics::Colliders& colliders, Vec2 center) {
    // The distance is reset along with the unit, because the later comparison with a building uses
    // it. Prey at 3 therefore loses to a building at 2, even if another unit stood at 1.
    reach.unit = {};
    reach.unitDistance = strike::kFar;
    for (const auto& collider : colliders) {
        const auto unit = BaseUnit::Of(*collider);
        if (!unit || unit->FieldType == Enums::FieldType::Sky) continue;
        const float distance = Distance(center, unit->CenterAnchor());
        // Attack types are compared by their enum order, so reordering that enum would change the
        // prey. A higher type at distance 3 beats a lower one at 1, and distance decides only
        // between equal types.
        const bool isBetter = !reach.unit || unit->AttackType > reach.unit->AttackType ||
                              (unit->AttackType == reach.unit->AttackType && distance < reach.unitDistance);
        if (isBetter) reach.unit = unit, reach.unitDistance = distance;
    }
}

Sound ImpactSound(UnitType kind) {
    if (kind == UnitType::Giant) return &SfxController::Sfx_Unit06_Attack_2;
    return kind == UnitType::DiamondGolem ? nullptr : &SfxController::Sfx_Unit16_Attack_2;
}

}  // namespace

// Kinds without a case fight with the plain module. A kind's own module may rely on its owner's
// class, as the dragon fighter's does when it casts the owner.
MeleeAttackModule& MeleeAttackModule::AddFor(Node& node, UnitType unitType) {
    switch (unitType) {
        case UnitType::DragonFighter: return node.Add<DragonFighterAttackModule>();
        case UnitType::Flytrap: return node.Add<FlytrapAttackModule>();
        case UnitType::Giant:
        case UnitType::Golem:
        case UnitType::Mini_Golem:
        case UnitType::DiamondGolem: return node.Add<GiantAttackModule>();
        case UnitType::Knight_Goblin: return node.Add<KnightGoblinAttackModule>();
        case UnitType::Lancer: return node.Add<LancerAttackModule>();
        default: return node.Add<MeleeAttackModule>();
    }
}

void DragonFighterAttackModule::Attack(Action onAttackEnd) {
    PlayAttackSound(*myUnit, AttackType::Melee);
    BeginStrike();
    const auto colliders = InReach();
    if (colliders.empty()) return;

    const auto reach = strike::Scan(colliders, *myUnit, strike::Fields::Own);
    if (!HitStructure(reach, *myUnit, Damage) && reach.unit) StrikeUnit(*myUnit.As<DragonFighter>(), *reach.unit);
    if (onAttackEnd) onAttackEnd();
}

void DragonFighterAttackModule::StrikeUnit(DragonFighter& fighter, BaseUnit& target) {
    fighter.PlayAttackFx();
    if (target.IsChampion) {
        // Champions take the blow at once, with no knock-back, execution or explosion.
        target.SetDamage(myUnit, Damage, fighter.stat->CriticalRate);
    } else if (fighter.isSpecialChoice_3 && Random::Value() <= fighter.executionRate) {
        FxManager::Instance()->PlayDragonFighterExcusionFx(target.RealCenter());
        target.SetDamage(myUnit, fighter.executionDamage, 1);
    } else {
        target.SetKnockBack(fighter.Row().factor_1, kKnockBackSeconds);
        // The damage waits until the knock-back time has passed. The callback holds references to
        // the fighter and the target, so the delay is tied to the target's node and to this module
        // as well.
        tween::Delay(target.GetNode(), kKnockBackSeconds, [this, &fighter, &target] {
            LandBlow(fighter, target);
        }).AlsoOwnedBy(this);
    }
}

void DragonFighterAttackModule::LandBlow(DragonFighter& fighter, BaseUnit& target) {
    target.SetDamage(myUnit, Damage, fighter.stat->CriticalRate);
    // Health is read after the damage, so only a target with none left explodes. The blast then
    // spares that target and deals a share of `Damage` to those around it.
    if (!fighter.isSpecialChoice_2 || target.stat->Hp.Value() > 0) return;

    PlaySfx(&SfxController::Sfx_Unit32_Skill_1);
    FxManager::Instance()->PlayDragonFighterExplosionFx(target.CenterAnchor());
    AreaAttack(fighter.explosionRangeFactor, fighter.explosionDamageFactor, target.Position(), {}, target);
}

void FlytrapAttackModule::Attack(Action onAttackEnd) {
    Damage = myUnit->stat->AttackPower;
    PlayAttackSound(*myUnit, AttackType::Melee);
    const auto colliders = InReach();
    if (colliders.empty()) return;

    auto reach = strike::Scan(colliders, *myUnit, strike::Fields::Own);
    // The scan still supplies the fortress and the nearest building; only its choice of unit is
    // replaced.
    ChoosePrey(reach, colliders, myUnit->CenterAnchor());
    if (!HitStructure(reach, *myUnit, Damage) && reach.unit) {
        reach.unit->SetDamage(myUnit, Damage, myUnit->stat->CriticalRate);
    }
    if (onAttackEnd) onAttackEnd();
}

void GiantAttackModule::Attack(Action onAttackEnd) {
    BeginStrike();
    PlayAttackSound(*myUnit, AttackType::Melee);
    const auto colliders = InReach();
    if (colliders.empty()) return;

    const auto reach = strike::Scan(colliders, *myUnit, strike::Fields::Own);
    // The result is kept because it decides both whether the unit is hit and whether an impact is
    // heard. A blow on a structure makes no splash.
    const bool hitStructure = HitStructure(reach, *myUnit, Damage);
    if (!hitStructure && reach.unit) {
        reach.unit->SetDamage(myUnit, Damage, RolledRate());
        SplashAround(*reach.unit);
    }
    if (hitStructure || reach.unit) PlaySfx(ImpactSound(myUnit->UnitType));
    if (onAttackEnd) onAttackEnd();
}

void KnightGoblinAttackModule::Attack(Action onAttackEnd) {
    Damage = myUnit->stat->AttackPower;
    PlayAttackSound(*myUnit, AttackType::Melee);
    // Base 1 adds the charge on top of the normal blow, so a factor of 0.5 turns 100 into 150.
    // `Damage` is set afresh at the start of each attack, or the bonus would carry over into later
    // ones.
    SpendFirstAttackBonus(1);
    if (const auto target = StrikeNearest(myUnit->stat->CriticalRate)) ApplyChoiceExtras(*target);
    if (onAttackEnd) onAttackEnd();
}

void LancerAttackModule::Attack(Action onAttackEnd) {
    BeginStrike();
    PlayAttackSound(*myUnit, AttackType::Melee);

    const bool leftwards = myUnit->IsFacingLeft();
    const Vec2 size{myUnit->stat->AttackDistance, strike::LanceWidth()};
    // The box starts at the owner and reaches forward by the attack distance. At x = 2, facing
    // left with a distance of 3, its center is at 0.5 and it covers -1 to 2.
    const Vec2 center = GetNode().Position() + Vec2{(leftwards ? -size.x : size.x) / 2, 0};
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Square(myUnit->IsEnemy, center, 0, size);
    const auto colliders = physics::OverlapBox(center, size, 0, GetLayerMask());
    // The building must be tried first: with the operands swapped, it would be skipped whenever
    // the box holds a collider. The walk below visits no buildings, so the chosen one is hit once.
    if (!strike::HitChosenBuilding(*myUnit, Damage) && colliders.empty()) return;

    const auto hitFortress = [&](Fortress& fortress) { fortress.SetDamage(Damage); };
    strike::ForEachVictim(colliders, leftwards, hitFortress, [&](BaseUnit& unit) {
        if (unit.FieldType == Enums::FieldType::Sky) return;
        unit.SetDamage(myUnit, Damage, myUnit->stat->CriticalRate);
        strike::ApplyLancerKill(*myUnit, unit);
    });
    EndStrike(onAttackEnd);
}

}  // namespace bf
