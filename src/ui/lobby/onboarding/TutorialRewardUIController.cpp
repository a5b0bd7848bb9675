/*
 * Fills in the coin amount once at creation and, on each opening, keeps the claim button hidden
 * until no save data is being waited for. A tap asks for a save, whose callback opens the reward
 * display and then closes this panel. Closing hands control back to the opener through the
 * callback it passed in.
 */
#include "ui/lobby/onboarding/TutorialRewardUIController.h"

#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/cloud/BFNetworkManager.h"

namespace bf {

void TutorialRewardUIController::OnCreate() {
    PanelController::OnCreate();
    const int cardId = NewCardConfig::GetCardId(UnitConfig::GetUnitId(Enums::UnitType::Hobbit_Warrior));
    // Worked out once and kept in the field, so the label and the reward shown later carry the
    // same number.
    TutorialClearCoin = BFR::Constants::Tutorial_Clear_Reward + NewCardConfig::CardDict.at(cardId).GetUpgradeCost(0);
    rewardText->SetText(fmt::format("x{}", TutorialClearCoin));
    OnTap(rewardButton, this, &TutorialRewardUIController::TakeReward);
}

void TutorialRewardUIController::SetOnUI(Action whenClosed) {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    onClose = std::move(whenClosed);
    // TakeReward turns the button off, so a panel that is opened again has to turn it back on.
    rewardButton->interactable = true;
    StartRoutine(ShowButtonOnceSaved());
}

Routine TutorialRewardUIController::ShowButtonOnceSaved() {
    rewardButton->SetActive(false);
    co_await WaitWhile([] { return BFNetworkManager::Instance()->isWaitingForSaveData(); });
    rewardButton->SetActive(true);
}

void TutorialRewardUIController::TakeReward() {
    rewardButton->interactable = false;
    const auto showReward = [this] {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {},
                                                       {{Enums::ItemIndex::Gold, TutorialClearCoin}});
        CloseUI();
    };
    BFNetworkManager::Instance()->SaveData(this, showReward, true);
}

void TutorialRewardUIController::CloseUI() {
    PanelController::CloseUI();
    // The member is emptied before the call, so the callback runs once even if CloseUI is called
    // again, and it may set a new onClose without losing it.
    if (const Action whenClosed = std::exchange(onClose, {})) whenClosed();
    backButtonType = BackButtonType::None;
}

}  // namespace bf
