/*
 * Shows a past week's rank and keeps its rewards until the button hands them to the instant reward
 * popup; the rank picks the medal.
 */
#include "ui/events/raid/PVE_SeasonRewardPopupUIController.h"

#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/events/raid/RaidRewards.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

using Season = PVE_SeasonRewardPopupUIController;

void Season::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveButton, this, &Season::Receive);
}

void Season::SetOnUI(int prevRank, RewardList rewards, int weeksAgo) {
    PanelController::SetOnUI();
    previousRankRewards = std::move(rewards);
    // Both 1 and 0, the unknown age, take the plain title.
    if (weeksAgo > 1)
        titleText->Localize("raid_ranking_result_title_weeks_ago", weeksAgo);
    else
        titleText->LocalizeByKey("raid_ranking_result_title");
    rankingText->Localize("raid_ranking_result_user_ranking", prevRank);
    rewardRow->Show(WithoutUnreleasedCards(previousRankRewards));
    // Rank 1 takes sprite 0 and rank 3 sprite 2; lower places have the medal hidden.
    pinSpriteController->SetActive(prevRank <= kMedalCount);
    pinSpriteController->SetSprite(prevRank - 1);
}

void Season::Receive() {
    // The list is taken out of the field, so a second tap cannot show the same rewards twice.
    if (const RewardList rewards = std::exchange(previousRankRewards, {}); !rewards.empty()) {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, rewards);
    }
    CloseUI();
}

}  // namespace bf
