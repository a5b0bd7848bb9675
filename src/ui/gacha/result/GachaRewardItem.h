#pragma once

#include "core/rewards/RewardItem.h"

namespace bf {

/// One cell of a reveal. It pops in with a flash, and an album card that was owned already turns into what replaced it.
class GachaRewardItem : public Component {
public:
    static GachaRewardItem& Build(Node& parent);

    void SetItem(const ItemCount& reward);
    void ChangeDuplicatedReward(const ItemCount& reward);
    void SetOnOff(bool on);

private:
    Ref<RewardItem> rewardItem;
    Ref<Node> effectObject;
    Ref<Node> duplicatedFx;
};

}  // namespace bf
