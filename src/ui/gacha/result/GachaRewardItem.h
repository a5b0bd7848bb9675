#pragma once

#include "core/rewards/RewardItem.h"

namespace bf {

class AlbumCardItem;

/// One cell of a reveal. It pops in with a flash, and an album card that was owned already turns into what replaced it.
class GachaRewardItem : public Component {
public:
    static GachaRewardItem& Build(Node& parent) { return BuildSized(parent, 184, 0.56f); }
    static GachaRewardItem& BuildLarge(Node& parent) { return BuildSized(parent, 280, 1.3f); }

    void SetItem(const ItemCount& reward);
    void ChangeDuplicatedReward(const ItemCount& reward);
    /// Marks the card as one that was owned, and changes it after so many real seconds.
    void TurnInto(const ItemCount& replacement, float delay);
    /// Shown, the cell grows to its full size in `popSeconds` of game time.
    void SetOnOff(bool on, float popSeconds = 0.25f);

private:
    static GachaRewardItem& BuildSized(Node& parent, float rewardSize, float cardScale);

    Ref<RewardItem> rewardItem;
    Ref<AlbumCardItem> AlbumCard;
    Ref<Node> effectObject;
    Ref<Node> duplicatedFx;
};

}  // namespace bf
