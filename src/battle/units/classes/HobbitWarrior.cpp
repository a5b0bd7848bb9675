/*
 * Plays a unit whose sword and shield are separate skeletons laid over the body. Each clip method
 * starts the body's clip and then the matching overlay clips, while SyncOverlay brings an overlay
 * in when a choice is learned mid-clip. The hits left in hitIgnoreCount decide whether the shield
 * shows and whether damage, stuns, webs and knock-backs get through.
 */
#include "battle/units/classes/HobbitWarrior.h"

#include "core/QuenUtility.h"

namespace bf {

namespace {

constexpr float kSlashSeconds = 1.167f;
constexpr float kShieldBreakSeconds = 0.667f;

}  // namespace

void HobbitWarrior::BuildParts() {
    rushFx = AddRushFx(0.8f);
    redSword = AddFx(*unitObj, "unit_1");
    shield = AddFx(*unitObj, "unit_1");
    slashFx = AddFx(*unitObj, "unit_1", 2);
}

void HobbitWarrior::Forget() {
    rushRange = rushSpeed = 0;
    isRush = false;
    hitIgnoreCount = 0;
    for (const auto& part : {rushFx, redSword, shield, slashFx}) part->SetActive(false);
}

void HobbitWarrior::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        rushRange = choice.factor_1;
        rushSpeed = choice.factor_2;
    } else if (choice.number == 3) {
        hitIgnoreCount = QuenUtility::RoundToInt(choice.factor_1);
    }
    // Comes last, because the shield is shown by the hit count set just above.
    AnimationSettingForSpecialChoice();
}

// The overlays wear the same skin as the body, so they must change along with it.
void HobbitWarrior::InitializedSkeleton(const std::string& skinName) {
    SpecialUnit::InitializedSkeleton(skinName);
    for (const auto& overlay : {redSword, shield, slashFx}) {
        overlay->SetSkin(skinName);
        overlay->ClearState();
    }
}

float HobbitWarrior::StepSpeed() {
    isRush = isSpecialChoice_1 && IsClosingOnUnit(rushRange);
    return isRush ? rushSpeed : GetFinalMoveSpeed();
}

// Clips

void HobbitWarrior::GetIdleAnim() {
    SpecialUnit::GetIdleAnim();
    ShowRush(rushFx, false);
    if (IsShielded()) Loop(*shield, "idle_shield");
    if (isSpecialChoice_1) Loop(*redSword, "idle_epic_FX");
}

void HobbitWarrior::GetMoveAnim() {
    SpecialUnit::GetMoveAnim();
    ShowRush(rushFx, isRush);
    if (IsShielded()) Loop(*shield, "walk_shield");
    if (isSpecialChoice_1) Loop(*redSword, "walk_epic_FX");
}

void HobbitWarrior::GetAttackAnim(float attackSpeed) {
    SpecialUnit::GetAttackAnim(attackSpeed);
    ShowRush(rushFx, false);
    if (IsShielded()) PlayOnce(*shield, "attack_shield", attackSpeed);
    if (!isSpecialChoice_1) return;
    PlayOnce(*redSword, "attack_epic_FX", attackSpeed);
    ShowFx(slashFx, "attack_FX");
    slashFx->SetClipSpeed(attackSpeed);
    // The slash is hidden after a fixed time, whatever the attack speed.
    HideFxAfter(slashFx, kSlashSeconds).RealTime();
}

void HobbitWarrior::AnimationSettingForSpecialChoice() {
    SyncOverlay(*redSword, isSpecialChoice_1, "_epic_FX");
    // By the hits left, not the choice: a shield that has broken would only seem to hold.
    SyncOverlay(*shield, IsShielded(), "_shield");
}

// The overlay's clip is the body's clip name plus the suffix, so "idle" gives "idle_shield".
// Copying the clip time lets it join in the middle of a movement without falling out of step.
void HobbitWarrior::SyncOverlay(SkeletonRenderer& overlay, bool isShown, std::string_view suffix) {
    overlay.SetActive(isShown);
    if (isShown && overlay.Play(skeleton->CurrentClip() + std::string(suffix), skeleton->IsLooping())) {
        overlay.SetTrackTime(skeleton->ClipTime());
    }
}

// The shield

void HobbitWarrior::SetDamage(double damage) {
    if (!IsShielded()) return SpecialUnit::SetDamage(damage);
    // With a count of 3, the first two hits only lower it. The third is swallowed as well, but
    // brings it to 0 and plays the break, and the fourth goes through.
    if (--hitIgnoreCount > 0) return;
    shield->Play("FX_shield");
    HideFxAfter(shield, kShieldBreakSeconds).RealTime();
}

void HobbitWarrior::SetStun(float seconds) {
    // A stun is turned away without costing the shield a hit; webs and knock-backs are treated
    // alike.
    if (!IsShielded()) SpecialUnit::SetStun(seconds);
}

void HobbitWarrior::GetSpiderWeb(float seconds) {
    if (!IsShielded()) SpecialUnit::GetSpiderWeb(seconds);
}

void HobbitWarrior::SetKnockBack(float distance, float duration, bool includeBoss) {
    if (!IsShielded()) SpecialUnit::SetKnockBack(distance, duration, includeBoss);
}

}  // namespace bf
