/*
 * Shows two patrol rewards in one popup: the pile gathered so far, and a full sweep earned by
 * watching an ad. Both are computed from rates taken when the popup opens, and are kept in lists
 * that the claim methods grant as shown. The pile redraws itself on a timer for as long as the
 * popup is open.
 */
#include "ui/events/patrol/AutoSweepUIController.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/player/PlayerDataArchive.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using BFR::Constants::AutoSweepMaxTime;

constexpr float kRedrawSeconds = 300;
constexpr auto kSweepAd = purchase::AdPlacement::ad_rewarded_sweep;

}  // namespace

void AutoSweepUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveButton, this, &AutoSweepUIController::ReceiveReward);
    OnTap(sweepButton, this, [this] {
        if (purchase::IsUnderWay() || PlayerDataArchive::Instance()->PatrolAutoSweepCount < 1) return;
        // Room is checked before the ad, so nobody watches one for a reward that cannot be held.
        if (!purchase::HasRoomFor(totalRewardList)) return;
        purchase::WatchAd(this, kSweepAd, sweepButton, [this] { ReceiveTotalReward(); });
    });
    OnTap(closeButton, this, &AutoSweepUIController::CloseUI);
}

void AutoSweepUIController::SetOnUI() {
    PanelController::SetOnUI();
    // Has to come before RefreshUI, as both lists are worked out from these rates.
    baseRewardList = patrol::CurrentRates();
    RefreshUI();
}

void AutoSweepUIController::CloseUI() {
    PanelController::CloseUI();
    // The redraw timer renews itself each time it fires, so closing has to end it.
    tween::Kill(this);
}

void AutoSweepUIController::RefreshUI() {
    RefreshTotalReward();
    RefreshStackReward();
}

void AutoSweepUIController::RefreshTotalReward() {
    totalRewardList = patrol::Yield(baseRewardList, AutoSweepMaxTime);
    totalRewards->Show(totalRewardList);
    sweepButton->interactable = !baseRewardList.empty() && PlayerDataArchive::Instance()->PatrolAutoSweepCount > 0;
    if (sweepButton->interactable) PollenEventController::RewardedOffer(kSweepAd);
}

void AutoSweepUIController::RefreshStackReward() {
    rewardList = patrol::Yield(baseRewardList, patrol::StackedTime(AutoSweepMaxTime));
    stackRewards->Show(rewardList);
    receiveButton->interactable = !rewardList.empty();

    // Replaces the pending timer, so only one runs. If the pile is claimed 240 seconds after a
    // redraw, the next one comes at 540 seconds, not at 300.
    tween::Kill(this);
    tween::Delay(this, kRedrawSeconds, [this] { RefreshStackReward(); }).RealTime();
}

void AutoSweepUIController::ReceiveReward() {
    if (rewardList.empty() || !purchase::HasRoomFor(rewardList)) return;
    patrol::Grant(rewardList, "auto_sweep");
    PlayerDataArchive::Instance()->GetPatrol();
    // Comes after GetPatrol, so the stacked time is read anew for the pile that is left.
    RefreshStackReward();
}

void AutoSweepUIController::ReceiveTotalReward() {
    // The use is counted before RefreshTotalReward reads the count to set the button.
    PlayerDataArchive::Instance()->UsePatrolAutoSweep();
    // The grant sits in the capture, so it runs while the callback is being made, before Commit is
    // entered. The callback only shows what was granted.
    purchase::Commit(this, [this, granted = patrol::Grant(totalRewardList, "ads_auto_sweep")] {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, granted);
        RefreshTotalReward();
    });
}

}  // namespace bf
