#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

class CollectionRewardItem;
class RewardItem;

/// Shows what the player has just been granted, and sends each reward flying to where it is counted. It closes at a tap
/// or after two seconds, then hands over to the unlock announcements and to the caller's close action.
class InstantRewardUIController : public SinglePanel<InstantRewardUIController> {
public:
    static InstantRewardUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// Shows the list as `ExchangeReward` makes it.
    void SetOnUI(Enums::InstantRewardType rewardType, Action onClose, const RewardList& rewards);
    /// The same with the cards last; `onRewardFx` runs as each reward arrives.
    void SetOnUI(Enums::InstantRewardType rewardType, Action onRewardFx, Action onClose, const RewardList& rewards);
    /// A stage's rewards, unmerged, under a title of their own for VIPs.
    void SetOnUI_NormalMode(Enums::InstantRewardType rewardType, Action onClose, const RewardList& rewards);
    /// Unmerged, and nothing flies.
    void SetOnUI_UnitCard(Action onClose, const RewardList& rewards);
    void SetOnUI_CollectionReward(Enums::InstantRewardType rewardType, Action onClose, const RewardList& rewards);
    void CloseUI() override;

    /// Merges and sorts a list. A unit or hero that the player already had becomes its duplication reward, and a new
    /// one is left to its own announcement.
    static RewardList ExchangeReward(const RewardList& rewards);

protected:
    void OnCreate() override;

private:
    static constexpr int kColumns = 6;
    static constexpr float expand_layout_pos_y = 61;
    static constexpr float background_origin_scale = 273;
    static constexpr float background_expand_scale = 400;

    struct Showing {
        std::string titleKey;
        RewardList rewards;
        Action onClose;
        Action onRewardFx = {};
        bool fliesRewards = true;
        bool isCollection = false;
    };

    void Show(Showing showing);
    void Arrange(int cellCount, bool isLong);
    void PlayFlyEffects(const Action& onRewardFx);

    Ref<Button> touchPanel;
    Ref<Node> backgroundPanel;
    Ref<Node> rewardTextTransform;
    Ref<LocalizedTMP> rewardText;
    Ref<Node> rewardLayoutGroup;
    QuenPool<RewardItem> rewardItemPool;

    float origin_title_text_pos_y = 0;
    float origin_layoutgroup_pos_y = 0;
    float origin_layoutgroup_width = 0;
    std::vector<Ref<RewardItem>> cells;
    QuenPool<CollectionRewardItem> collectionPool;
    std::vector<Ref<CollectionRewardItem>> collectionCells;
    Action onClose;
};

}  // namespace bf
