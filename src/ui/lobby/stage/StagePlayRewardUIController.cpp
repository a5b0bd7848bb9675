/*
 * Shows what a stage has paid and leads the player out through a save. SetOnUI stores the rewards
 * and picks a look: the early looks leave through LeaveEarlyStage, the later one through Receive
 * or ReceiveForAd. Each way saves first and shows the reward popup from the save's callback, and
 * closing this panel then runs the caller's OnClose. Only the ad path grants anything, as the
 * rewards were granted before the panel opened.
 */
#include "ui/lobby/stage/StagePlayRewardUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/NormalMode.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/LoadingPopup.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/ads/AdMgr.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

constexpr auto kAdPlacement = PollenEventController::AdPlacement::ad_rewarded_stage_chest;
constexpr float kSecondsUntilPlainReceive = 1.5f;
/// Beyond this many early defeats, losing the first stages stops paying.
constexpr int kPaidDefeats = 2;

// Fixes what the next battle pays as its repeat reward. With three early defeats, a retry or a
// stage up to 1-2 gets an empty list; with two defeats, or on going on to stage 1-3, the stage's
// own repetition reward is set.
void SetNextRepeatReward(bool isRetry) {
    const Stage& stage = GameManager::Instance()->CurrentStage();
    const bool isEarlyStage = stage.chapter_id == 1 && stage.stage_id <= 2;
    const bool isUnpaid =
        PlayerDataArchive::Instance()->DefeatCountBefore2Stage > kPaidDefeats && (isRetry || isEarlyStage);
    GameModeManager::Instance()->GetNormalModeController()->SetDefaultReward(
        isUnpaid ? RewardList() : StageDataArchive::Instance()->GetStageData(stage)->GetRepetitionReward(1));
}

}  // namespace

void StagePlayRewardUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveButton_star3, this, &StagePlayRewardUIController::Receive);
    receiveNoAdsButton_star3->OnClick.Add(this, [this] {
        // Blocks a second press while the save runs; OfferReceiveButtons makes the button
        // pressable again at the next showing.
        receiveNoAdsButton_star3->interactable = false;
        Receive();
    });
    adsReceiveButton_star3->OnClick.Add(this, &StagePlayRewardUIController::ReceiveForAd);
    OnTap(nextButton_stage1_2, this, [this] { LeaveEarlyStage(false); });
    OnTap(retryButton_stage1_2_defeat, this, [this] { LeaveEarlyStage(true); });
}

void StagePlayRewardUIController::SetOnUI(bool isVictory, const RewardList& currentReceiveReward, Action onClose) {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    OnClose = std::move(onClose);
    // Must be stored before Show, which builds its cells from this list.
    rewards = currentReceiveReward;
    // Drops a delay still pending from an earlier showing, which would otherwise reveal the plain
    // button too soon or where no ad is offered.
    tween::Kill(receiveButton_star3);

    if (StageDataArchive::Instance()->IsSameStageState(BFR::Constants::UnlockDoubleRewardStage)) {
        Show(star3);
        OfferReceiveButtons(isVictory);
    } else {
        Show(isVictory ? stage1_2 : stage1_2_defeat);
    }
}

void StagePlayRewardUIController::Show(Look& shown) {
    // Clears the cells of all three looks, not just the shown one, so a hidden look keeps none
    // from an earlier result.
    for (Look* look : {&stage1_2, &stage1_2_defeat, &star3}) {
        look->popupObject->SetActive(look == &shown);
        look->rewardItemPool.ReleaseAll(look->cells);
    }
    for (const ItemCount& reward : rewards) {
        const auto cell = shown.cells.emplace_back(shown.rewardItemPool.Get());
        cell->SetReward(reward);
        cell->GetNode().SetAsLastSibling();
    }
}

void StagePlayRewardUIController::OfferReceiveButtons(bool isVictory) {
    titleText_star3->LocalizeByKey(isVictory ? "stage_result_victory" : "text_rewards");
    const bool offersAd = GameManager::Instance()->IsDoubleStageRewardAds;
    adsReceiveButton_star3->SetActive(offersAd);
    // With an ad on offer this button stays hidden until the delay below ends; without one,
    // receiveNoAdsButton_star3 takes its place and this one never shows.
    receiveButton_star3->SetActive(false);
    receiveNoAdsButton_star3->SetActive(!offersAd);
    receiveNoAdsButton_star3->interactable = true;
    if (!offersAd) return;

    PollenEventController::RewardedOffer(kAdPlacement);
    // The button itself owns the delay, which is how SetOnUI can cancel it.
    tween::Delay(receiveButton_star3, kSecondsUntilPlainReceive, [this] { receiveButton_star3->SetActive(true); });
}

void StagePlayRewardUIController::Receive() {
    BFNetworkManager::Instance()->SaveData(
        this, [this] { RewardFx(1); }, true);
}

void StagePlayRewardUIController::ReceiveForAd() {
    // Checked before the loading popup opens and the button is disabled, so this early return has
    // nothing to undo.
    if (!purchase::HasRoomFor(rewards)) return;
    LoadingPopup::Instance()->SetOnUI();
    adsReceiveButton_star3->interactable = false;
    // An ad that is closed early both closes and fails, and the loading popup is held only once.
    const Action release = [this, isHeld = std::make_shared<bool>(true)] {
        adsReceiveButton_star3->interactable = true;
        // All copies of this action share the flag. If an ad fails and then closes, the first call
        // finds true and closes the popup, and the second finds false and leaves it alone.
        if (std::exchange(*isHeld, false)) LoadingPopup::Instance()->CloseUI();
    };
    const Action onFailed = [release] {
        release();
        InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_ads_empty");
    };
    AdMgr::Instance()->ShowRewardedAd(
        this, kAdPlacement, [this](bool) { GrantAgain(); }, onFailed, release);
}

void StagePlayRewardUIController::GrantAgain() {
    // The first share was granted before the panel opened, so granting the list once more makes it
    // double. RewardFx(2) then shows both shares together.
    for (const ItemCount& reward : rewards) ItemConfig::ReceiveReward(reward, "stage_chest_reward_ads");
    const auto showDoubled = [this] {
        adsReceiveButton_star3->interactable = true;
        RewardFx(2);
        WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh();
    };
    BFNetworkManager::Instance()->SaveData(this, showDoubled, true);
}

void StagePlayRewardUIController::RewardFx(int multiple) {
    RewardList shown;
    // Listed again and merged there, not multiplied: the count of a unit or a hero is its id.
    for (int i = 0; i < multiple; ++i) shown.insert(shown.end(), rewards.begin(), rewards.end());
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward,
                                                   Owner(this).Bind([this] { CloseUI(); }), shown);
}

void StagePlayRewardUIController::LeaveEarlyStage(bool isRetry) {
    // CloseUI comes first, so the caller's OnClose has already run when the repeat reward is
    // worked out from the current stage.
    const Action leave = [this, isRetry] {
        CloseUI();
        SetNextRepeatReward(isRetry);
    };
    const auto showRewards = [this, isRetry, leave] {
        if (isRetry) GameManager::Instance()->SetRetry();
        // With nothing to show, the reward popup is skipped and the panel leaves at once.
        if (rewards.empty()) return leave();
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, Owner(this).Bind(leave),
                                                       rewards);
    };
    BFNetworkManager::Instance()->SaveData(this, showRewards, true);
}

void StagePlayRewardUIController::CloseUI() {
    backButtonType = BackButtonType::None;
    PanelController::CloseUI();
    // The callback is taken out of the field before it runs, so a second CloseUI does not repeat
    // it, and one that opens this panel again can store a new OnClose without losing it.
    if (const Action onClose = std::exchange(OnClose, {})) onClose();
}

}  // namespace bf
