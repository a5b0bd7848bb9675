/*
 * Runs the popup that sells a star pass's premium track. Opening it blocks closing for a moment,
 * fills the reward rows and, where a skeleton exists, starts an endless showcase that closing must
 * stop. A purchase closes the popup and refreshes the pass screen behind it.
 */
#include "ui/events/star_pass/PremiumPackageUiController.h"

#include <algorithm>

#include "config/quests/AchievementConfig.h"
#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "data/stage/StageDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

constexpr float kCloseDelay = 1.5f;
constexpr float kCloseFade = 0.5f;

/// The showcase's clips, in turn: the knight, the musketeer and the shield bearer, each in its three forms.
constexpr std::array animationNames{"03_knight", "07_rifleman", "15_shield_knight"};
/// What a missing clip waits, so that the loop never spins.
constexpr float kShortestTurn = 1;

}  // namespace

void PremiumPackageUiController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &PremiumPackageUiController::CloseUI);
    OnTap(buyButton, this, &PremiumPackageUiController::Buy);
    ProductType = AchievementUIController::ProductOf(Difficulty);
}

void PremiumPackageUiController::SetOnUI() {
    // Tested before the base call opens the panel. A repeated call while open must not set the bar
    // again, since CloseUI steps back to the previous state just once.
    if (!IsOpen()) TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    PanelController::SetOnUI();
    LockCloseButton();
    RefreshUI();
    // The handle guards against a second loop driving the same skeleton when the popup is shown
    // again while open.
    if (skeleton && !UnitPromotionAnimationCoroutine)
        UnitPromotionAnimationCoroutine = StartRoutine(ShowOffPromotions());
}

void PremiumPackageUiController::CloseUI() {
    // Also tested before the base call, so that closing a popup that is not open leaves the bar
    // alone.
    if (IsOpen()) TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
    UnitPromotionAnimationCoroutine.Stop();
}

void PremiumPackageUiController::RefreshUI() {
    buyButton->SetActive(CanBuy());
    ShowPrice(buyButton);
    totalPremiumRewards->Show(RewardsUpTo(AchievementConfig::MaxNeedStar.ValueOr(Difficulty)));
    // Build makes this row only where there is no showcase, so on Hard the refresh ends here.
    if (!receivablePremiumRewards) return;
    const RewardList receivable = RewardsUpTo(StageDataArchive::Instance()->GetCurrentStarCount(Difficulty));
    receivablePremiumRewards->Show(receivable);
    // Hides the parent rather than the row, so that the heading does not stay behind above an
    // empty list.
    receivablePremiumRewards->GetNode().Parent()->SetActive(!receivable.empty());
}

bool PremiumPackageUiController::CanBuy() const { return !AchievementUIController::IsPremiumOwned(Difficulty); }

std::string PremiumPackageUiController::NameBought() const {
    return LocalizationManager::Instance()->GetText(AchievementUIController::TitleKeyOf(Difficulty));
}

void PremiumPackageUiController::ShowPurchase(const RewardList&) {
    CloseUI();
    AchievementUIController::Of(Difficulty)->RefreshUI();
}

// Closing is blocked at once. The tween waits 1.5 s, allows closing as the fade begins, and
// reaches full opacity at 2 s. An earlier tween is killed first, or its OnStart could lift the new
// lock too soon.
void PremiumPackageUiController::LockCloseButton() {
    tween::Kill(closeButtonCanvasGroup);
    closeButtonCanvasGroup->alpha = 0;
    AllowClosing(false);
    tween::Fade(closeButtonCanvasGroup, 1, kCloseFade).SetDelay(kCloseDelay).RealTime().OnStart([this] {
        AllowClosing(true);
    });
}

// Button and back key change together; with only the button locked, the back key could still close
// the popup.
void PremiumPackageUiController::AllowClosing(bool isAllowed) {
    closeButton->interactable = isAllowed;
    backButtonType = isAllowed ? BackButtonType::Close : BackButtonType::Ignore;
}

RewardList PremiumPackageUiController::RewardsUpTo(int stars) const {
    RewardList rewards = AchievementConfig::GetTotalPreminumReward(Difficulty, stars);
    // Puts the highest item idx first; being stable, the sort keeps entries of equal idx in their
    // given order.
    std::ranges::stable_sort(rewards, std::greater{}, &ItemCount::idx);
    return rewards;
}

Routine PremiumPackageUiController::ShowOffPromotions() {
    skeleton->SetData("promotion_showcase");
    // Turns 0, 1, 2 play the three clips and turn 3 starts over with the first. The loop has no
    // end of its own and runs until CloseUI stops the handle.
    for (size_t turn = 0;; ++turn) {
        const char* clip = animationNames[turn % animationNames.size()];
        skeleton->Play(clip);
        co_await WaitSeconds(std::max(skeleton->Duration(clip), kShortestTurn));
    }
}

}  // namespace bf
