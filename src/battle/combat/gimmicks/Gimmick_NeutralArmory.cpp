/*
 * Runs the armory from its set-up to the payment of its bonus. SetDamage passes hits to the shared
 * contest, and the winning hit starts BuildingDestroy, which plays the collapse. When the crash
 * sound has run its length, GrantBonus pays the winner through GimmickManager, takes the building
 * off the list of targets and hides it.
 */
#include "battle/combat/gimmicks/Gimmick_NeutralArmory.h"

#include "battle/combat/gimmicks/GimmickManager.h"
#include "core/gauges/BaseHpController.h"
#include "core/skeleton/SpineRenderController.h"
#include "core/sound/SfxController.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {
namespace {

std::string StandingClip(int resourceId) {
    return resourceId == Gimmick_NeutralArmory::kArmour ? "storage_basic_armor" : "storage_basic_weapon";
}

}  // namespace

void Gimmick_NeutralArmory::Initialized(int resource, const std::vector<int>& collision_size, double fullHp,
                                        float bonus) {
    ResetContest(collision_size, fullHp);
    resourceId = resource;
    buffPercent = bonus;
    armorySpineRenderController->Initialized();
    skeleton->Play(StandingClip(resourceId));
    // Undoes the hiding of the gauge when this pooled building last fell.
    neutralHpGaugeController->SetAlpha(1);
    ShowContest(*neutralHpGaugeController);
    SetActive(true);
}

void Gimmick_NeutralArmory::OnDisable() { tween::Kill(this); }

void Gimmick_NeutralArmory::SetDamage(bool isEnemy, double damage, bool) {
    if (isDestory) return;
    armorySpineRenderController->PlayHitColorFx();
    const bool isWon = Contest(isEnemy, damage);
    ShowContest(*neutralHpGaugeController);
    if (isWon) BuildingDestroy(isEnemy);
}

void Gimmick_NeutralArmory::BuildingDestroy(bool isEnemy) {
    // Set at once, so that hits during the collapse cannot win the building again and pay the
    // bonus twice.
    isDestory = true;
    neutralHpGaugeController->SetAlpha(0);
    skeleton->Play(StandingClip(resourceId) + "_destroy");
    const auto crash = SfxController::Instance()->Sfx_Neutral_Armory_Destroy();
    crash->Play();
    tween::Delay(this, crash->ClipLength(), [this, isEnemy] { GrantBonus(isEnemy); });
}

void Gimmick_NeutralArmory::GrantBonus(bool isEnemy) {
    const bool isArmour = resourceId == kArmour;
    PlaySfx(isArmour ? &SfxController::Sfx_Neutral_Armory_Armor_1 : &SfxController::Sfx_Neutral_Armory_Knife_1);
    // One of the two is always zero: armour with a bonus of 0.1 gives attack 0 and health 0.1.
    const float attack = isArmour ? 0 : buffPercent, health = isArmour ? buffPercent : 0;
    const auto gimmicks = GimmickManager::Instance();
    isEnemy ? gimmicks->SetGimmickBuff(0, 0, attack, health) : gimmicks->SetGimmickBuff(attack, health, 0, 0);
    gimmicks->RemoveNeutralList(this);
    SetActive(false);
}

}  // namespace bf
