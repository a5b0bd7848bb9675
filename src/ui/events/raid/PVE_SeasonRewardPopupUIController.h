#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/panel/PanelController.h"

namespace bf {

class RewardRow;
class SpriteChangeController;

/// Last week's rank in the raid, with the reward that has already been granted for it.
class PVE_SeasonRewardPopupUIController : public SinglePanel<PVE_SeasonRewardPopupUIController> {
public:
    static PVE_SeasonRewardPopupUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// The rank counts from 1; the week paid began `weeksAgo` weeks before this one, 0 when that is unknown.
    void SetOnUI(int prevRank, RewardList rewards, int weeksAgo);

protected:
    void OnCreate() override;

private:
    void Receive();

    RewardList previousRankRewards;

    Ref<LocalizedTMP> titleText;
    Ref<LocalizedTMP> rankingText;
    Ref<SpriteChangeController> pinSpriteController;
    Ref<RewardRow> rewardRow;
    Ref<Button> receiveButton;
};

}  // namespace bf
