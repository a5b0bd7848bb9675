#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "core/rewards/RewardItem.h"

namespace bf {

class ColorNameController;

/// One reward of a season over its name: an item, or a trophy, portrait, frame or name effect as it will look.
class CollectionRewardItem : public Component {
public:
    static CollectionRewardItem& Build(Node& parent);
    /// Replaces the cells with one from the pool for each reward.
    static void FillFrom(QuenPool<CollectionRewardItem>& pool, std::vector<Ref<CollectionRewardItem>>& cells,
                         const RewardList& rewards);

    ItemCount rewardData;

    void SetReward(const ItemCount& item);
    void SetReceived() { normal_reward->SetReceive(); }

private:
    void OnCreate() override;

    Ref<RewardItem> normal_reward;
    Ref<Image> cosmeticImage;
    Ref<ColorNameController> name_effect_reward;
    Ref<Node> reward_name_effect;
    Ref<LocalizedTMP> captionText;
    Ref<Button> trophyButton;
};

}  // namespace bf
