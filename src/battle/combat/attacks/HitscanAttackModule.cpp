/*
 * Applies attacks directly to whatever a physics query finds at the moment of the strike. Attack
 * prepares the damage and then takes one of three paths: a beam for the Destroyer, healing for
 * healers, or a single shot for the rest. A single shot may go on to splash lightning or a delayed
 * ricochet, depending on the attacker. Delayed sounds and ricochets are tied to the node and are
 * cancelled when the owner dies or is initialised again.
 */
#include "battle/combat/attacks/HitscanAttackModule.h"

#include "battle/combat/attacks/AttackSounds.h"
#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/heroes/HealerHero.h"
#include "battle/units/classes/Musket.h"
#include "battle/units/classes/Priest.h"
#include "config/heroes/HeroConfig.h"
#include "core/sound/SfxController.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::UnitType;

constexpr float kReloadSoundDelay = 0.7f;  // real seconds
// Run without RealTime, unlike the reload sound's delay.
constexpr float kRicochetDelay = 0.15f;
constexpr float kBeamWidth = 0.5f;
/// Lightning strikes a fortress this far above its barricade.
constexpr Vec2 kOverBarricade{0, 1};

}  // namespace

// Can run again on the same component: delayed work left from before is dropped, the death handler
// is not added a second time, and the burst count starts over.
void HitscanAttackModule::Initialized(Ref<BaseUnit> unit) {
    AttackModule::Initialized(unit);
    CancelFollowUps();
    unit->OnDeath.AddOnce(this, &HitscanAttackModule::CancelFollowUps);
    attackCount = 0;
}

// Reaches the reload sound and the ricochet, which are keyed to the node. The base class keys its
// double shot to the component, so that one survives this.
void HitscanAttackModule::CancelFollowUps() { tween::Kill(GetNode()); }

// BeginStrike has to come first, because it resets Damage to the attack power that the burst
// factor then multiplies. A single shot that finds nothing in range returns early: the callback is
// not called and the module keeps listening. The sound has been played by then in any case.
void HitscanAttackModule::Attack(Action onAttackEnd) {
    BeginStrike();
    PlayShotSound();
    Damage *= strike::CountBurstShot(*myUnit, attackCount);

    if (myUnit->UnitType == UnitType::Destroyer) {
        FireBeam();
    } else if (!Heal() && !FireSingleShot()) {
        return;
    }
    EndStrike(onAttackEnd);
}

void HitscanAttackModule::PlayShotSound() {
    PlayAttackSound(*myUnit, Enums::AttackType::Hitscan);
    if (myUnit->UnitType != UnitType::Musket) return;
    tween::Delay(GetNode(), kReloadSoundDelay, [] { PlaySfx(&SfxController::Sfx_Unit07_Attack_2); }).RealTime();
}

// Returns whether the owner is a healer of either sort, not whether anyone was healed, so a healer
// never goes on to fire a shot. Only a Priest adds its own effect.
bool HitscanAttackModule::Heal() {
    if (const auto hero = myUnit.As<HealerHero>()) {
        hero->HealNearbyUnit(Damage);
        return true;
    }
    const auto healer = myUnit.As<Healer>();
    if (!healer) return false;
    healer->HealNearbyUnit(Damage);
    if (const auto priest = myUnit.As<Priest>()) priest->AttackFx();
    return true;
}

void HitscanAttackModule::FireBeam() {
    const Vec2 origin = myUnit->RealCenter();
    const Vec2 direction = (myUnit->RealTargetPos - origin).Normalized();
    const Vec2 size{myUnit->stat->AttackDistance, kBeamWidth};
    // The box is placed by its middle, so it is moved half its length along the beam. From (0, 0)
    // towards (1, 0) with an attack distance of 4, the centre is (2, 0) and the box covers x from
    // 0 to 4 and y from -0.25 to 0.25.
    const Vec2 center = origin + direction * (size.x / 2);
    const auto area = physics::OverlapBox(center, size, direction.Angle(), strike::TargetMask(myUnit->IsEnemy));
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Square(myUnit->IsEnemy, center, direction.Angle(), size);

    // Set by hitFortress, so that the range check at the end does not damage a fortress that the
    // box has already found.
    bool fortressWasHit = false;
    const auto hitFortress = [&](Fortress& fortress) {
        fortress.SetDamage(BeamDamageAt(fortress.GetBarricadePoint()));
        fortressWasHit = true;
    };
    strike::HitChosenBuilding(*myUnit, BeamDamageAt(myUnit->RealTargetPos));
    strike::ForEachVictim(area, myUnit->IsFacingLeft(), hitFortress, [&](BaseUnit& unit) {
        unit.SetDamage(myUnit, BeamDamageAt(unit.RealCenter()), RolledRate());
        strike::ApplyShielderDebuff(*myUnit, unit);
    });

    // A slanted beam may fall short of a fortress that is in range along the lane.
    const auto fortress = myUnit->targetFortress;
    if (!fortressWasHit && fortress && std::abs(fortress->GetBarricadePoint().x - myUnit->CenterAnchor().x) <= size.x) {
        hitFortress(*fortress);
    }
}

// Picks a factor by thirds of the attack distance, measured along x only. With a distance of 3 the
// limits are 0.999 and 1.998, so a target 1.5 away takes Damage * factor_2. Anything farther, even
// past the full length, takes factor_3.
double HitscanAttackModule::BeamDamageAt(Vec2 point) const {
    const auto& row = myUnit->Row();
    const float distance = std::abs(point.x - myUnit->CenterAnchor().x), length = myUnit->stat->AttackDistance;
    return Damage * (distance <= 0.333f * length   ? row.factor_1
                     : distance <= 0.666f * length ? row.factor_2
                                                   : row.factor_3);
}

bool HitscanAttackModule::FireSingleShot() {
    const float radius = myUnit->stat->AttackDistance * GimmickManager::Instance()->decreaseAttackRange;
    const auto colliders = physics::OverlapCircle(myUnit->RealCenter(), radius, strike::TargetMask(myUnit->IsEnemy));
    const auto reach = strike::Scan(colliders, *myUnit, strike::Fields::Both);
    if (reach.fortress) {
        HitFortress(*reach.fortress);
    } else if (strike::HitChosenBuilding(*myUnit, Damage)) {
        // HitChosenBuilding has already dealt the damage when it returns true, so only the effects
        // are left to play.
        PlayBulletFx(myUnit->RealTargetPos, 0.2f);
        PlayLightningFx(myUnit->RealTargetPos);
    } else if (reach.unit) {
        HitUnit(*reach.unit);
    } else {
        // Colliders without a usable target still count as a finished attack; only an empty circle
        // reports failure to Attack.
        return !colliders.empty();
    }
    return true;
}

void HitscanAttackModule::HitFortress(Fortress& fortress) {
    fortress.SetDamage(Damage);
    PlayBulletFx(fortress.GetNode().Position(), 0.5f);
    PlayLightningFx(fortress.GetBarricadePoint() + kOverBarricade);
    // The fortress is passed along as the one to leave out, since it has just taken the full
    // damage.
    SplashLightning(fortress.GetBarricadePoint(), fortress, {});
}

void HitscanAttackModule::HitUnit(BaseUnit& target) {
    // Taken before the damage, so that the ricochet starts from where the target stood when it was
    // hit, whatever becomes of it during the delay.
    const Vec2 center = target.RealCenter();
    target.SetDamage(myUnit, Damage, myUnit->stat->CriticalRate);
    if (const auto* musket = strike::WithChoice<Musket>(myUnit.Get(), 1)) {
        tween::Delay(GetNode(), kRicochetDelay,
                     [this, musket, first = Ref(&target), center] { Ricochet(*musket, first, center); });
    }
    strike::ApplyShielderDebuff(*myUnit, target);
    PlayBulletFx(center, 0.2f);
    PlayLightningFx(center);
    SplashLightning(target.Position(), {}, target);
}

// Jumps once, to a random candidate other than the first target, and does nothing if there is
// none. It deals its damage directly instead of going through HitUnit, so it cannot set off
// another ricochet.
void HitscanAttackModule::Ricochet(const Musket& musket, Ref<BaseUnit> firstTarget, Vec2 from) {
    const auto candidates = strike::JumpTargets(from, musket.ricochetRange, firstTarget);
    if (candidates.empty()) return;
    const auto target = Random::Game().Pick(candidates);
    PlayBulletFx(target->RealCenter(), 0);
    target->SetDamage(myUnit, Damage * musket.ricochetAttackFactor, musket.stat->CriticalRate);
}

// Callers need not check the attacker, because kinds without this effect leave at once. The
// scatter applies to each axis separately: 0.2 moves the effect by up to 0.2 either way, and 0
// puts it exactly on the point.
void HitscanAttackModule::PlayBulletFx(Vec2 point, float scatter) const {
    if (myUnit->UnitType != UnitType::Musket && myUnit->UnitType != UnitType::Freischutz) return;
    const Vec2 offset{Random::Cosmetic().Range(-scatter, scatter), Random::Cosmetic().Range(-scatter, scatter)};
    FxManager::Instance()->PlayMusketFx(myUnit->IsEnemy, point + offset);
}

void HitscanAttackModule::PlayLightningFx(Vec2 point) const {
    if (myUnit->HeroType == HeroType::Hero_Wizard) FxManager::Instance()->PlayHeroWizardHitFx(point);
}

// Here factor_1 is the splash radius and factor_2 the share of damage, unlike the beam, where the
// factors of the unit's row are multipliers by distance.
void HitscanAttackModule::SplashLightning(Vec2 pos, Ref<Fortress> targetFortress, Ref<BaseUnit> targetUnit) {
    if (myUnit->HeroType != HeroType::Hero_Wizard) return;
    const auto& row = HeroConfig::HeroDict.at(HeroType::Hero_Wizard);
    AreaAttack(row.factor_1, row.factor_2, pos, targetFortress, targetUnit);
}

// Damages opponents around pos except the one passed in, which the direct hit has already dealt
// with. Callers give either a fortress or a unit and leave the other empty, so that nothing of the
// other sort is skipped.
void HitscanAttackModule::AreaAttack(float radius, float damage_percent, Vec2 pos, Ref<Fortress> targetFortress,
                                     Ref<BaseUnit> targetUnit) {
    const auto area = physics::OverlapCircle(pos, radius, field::OpponentMask(myUnit->IsEnemy));
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(myUnit->IsEnemy, pos, radius);

    const double damage = strike::Share(Damage, damage_percent);
    const auto hitFortress = [&](Fortress& fortress) {
        if (targetFortress == &fortress) return;
        PlayLightningFx(fortress.GetBarricadePoint() + kOverBarricade);
        fortress.SetDamage(damage);
    };
    strike::ForEachVictim(area, myUnit->IsFacingLeft(), hitFortress, [&](BaseUnit& unit) {
        if (targetUnit == &unit) return;
        PlayLightningFx(unit.RealCenter());
        // RolledRate is 1 or 0, so the splash is critical for all units it reaches or for none.
        unit.SetDamage(myUnit, damage, RolledRate());
        strike::ApplyShielderDebuff(*myUnit, unit);
    });
}

}  // namespace bf
