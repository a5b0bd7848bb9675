/*
 * Runs a fortress that shoots at the player's own fortress on a fixed timer. Both Initialized
 * variants take the fire time from the conqueror table and meet in SetUp, which derives the damage
 * and finds the target. OnFrame fills the timer and calls Fire, and the missiles in flight are
 * tracked so that they can be removed when play stops.
 */
#include "battle/combat/fortress/CannonFortress.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "core/sound/SfxController.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr double kShareOfTargetPerShot = 0.25;
constexpr int kGreatExplosion = 2;

}  // namespace

void CannonFortress::OnCreate() {
    GameManager::Instance()->OnChangeGameState.Add(this, [this](Enums::GameState state) {
        if (state == Enums::GameState::Play) return;
        // RemoveMissile can set off the release handler from Fire, which edits missileList.
        // Looping over a list already taken out keeps that from disturbing the loop.
        for (const auto& missile : std::exchange(missileList, {})) missile->RemoveMissile(false);
    });
}

void CannonFortress::Initialized(int level, double my_fotress_maxhp) {
    const auto& row = DungeonConquerorConfig::ConquerorDict.at(level);
    SetUp(row.cannon_hp, static_cast<float>(row.fire_time), my_fotress_maxhp);
}

void CannonFortress::InitializedForStage(double hp, double my_fotress_maxhp) {
    constexpr int kFirstLevel = 1;
    SetUp(hp, static_cast<float>(DungeonConquerorConfig::ConquerorDict.at(kFirstLevel).fire_time), my_fotress_maxhp);
}

void CannonFortress::SetUp(double hp, float secondsPerShot, double targetMaxHp) {
    Fortress::Initialized(true, hp);
    // Taken from the target's full HP, not what is left: 1000 gives 250 a shot, so four full hits
    // bring it down.
    damage = targetMaxHp * kShareOfTargetPerShot;
    cannonAttackCooltime = secondsPerShot;
    currentAttackTimer = 0;
    targetFortress = GameModeManager::Instance()->CurrentModeController()->myFortress;
    // Listeners of an earlier battle go here, so new ones must be added after Initialized.
    OnChangeAttackCooltime.Clear();
    cannonSkeleton->Play("enemy_cannon_idle", true);
}

void CannonFortress::OnFrame() {
    // The timer stands still outside play and once the cannon is ruined.
    if (!CanBeHit() || !targetFortress) return;
    currentAttackTimer += Time::Delta();
    if (currentAttackTimer >= cannonAttackCooltime) {
        Fire();
        currentAttackTimer = 0;
    }
    // Sent after the reset, so the frame of a shot reports 0, not a full bar.
    OnChangeAttackCooltime(currentAttackTimer / cannonAttackCooltime);
}

void CannonFortress::Fire() {
    PlaySfx(&SfxController::Sfx_Huge_cannon_attack_1);
    const auto missile = MissileManager::Instance()->GetTowerMissile(
        damage, isEnemy, MissileManager::kCannonShot, this, fireAnchor->Position(),
        targetFortress->GetNode().Position(), Enums::TargetingType::Only_Fortress);
    missileList.push_back(missile);
    missile->OnReleaseMissile.Add(this, [this, missile] { RemoveFirst(missileList, missile); });
    missile->attacker->onHit.Add(this, [missile] {
        PlaySfx(&SfxController::Sfx_Huge_cannon_attack_2);
        FxManager::Instance()->PlayCannonExplosionFx(missile->GetNode().Position(), kGreatExplosion);
    });

    cannonSkeleton->Play("enemy_cannon_attack");
    cannonSkeleton->Queue("enemy_cannon_idle", true);
}

void CannonFortress::SetDamage(double hitDamage) {
    // Bypasses the base SetDamage, so no champion is summoned by hits on this fortress.
    if (CanBeHit()) TakeHit(hitDamage);
}

void CannonFortress::PlayRuin() { cannonSkeleton->Play("enemy_cannon_broken"); }

}  // namespace bf
