/*
 * Plays a show in two steps, with the buttons deciding which step may come next. StartBoxOpening
 * resets the stage and runs DropBox, which unlocks the open button once the box has landed; that
 * button runs OpenBox. Both steps use the same coroutine handle, so ResetBox stops whichever is
 * running. The reward list and the opened flag carry the state from the first step to the second.
 */
#include "ui/gacha/presentations/GachaBoxOpeningController.h"

#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/log/Log.h"

namespace bf {

void GachaBoxOpeningController::OnCreate() {
    // The resting position and scale must be read before ResetBox, which writes them back to the
    // box.
    originalBoxPosition = boxImage->GetNode().AnchoredPosition();
    originalBoxScale = boxImage->GetNode().Scale();
    spawnButton->OnClick.Add(this, &GachaBoxOpeningController::OnSpawnButtonClicked);
    openButton->OnClick.Add(this, &GachaBoxOpeningController::OnOpenButtonClicked);
    ResetBox();
}

void GachaBoxOpeningController::OnSpawnButtonClicked() { StartBoxOpening(testRewards); }

void GachaBoxOpeningController::OnOpenButtonClicked() {
    if (openingCoroutine.IsRunning())
        return log::Warn("OnOpenButtonClicked: Condition not met - boxImage: exists, isOpening: true");
    openButton->interactable = false;
    // OpenBox takes the front of the list, so an empty list must not get through. The flag keeps a
    // box from being opened twice.
    if (!currentRewardList.empty() && !isBoxOpened) openingCoroutine = StartRoutine(OpenBox());
}

void GachaBoxOpeningController::StartBoxOpening(std::vector<RewardItem> rewards) {
    // Checked before the reset, so that a refused start leaves the stage as it was.
    if (!closedBoxSprite || !openedBoxSprite) return log::Error("Box images not set!");
    // Goes first, since it clears the list and frees the spawn button. The rewards came by value,
    // so moving them leaves testRewards intact for the next click.
    ResetBox();
    spawnButton->interactable = rewards.empty();
    currentRewardList = std::move(rewards);
    openingCoroutine = StartRoutine(DropBox());
}

void GachaBoxOpeningController::ResetBox() {
    openingCoroutine.Stop();
    tween::Kill(this);
    ClearRewards();
    ClearEffect();
    openButton->interactable = false;
    spawnButton->interactable = true;
    isBoxOpened = false;
    currentRewardList.clear();
    boxImage->SetActive(false);
    boxImage->GetNode().SetAnchoredPosition(originalBoxPosition);
    boxImage->GetNode().SetScale(originalBoxScale);
}

void GachaBoxOpeningController::PlayRarityEffect(const std::vector<RewardItem>& rewards) {
    if (rewards.empty()) return;
    ClearEffect();
    auto effects = effectParent->Children();
    // Only the local list shrinks; other children of the parent stay in the scene.
    std::erase_if(effects, [this](const Ref<Node>& effect) {
        return effect->name != normalEffectName && effect->name != rareEffectName && effect->name != epicEffectName;
    });
    if (effects.empty()) return log::Warn("No valid effects found. Available children: {}", effectParent->ChildCount());
    currentEffectInstance = Random::Cosmetic().Pick(effects);
    currentEffectInstance->SetActive(true);
}

void GachaBoxOpeningController::ClearEffect() {
    // The reference is emptied as it is read, so a second call finds nothing to hide.
    if (const auto effect = std::exchange(currentEffectInstance, {})) effect->SetActive(false);
}

Routine GachaBoxOpeningController::DropBox() {
    ShowBox(closedBoxSprite);
    // The box starts at its own x but at boxDropStartY, and moves to its resting place.
    boxImage->GetNode().SetAnchoredPosition({originalBoxPosition.x, boxDropStartY});
    co_await tween::AnchorMove(boxImage->GetNode(), originalBoxPosition, boxDropDuration)
        .SetEase(boxDropEase)
        .AlsoOwnedBy(this);
    openButton->interactable = true;
}

Routine GachaBoxOpeningController::OpenBox() {
    ShowBox(openedBoxSprite);
    PlayRarityEffect(currentRewardList);
    isBoxOpened = true;
    // The shake runs alongside the flight and is awaited last. Without a template the flight is
    // skipped, but the spawn button still waits for the shake.
    const Tween shake =
        tween::ShakeScale(boxImage->GetNode(), boxShakeDuration, {boxShakeStrength, boxShakeVibrato}).AlsoOwnedBy(this);

    const RewardItem first = currentRewardList.front();
    if (first.build) co_await FlyOut(first.build, first.spawnPosition);
    co_await shake;
    spawnButton->interactable = true;
}

// The template is taken by value, so the coroutine's frame holds its own copy while it is
// suspended.
Routine GachaBoxOpeningController::FlyOut(scene::Template<Node> build, Vec2 from) {
    Ref<Node> reward;
    scene::BuildApart([&] { reward = build(*rewardActiveParent); });
    reward->SetAnchoredPosition(from);
    reward->SetScale(rewardStartScale);
    // Growth and movement run together, by default for 0.5 s and 0.8 s; awaiting both covers
    // either being the longer.
    const Tween growth =
        tween::Scale(reward, rewardEndScale, rewardScaleDuration).SetEase(rewardScaleEase).AlsoOwnedBy(this);
    co_await tween::AnchorMove(reward, rewardCenterPosition, rewardMoveDuration)
        .SetEase(rewardMoveEase)
        .AlsoOwnedBy(this);
    co_await growth;
}

void GachaBoxOpeningController::ShowBox(Sprite look) {
    boxImage->SetActive(true);
    boxImage->sprite = look;
    // Follows the change of sprite, because the size is taken from the sprite shown.
    boxImage->SetNativeSize();
}

}  // namespace bf
