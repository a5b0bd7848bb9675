/*
 * Grants a daily reward as the popup opens, then only presents it. OpenIfDue waits, asks IsDue and
 * opens; SetOnUI stamps the day, grants the reward and can save both. LayOut must have filled in
 * the terms and the widgets before OnCreate runs, since OnCreate draws the reward from them.
 */
#include "ui/shop/offers/vip/DailyRewardPopup.h"
#include "battle/flow/GameManager.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/time/Calendar.h"
#include "ui/lobby/tutorial/TutorialManager.h"
#include "ui/shop/offers/shared/Offers.h"

namespace bf {

void DailyRewardPopup::OnCreate() {
    PanelController::OnCreate();
    rewardItem->SetReward(reward);
    OnTap(okButton, this, [this] {
        okButton->interactable = false;
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, {reward});
        CloseUI();
    });
}

void DailyRewardPopup::SetOnUI(bool save) {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    okButton->interactable = true;

    // Stamp and grant both come before the save, so that one save holds the two together.
    purchase::Record(product).UpdateLastRewardTime();
    ItemConfig::ReceiveReward(reward, source);
    if (save) BFNetworkManager::Instance()->SaveData(true);
}

void DailyRewardPopup::CloseUI() {
    backButtonType = BackButtonType::None;
    PanelController::CloseUI();
}

// Compares dates, not 24 hours: a reward taken at 23:50 is due again once Today() gives the next
// date.
bool DailyRewardPopup::IsDue() const {
    return offers::IsOwned(product) && purchase::Record(product).last_reward_date.Date() < calendar::Today();
}

void DailyRewardPopup::OpenIfDue(float delay) {
    // The conditions are checked after the wait, as the player may have left the lobby meanwhile.
    tween::Delay(this, delay, [this] {
        const bool isInLobby = GameManager::Instance()->CurrentGameState() == Enums::GameState::Main;
        if (isInLobby && !TutorialManager::Instance()->IsTutorialPlay() && IsDue()) SetOnUI(true);
    }).RealTime();
}

}  // namespace bf
