#pragma once

#include "core/panel/PanelController.h"
#include "ui/events/patrol/PatrolRewards.h"

namespace bf {

class RewardRow;

/// The patrol in one small popup, with the pile and the ad sweep side by side. Its pile stops growing at the length of
/// a sweep. No screen of the game leads here.
class AutoSweepUIController : public SinglePanel<AutoSweepUIController> {
public:
    static AutoSweepUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    void RefreshTotalReward();
    void RefreshStackReward();
    void ReceiveReward();
    void ReceiveTotalReward();

    Ref<RewardRow> stackRewards, totalRewards;
    Ref<Button> sweepButton, receiveButton, closeButton;
    patrol::Rates baseRewardList;
    RewardList rewardList, totalRewardList;
};

}  // namespace bf
