/*
 * Each strike sends off one missile, and the harm follows when that missile hits. Heroes and
 * ordinary units take separate paths, and both hand over the damage, the start point and the aim.
 * An ordinary unit's missile is then given its splash, its burst share and the reactions of
 * special choices, in that order, because a later step can replace what an earlier one set.
 */
#include "battle/combat/attacks/RangeAttackModule.h"

#include "battle/combat/attacks/AttackSounds.h"
#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/DOTField.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/heroes/KreekHero.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/units/classes/Dragon.h"
#include "battle/units/classes/Ninja.h"
#include "config/heroes/HeroConfig.h"

namespace bf {
namespace {

using Enums::UnitType;

constexpr float kFlameRadius = 0.4f;

bool ThrowsStraight(UnitType kind) { return kind == UnitType::Freischutz || kind == UnitType::Lancer; }

bool Splashes(UnitType kind) {
    return kind == UnitType::Wizard || kind == UnitType::Dragon || kind == UnitType::Big_Frog;
}

}  // namespace

void RangeAttackModule::Attack(Action onAttackEnd) {
    Damage = myUnit->stat->AttackPower;
    PlayAttackSound(*myUnit, Enums::AttackType::Range);
    myUnit->IsHero() ? FireHeroShot() : FireUnitShot();
    EndStrike(onAttackEnd);
}

void RangeAttackModule::FireHeroShot() {
    const auto missiles = MissileManager::Instance();
    const Vec2 from = fireAnchor->Position(), to = myUnit->RealTargetPos;
    const auto kreek = myUnit.As<KreekHero>();
    if (!kreek) {
        missiles->GetHeroMissile(Damage, myUnit->IsEnemy, myUnit, from, to, Enums::TargetingType::All);
        return;
    }
    // The state is copied before the reset, so the shell keeps the form it had at the moment of
    // firing.
    const bool isIntensify = kreek->intensifyStateAtAttack;
    if (isIntensify) kreek->CooldownReset();
    const auto shell = missiles->GetHeroKreekMissile(isIntensify, Damage, myUnit->IsEnemy, myUnit, from, to,
                                                     Enums::TargetingType::All);
    const auto& row = HeroConfig::HeroDict.at(myUnit->HeroType);
    shell->attacker->SetIsAreaAttack(true, row.factor_1, row.factor_2);
}

void RangeAttackModule::FireUnitShot() {
    const auto missile = MissileManager::Instance()->GetUnitMissile(
        Damage, myUnit->IsEnemy, myUnit, fireAnchor->Position(), AimPoint(), Enums::TargetingType::All);
    Attacker& attacker = *missile->attacker;
    attacker.SetIsAreaAttack(Splashes(myUnit->UnitType), myUnit->stat->SplashDist, myUnit->Row().factor_2);
    // This call also advances the burst count, so it must run once per shot. A share of 0.4 turns
    // 100 damage into 40.
    attacker.SetDamage(Damage * strike::CountBurstShot(*myUnit, attackCount));
    AddChoiceReactions(*missile);
}

// Straight throwers aim at the end of their range, along the line to the target, and the rest aim
// at the target itself. From (0, 0) towards (3, 4) with a range of 10, the aim is (6, 8).
Vec2 RangeAttackModule::AimPoint() const {
    if (!ThrowsStraight(myUnit->UnitType)) return myUnit->RealTargetPos;
    const Vec2 from = fireAnchor->Position();
    return from + (myUnit->RealTargetPos - from).Normalized() * myUnit->stat->AttackDistance;
}

void RangeAttackModule::AddChoiceReactions(Missile& missile) {
    Attacker& shot = *missile.attacker;
    if (const auto* dragon = strike::WithChoice<Dragon>(myUnit.Get(), 3)) {
        shot.onHit.Add(this, [this, dragon, &shot] {
            // Without a hit unit, as when a fortress was struck, the flames start where the
            // missile is.
            const Vec2 place = shot.hitUnit ? shot.hitUnit->Position() : shot.GetNode().Position();
            FxManager::Instance()->GetDragonFlameField(place)->PlayDOTField(
                dragon->IsEnemy, dragon->flameFieldDuration, dragon->flameFieldTickInterval,
                Damage * dragon->flameFieldDamageFactor, kFlameRadius);
        });
    }
    if (const auto* ninja = strike::WithChoice<Ninja>(myUnit.Get(), 3)) {
        // This replaces the splash set by kind, which is why the reactions are added last.
        shot.SetIsAreaAttack(true, ninja->areaRangeFactor, ninja->areaDamageFactor);
        shot.onHit.Add(this, [&shot] {
            const Vec2 place = shot.hitFortress ? shot.hitFortress->GetBarricadePoint()
                               : shot.hitUnit   ? shot.hitUnit->CenterAnchor()
                                                : shot.GetNode().Position();
            FxManager::Instance()->PlayMusketFx(false, place);
        });
    }
}

}  // namespace bf
