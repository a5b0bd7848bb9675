/*
 * Runs a castle cannon through a cycle of cooling down, waiting for a target, aiming and firing.
 * `OnFrame` advances the interval and looks for a unit; `Attack` then turns the cannon, starts its
 * clip and schedules `Shoot` for the moment of the bang. The target and its position are kept in
 * between, because the unit may die before the shell leaves. `Initialized` needs `myFortress` with
 * its side already set, as the stats depend on it.
 */
#include "battle/combat/fortress/TowerAttackModule.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "config/battle/BattleConfig.h"
#include "config/castle/CastleConfig.h"
#include "config/castle/CastleUniqueUpgradeConfig.h"
#include "core/sound/SfxController.h"
#include "data/castle/CastleDataArchive.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

using Enums::CastleSkin;

/// From the start of the attack clip to its bang.
constexpr float kShotDelay = 0.37f;
constexpr float kAttackClipSeconds = 1.167f;  // real

bool HasCannon(CastleSkin skin) {
    return skin == CastleSkin::My_Castle_Lv1 || skin == CastleSkin::My_Castle_Lv2 ||
           skin == CastleSkin::Enemy_Castle_Lv1;
}

}  // namespace

void TowerAttackModule::Initialized(std::string cannonIdleAnimationName, std::string cannonAttackAnimationName) {
    // Drops a shot or a return to idle that is still scheduled from before.
    tween::Kill(this);
    TakeStats();
    cannon_idle = std::move(cannonIdleAnimationName);
    cannon_attack = std::move(cannonAttackAnimationName);
    CurrentAttackCoolTime = 0;
    SetCannonState(false);
    targetUnit = {};
    isAttack = false;
}

void TowerAttackModule::TakeStats() {
    // The two rows are of different types that share these field names, hence the generic lambda.
    const auto take = [this](const auto& row, double damage, float shotsPerSecond, CastleSkin skin) {
        // Two shots per second make an interval of 0.5 s. The rate must be above 0.
        AttackCoolTime = 1 / shotsPerSecond;
        AttackRange = row.atk_range;
        Damage = damage;
        splashRadius = row.factor_1;
        splashShare = row.factor_2;
        towerSkinType = skin;
    };
    if (myFortress->isEnemy) {
        const auto& castle = BattleConfig::GetStage(GameManager::Instance()->CurrentStage()).castle;
        take(castle, castle.atk, castle.atk_speed, CastleSkin::Enemy_Castle_Lv1);
    } else {
        const auto castle = CastleDataArchive::Instance();
        take(CastleConfig::Castle, castle->GetAtk(), castle->GetAtkSpd(),
             static_cast<CastleSkin>(CastleUniqueUpgradeConfig::GetTowerSkin()));
    }
}

void TowerAttackModule::OnFrame() {
    if (!GameManager::IsPlaying() || myFortress->isRuined) return;
    // While `isAttack` is set, the interval stands still and the search repeats each frame, so a
    // loaded cannon fires as soon as a unit comes into range.
    if (!isAttack) {
        CurrentAttackCoolTime += Time::Delta();
        if (CurrentAttackCoolTime < AttackCoolTime) return;
        CurrentAttackCoolTime = 0;
        isAttack = true;
    }

    const auto unit =
        UnitManager::Instance()->GetRandomUnitInRange(myFortress->isEnemy, fireStandardAnchor->Position(), AttackRange);
    if (!unit) return SetCannonState(false);
    targetUnit = unit;
    targetPosition = unit->RealCenter();
    // Its pool may hand it out again before the shell has left.
    unit->OnDeath.Add(this, [this, unit] {
        // The cannon may have picked another target since; that one must stay.
        if (targetUnit == unit) targetUnit = {};
    });
    Attack();
}

void TowerAttackModule::Attack() {
    isAttack = false;
    // Castles without a cannon still run through the cycle, but it ends here without clip or shot.
    if (!HasCannon(towerSkinType)) return;
    CannonRotate();
    SetCannonState(true);
    tween::Delay(this, kShotDelay, [this] { Shoot(); });
}

void TowerAttackModule::Shoot() {
    // The battle can end during the 0.37 s between the start of the clip and the shot.
    if (!GameManager::IsPlaying()) return;
    const auto missile = MissileManager::Instance()->GetFortressMissile(
        Damage, myFortress->isEnemy, MissileManager::kTowerShot, myFortress, fireAnchor->Position(), targetUnit,
        targetPosition, Enums::TargetingType::None);
    missile->attacker->SetIsAreaAttack(true, splashRadius, splashShare);
    PlaySfx(&SfxController::Sfx_Hero05_Attack_1);
}

void TowerAttackModule::CannonRotate() {
    const Vec2 direction = (targetPosition - cannonSpineTransform->Position()).Normalized();
    // The enemy's cannon is turned so that its right axis points away from the target, the
    // player's so that it points at it.
    cannonSpineTransform->SetRight(myFortress->isEnemy ? -direction : direction);
}

void TowerAttackModule::SetCannonState(bool enemyInArea) {
    if (enemyInArea) {
        cannonSpine->Play(cannon_attack);
        // The clip's end is timed in real seconds, unlike the delay of the shot in `Attack`.
        tween::Delay(this, kAttackClipSeconds, [this] { cannonSpine->Play(cannon_idle); }).RealTime();
    } else {
        // `OnFrame` comes here every frame while no target is found; without the check the idle
        // clip would restart each time.
        if (!cannonSpine->IsPlaying(cannon_idle)) cannonSpine->Play(cannon_idle);
        cannonSpineTransform->SetRotation(0);
    }
}

}  // namespace bf
