/*
 * Offers the timer boost in a popup, free the first time and for a rewarded ad after that. Both
 * ways meet in SaveAndBoost, which marks the free boost as spent, saves the player's data and
 * grants the boost from the save's callback. The HUD also calls BoostForAd directly, without
 * opening the popup.
 */
#include "battle/flow/hud/ReduceCooltimeAdsUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/RewardedAd.h"
#include "config/shop/AdsControllerConfig.h"
#include "core/panel/Controls.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "support/text/NumberFormat.h"
#include "ui/lobby/guide/GuideManager.h"

namespace bf {
namespace {

constexpr float kGuideDelay = 0.2f;  // real seconds, while the popup grows

}  // namespace

void ReduceCooltimeAdsUIController::OnCreate() {
    PanelController::OnCreate();
    backButtonType = BackButtonType::None;
    OnTap(freeButton, this, &ReduceCooltimeAdsUIController::SaveAndBoost);
    OnTap(adsButton, this, &ReduceCooltimeAdsUIController::BoostForAd);
    OnTap(closeButton, this, &ReduceCooltimeAdsUIController::CloseUI);
}

void ReduceCooltimeAdsUIController::SetOnUI() {
    PausingPanel::SetOnUI();
    const float boost = AdsControllerConfig::TimerBoost().factor_2;
    infoTMP->Localize("battle_fast_pu_info", [boost] { return FormatShortest(boost); });
    const bool isGift = !PlayerDataArchive::Instance()->UseFreeTimerBoost;
    freeButton->SetActive(isGift);
    adsButton->SetActive(!isGift);
    // The free offer has no close button, and the back key is set to None, so taking the gift is
    // the way on.
    closeButton->SetActive(!isGift);
    // The hand that led a new player here goes on to the one button of the free offer.
    if (isGift && PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser()) {
        GuideManager::Instance()->PlayGuideSimple(freeButton->GetNode(), true, kGuideDelay);
    }
}

void ReduceCooltimeAdsUIController::BoostForAd() {
    PlayRewardedAd(this, PollenEventController::AdPlacement::ad_rewarded_boost_cooltime, [this] { SaveAndBoost(); });
}

void ReduceCooltimeAdsUIController::SaveAndBoost() {
    // Set before the save so that the saved data includes it. After an ad it is already true and
    // setting it changes nothing.
    PlayerDataArchive::Instance()->SetUseFreeTimerBoost();
    const Action boost = [this] {
        // The battle may have ended by the time the callback runs. The boost is then left out, but
        // the popup still closes.
        if (GameManager::IsPlaying()) GameManager::Instance()->GrantTimerBoost();
        ShowNoAdsTickets();
        CloseUI();
    };
    BFNetworkManager::Instance()->SaveData(this, boost, true);
}

}  // namespace bf
