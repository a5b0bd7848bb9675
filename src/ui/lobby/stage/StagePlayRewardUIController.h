#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

class RewardItem;

/// Shows the rewards that a stage has just paid, and saves them when they are taken. From the third stage on an ad can
/// double them; before that, its one button also fixes the repeat reward of the next battle.
class StagePlayRewardUIController : public SinglePanel<StagePlayRewardUIController> {
public:
    static StagePlayRewardUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// The rewards are granted already.
    void SetOnUI(bool isVictory, const RewardList& currentReceiveReward, Action onClose);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    /// One of the three layouts.
    struct Look {
        Ref<Node> popupObject;
        QuenPool<RewardItem> rewardItemPool;
        std::vector<Ref<RewardItem>> cells;
    };

    void Show(Look& look);
    void OfferReceiveButtons(bool isVictory);
    void Receive();
    void ReceiveForAd();
    void GrantAgain();
    void RewardFx(int multiple);
    void LeaveEarlyStage(bool isRetry);

    Look stage1_2, stage1_2_defeat, star3;
    Ref<Button> nextButton_stage1_2, retryButton_stage1_2_defeat;
    Ref<Button> adsReceiveButton_star3, receiveButton_star3, receiveNoAdsButton_star3;
    Ref<LocalizedTMP> titleText_star3;

    RewardList rewards;
    Action OnClose;
};

}  // namespace bf
