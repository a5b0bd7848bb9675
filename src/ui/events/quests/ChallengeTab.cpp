/*
 * Takes a claim through saving, the reward popup and the redraw that follows, either showing the
 * rewards at once or only after the save.
 */
#include "ui/events/quests/ChallengeTab.h"

#include "core/popups/LoadingPopup.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/NotiObject.h"
#include "data/cloud/BFNetworkManager.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

void ChallengeTab::SaveAndShow(const RewardList& rewards, Action onRewardFx) {
    // Shared by both callbacks, which can run after this method has returned. If the save ends
    // first, the flag is set and closing the popup brings up no loading popup.
    const auto isSaved = std::make_shared<bool>(false);
    const auto onSaved = [this, isSaved] {
        *isSaved = true;
        RefreshAfterClaim();
    };
    const auto awaitSave = [isSaved] {
        if (!*isSaved) LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    };
    BFNetworkManager::Instance()->SaveData(this, onSaved, false);
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, std::move(onRewardFx), awaitSave,
                                                   rewards);
}

void ChallengeTab::SaveThenShow(const RewardList& rewards) {
    // Holds its own copy of the rewards, as the caller's list may be gone when the save ends.
    const auto onSaved = [this, rewards] {
        RefreshAfterClaim();
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, rewards);
    };
    BFNetworkManager::Instance()->SaveData(this, onSaved, true);
}

void ChallengeTab::RefreshDot() { notiObject->SetActive(HasReward()); }

void ChallengeTab::RefreshAfterClaim() {
    RefreshUI();
    MainMenuUIController::Instance()->RefreshChallengeIcon();
}

}  // namespace bf
