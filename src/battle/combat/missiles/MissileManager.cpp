/*
 * Lends out pooled projectiles, each prepared for a single shot. The getters go through `Take`,
 * which wipes the traces of the previous shot and sets the handler that returns the projectile to
 * its pool; they then add the owner and the hit reactions, and fire last. What happens on a hit
 * lives in those handlers, which capture the projectile by reference and rely on the pool to keep
 * it alive. Leaving a battle removes whatever is still flying.
 */
#include "battle/combat/missiles/MissileManager.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/classes/Wizard.h"
#include "battle/units/classes/WolfRider.h"
#include "battle/units/roster/UnitManager.h"
#include "config/heroes/HeroTraitConfig.h"
#include "core/QuenUtility.h"
#include "core/sound/SfxController.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

using Enums::TargetingType;
using Enums::UnitType;

/// A point of the unit that was hit, or else where the projectile is.
Vec2 HitPoint(const Attacker& shot, Vec2 (BaseUnit::*point)() const = &BaseUnit::RealCenter) {
    // `point` selects which anchor of the unit is used. A shot that hit a fortress or a building
    // has no `hitUnit` and falls back to its own position.
    return shot.hitUnit ? (*shot.hitUnit.*point)() : shot.GetNode().Position();
}

void ExplodeFireball(Missile& missile) {
    const Attacker& shot = *missile.attacker;
    if (!shot.hitUnit) return;
    // Choice 3 widens the explosion: an `increaseRangeFactor` of 0.5 draws it at 1.5 times its
    // size.
    const auto* widened = strike::WithChoice<Wizard>(shot.myUnit.Get(), 3);
    FxManager::Instance()->PlayWizardExplosionFx(shot.hitUnit->Position(),
                                                 widened ? 1 + widened->increaseRangeFactor : 1);
}

void ShowSpearPath(Missile& missile) {
    const BaseUnit& lancer = *missile.attacker->myUnit;
    const Vec2 flight = missile.targetPos - missile.startPos;
    // The area is placed at four fifths of the flight: a spear thrown from (0, 0) to (5, 0) puts
    // it at (4, 0), at angle 0. Its length is the lancer's attack distance, not the distance
    // flown.
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Square(lancer.IsEnemy, missile.startPos + flight * 0.8f,
                                                               flight.Angle(),
                                                               {lancer.stat->AttackDistance, strike::LanceWidth()});
}

void ExplodeHammer(Missile& missile) {
    FxManager::Instance()->PlayShielderHammerExplosionFx(HitPoint(*missile.attacker));
}

void ExplodeDragonFire(Missile& missile) { FxManager::Instance()->PlayDragonHitFx(HitPoint(*missile.attacker)); }

void SplatterSpit(Missile& missile) {
    FxManager::Instance()->PlayBigFrogHitFx(HitPoint(*missile.attacker, &BaseUnit::CenterAnchor));
}

// Works on units only; a hit on a structure leaves `hitUnit` empty. The strength comes from the
// shooter's row, so the owner must be set.
void Paralyse(Missile& missile) {
    const Attacker& shot = *missile.attacker;
    if (shot.hitUnit) shot.hitUnit->SetParalysis(shot.myUnit->Row().factor_1);
}

void Enmesh(Missile& missile) {
    const Attacker& shot = *missile.attacker;
    if (shot.hitUnit) shot.hitUnit->GetSpiderWeb(shot.myUnit->Row().factor_2);
}

struct UnitHit {
    UnitType shooter;
    Sound sound = nullptr;
    void (*react)(Missile&) = nullptr;
};

// One row per kind of shooter. A kind without a row still gets its shot removed in
// `OnUnitShotHit`, just without sound or reaction.
constexpr UnitHit kUnitHits[] = {
    {UnitType::Elf_Archer, &SfxController::Sfx_Unit02_Attack_2},
    {UnitType::Wizard, &SfxController::Sfx_Unit05_Attack_2, ExplodeFireball},
    {UnitType::Hawk, &SfxController::Sfx_Unit09_Attack_2},
    {UnitType::Bat, &SfxController::Sfx_Unit10_Attack},
    {UnitType::Lancer, nullptr, ShowSpearPath},
    {UnitType::WolfRider, &SfxController::Sfx_Unit13_Attack_2},
    {UnitType::Shielder, &SfxController::Sfx_Unit13_Attack_2, ExplodeHammer},
    {UnitType::Priest, &SfxController::Sfx_Unit18_Attack_2},
    {UnitType::Dragon, &SfxController::Sfx_Unit19_Attack_2, ExplodeDragonFire},
    {UnitType::Big_Frog, &SfxController::Sfx_Unit1009_Attack_2, SplatterSpit},
    {UnitType::Bee, nullptr, Paralyse},
    {UnitType::Spider, &SfxController::Sfx_Unit1013_Attack_2, Enmesh},
};

void OnUnitShotHit(Missile& missile, UnitType shooter) {
    for (const UnitHit& hit : kUnitHits) {
        if (hit.shooter != shooter) continue;
        PlaySfx(hit.sound);
        if (hit.react) hit.react(missile);
    }
    // The reaction has to come before the removal, which puts the projectile back in its pool. A
    // wolf rider with choice 3 keeps its shot in the air here, so that it can go on to further
    // units.
    const bool fliesOn = strike::WithChoice<WolfRider>(missile.attacker->myUnit.Get(), 3);
    if (!fliesOn) missile.RemoveMissile(true);
}

/// Wherever a toad's spit ends, hit or miss.
void HatchFroglets(const Attacker& spit, int frogletId) {
    // The release handlers also run when `ClearTheAir` empties the field, and nothing may hatch
    // then.
    if (!GameManager::IsPlaying()) return;
    const Vec2 place = HitPoint(spit, &BaseUnit::CenterAnchor);
    for (int i = 0; i < UnitConfig::UnitDict.at(frogletId).spawn_num; ++i) {
        // Froglets appear to the right of the place, spread vertically: around (2, 1), x lies
        // between 2.2 and 2.25 and y between 0.7 and 1.3.
        const Vec2 offset{Random::Range(0.2f, 0.25f), Random::Range(-0.3f, 0.3f)};
        const auto froglet = UnitManager::Instance()->GetUnit(frogletId, place + offset);
        // The inherited death effect is captured at hatching, so the froglet's death does not have
        // to go back to the projectile, which may have another owner by then.
        froglet->OnDeath.Add(froglet, [inherited = spit.myUnit->OnDeathInherit] { inherited(); });
    }
}

void PlayFortressShotImpact(int missileIndex, Vec2 place) {
    const bool isCursed = missileIndex == MissileManager::kCursedShot;
    PlaySfx(isCursed ? &SfxController::Sfx_Enemy_Castle1002_Attack_2 : &SfxController::Sfx_Hero05_Attack_3);
    // Heavy and cannon shots get the sound alone.
    if (isCursed || missileIndex == MissileManager::kTowerShot) FxManager::Instance()->PlayHeroKreekHitFx(false, place);
}

Sound RaidShotSound(std::string_view skinName) {
    if (skinName == "A") return &SfxController::Sfx_Raid_Boss_2_Skill_Exp_1;
    if (skinName == "B") return &SfxController::Sfx_Raid_Boss_2_Skill_Exp_2;
    return skinName == "C" ? &SfxController::Sfx_Raid_Boss_2_Skill_Exp_3 : nullptr;
}

}  // namespace

void MissileManager::OnCreate() {
    const auto makePools = [this](const MissileDictionary& templates, Pools& pools) {
        // Each template key gets a pool of its own, so a template that is added to a table after
        // this has none and cannot be taken.
        for (const auto& [key, build] : templates) pools[key] = QuenPool<Missile>(build, GetNode(), 10);
    };
    makePools(unitMissileDict, unitMissilePool);
    makePools(heroMissileDict, heroMissilePool);
    makePools(towerMissileDict, towerMissilePool);
    makePools(raidBossMissileDict, raidBossMissilePool);
    if (const auto game = GameManager::Instance()) game->OnChangeGameState.Add(this, &MissileManager::ClearTheAir);
}

void MissileManager::ClearTheAir(Enums::GameState state) {
    if (state != Enums::GameState::Main) return;
    // The qualified call bypasses the overrides, so that fortress shells do no landing damage and
    // raid shots do not explode. Projectiles that are already inactive are skipped by the base
    // method.
    for (const auto& missile : GetNode().GetAllInChildren<Missile>()) missile->Missile::RemoveMissile(false);
}

Missile& MissileManager::Take(Pools& pools, int key, double damage, TargetingType targetingType) {
    const auto found = pools.find(key);
    // A unit whose `resource_idx` has no template ends here: 7, for example, throws "There is no
    // projectile 7".
    if (found == pools.end()) throw std::out_of_range(fmt::format("There is no projectile {}", key));
    auto& pool = found->second;

    Missile& missile = *pool.Get();
    // A raid boss's shot that was removed in mid-flight comes back with its collider off.
    missile.collider->SetEnabled(true);
    // `Set` instead of `Add` drops the extra handlers of the previous shot, such as the hatching
    // of froglets. The captured pool reference stays valid because `std::map` does not move its
    // elements when others are inserted.
    missile.OnReleaseMissile.Set(this, [&pool, &missile] { pool.Release(missile); });
    Attacker& shot = *missile.attacker;
    shot.SetDamage(damage);
    shot.ResetAttacker();
    // `ResetAttacker` keeps the splash, so it has to be cleared separately. Getters that want a
    // splash must set it after `Take`.
    shot.SetIsAreaAttack(false);
    shot.SetTargetingType(targetingType);
    return missile;
}

// The flag for the side is not read here: `Fire` sets the layer and the target mask, so a caller
// that moves the projectile without firing it has to see to them.
Ref<Missile> MissileManager::GetUnitMissileNotFire(double damage, bool, Ref<BaseUnit> unit,
                                                   TargetingType targetingType) {
    Missile& missile = Take(unitMissilePool, unit->Row().resource_idx, damage, targetingType);
    missile.attacker->SetMyUnit(unit);
    missile.attacker->onHit.Add(this, [&missile, kind = unit->UnitType] { OnUnitShotHit(missile, kind); });
    if (unit->UnitType == UnitType::Big_Frog) {
        const int frogletId = QuenUtility::RoundToInt(unit->Row().factor_3);
        // Runs after the handler from `Take`, when the projectile is already back in its pool. The
        // hit unit, the owner and the position must therefore outlast the release; they are
        // replaced only when the projectile is used again.
        missile.OnReleaseMissile.Add(this, [&missile, frogletId] { HatchFroglets(*missile.attacker, frogletId); });
    }
    return missile;
}

Ref<Missile> MissileManager::GetUnitMissile(double damage, bool isEnemy, Ref<BaseUnit> unit, Vec2 startPos,
                                            Vec2 targetPos, TargetingType targetingType) {
    const auto missile = GetUnitMissileNotFire(damage, isEnemy, unit, targetingType);
    missile->Fire(unit->UnitType, isEnemy, startPos, targetPos);
    return missile;
}

Missile& MissileManager::TakeHeroShot(double damage, BaseUnit& hero, TargetingType targetingType) {
    Missile& missile = Take(heroMissilePool, ToInt(hero.HeroType), damage, targetingType);
    missile.attacker->SetMyUnit(hero);
    missile.attacker->onHit.Add(this, [&missile] { missile.RemoveMissile(true); });
    return missile;
}

Ref<Missile> MissileManager::GetHeroMissile(double damage, bool isEnemy, Ref<BaseUnit> unit, Vec2 startPos,
                                            Vec2 targetPos, TargetingType targetingType) {
    Missile& missile = TakeHeroShot(damage, *unit, targetingType);
    if (unit->HeroType == Enums::HeroType::Hero_Archer) {
        missile.attacker->onHit.Add(this, [] { PlaySfx(&SfxController::Sfx_Hero03_Attack_2); });
    }
    missile.Fire(unit->HeroType, isEnemy, startPos, targetPos);
    return missile;
}

Ref<Missile> MissileManager::GetHeroKreekMissile(bool isIntensify, double damage, bool isEnemy, Ref<BaseUnit> unit,
                                                 Vec2 startPos, Vec2 targetPos, TargetingType targetingType) {
    // Must come before `TakeHeroShot`, which stores the damage in the attacker.
    if (isIntensify) damage *= HeroTraitConfig::GetAttackIntensifyValue(unit->HeroType);
    Missile& missile = TakeHeroShot(damage, *unit, targetingType);
    missile.missileSkeleton->Play(isIntensify ? "attack_B" : "attack_A", true);
    missile.attacker->onHit.Add(this, [&shot = *missile.attacker, isIntensify] {
        // The explosion sits at the barricade of a fortress, at the position of a unit, or
        // otherwise where the shot is.
        const Vec2 place =
            shot.hitFortress ? shot.hitFortress->GetBarricadePoint() : HitPoint(shot, &BaseUnit::Position);
        FxManager::Instance()->PlayHeroKreekHitFx(isIntensify, place);
        PlaySfx(isIntensify ? &SfxController::Sfx_Hero05_Attack_3 : &SfxController::Sfx_Hero05_Attack_2);
    });
    missile.Fire(unit->HeroType, isEnemy, startPos, targetPos);
    return missile;
}

Ref<Missile> MissileManager::GetTowerMissile(double damage, bool isEnemy, int missileIndex, Ref<Fortress> fortress,
                                             Vec2 startPos, Vec2 targetPos, TargetingType targetingType) {
    Missile& missile = Take(towerMissilePool, missileIndex, damage, targetingType);
    missile.attacker->SetMyFortress(fortress);
    missile.attacker->onHit.Add(this, [&missile, missileIndex] {
        PlayFortressShotImpact(missileIndex, HitPoint(*missile.attacker));
        missile.RemoveMissile(true);
    });
    missile.Fire(isEnemy, startPos, targetPos);
    return missile;
}

Ref<Missile> MissileManager::GetFortressMissile(double damage, bool isEnemy, int missileIndex, Ref<Fortress> fortress,
                                                Vec2 startPos, Ref<BaseUnit> targetUnit, Vec2 unitRealCenterPosition,
                                                TargetingType targetingType) {
    // Throws `std::bad_cast` for an index whose template is a plain `Missile`, as `kCannonShot`
    // is; that one belongs to `GetTowerMissile`.
    auto& missile = dynamic_cast<FortressMissile&>(Take(towerMissilePool, missileIndex, damage, targetingType));
    missile.attacker->SetMyFortress(fortress);
    // A target that dies returns to its pool, and may be somebody else by the time the shell lands.
    const auto target = std::make_shared<Ref<BaseUnit>>(targetUnit);
    // Both handlers share this one reference, so that clearing it on death is seen at the landing.
    // Separate copies would leave the landing with the old unit.
    if (targetUnit) targetUnit->OnDeath.Add(this, [target] { *target = {}; });
    missile.OnDidnotHit.Set(this, [&missile, missileIndex, target, damage] {
        PlayFortressShotImpact(missileIndex, missile.GetNode().Position());
        // Heavy and cursed shots end with the impact alone; the damage at landing is for the tower
        // shot, and only during play.
        if (missileIndex != kTowerShot || !GameManager::IsPlaying()) return;
        const Ref<BaseUnit> unit = *target;
        if (unit && !unit->IsDead() && unit->stat->Hp.Value() >= 0) unit->SetDamage(Enums::AttackType::Range, damage);
        // The splash falls on the point that was aimed at, even if the unit has moved on, and
        // spares the unit because it has just been dealt the full damage. `Take` has cleared the
        // splash settings, so a caller sets them on the returned projectile before it lands.
        missile.attacker->AreaAttack(unit, missile.targetPos);
    });
    missile.Fire(isEnemy, startPos, unitRealCenterPosition);
    return missile;
}

Ref<Missile> MissileManager::GetRaidBossMissile(Enums::RaidBossType bossType, const std::string& skinName, float radius,
                                                double damage, Vec2 startPos, Vec2 targetPos,
                                                TargetingType targetingType) {
    Missile& missile = Take(raidBossMissilePool, ToInt(bossType), damage, targetingType);
    // Everything in the radius takes the full damage, as the share is 1. No owner is set, and the
    // shot is fired for the enemy side below.
    missile.attacker->SetIsAreaAttack(true, radius, 1);
    // The sound is looked up now, so the handler does not hold on to `skinName`, which is only a
    // reference to the caller's string.
    missile.attacker->onHit.Add(this, [&missile, bossType, sound = RaidShotSound(skinName)] {
        PlaySfx(sound);
        if (bossType == Enums::RaidBossType::Boss_Dragon) CameraController::Instance()->Shake(0.2f);
        missile.RemoveMissile(true);
    });
    missile.Fire(bossType, skinName, true, startPos, targetPos);
    return missile;
}

}  // namespace bf
