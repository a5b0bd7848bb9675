#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/Singleton.h"

namespace bf {

class BubbleAnimationController;
class LocalizedTMP;

/// The bubble that names an item, describes it and says how much of it the player holds. It follows its target and
/// closes at the next touch.
class BubblePreset_RewardInfoText : public Component {
public:
    static BubblePreset_RewardInfoText& Build(Node& parent);

    /// `offset` moves the body sideways from the tail.
    void SetOnUI(const ItemCount& item, Ref<Node> target, float offset, Action onStop);
    /// False for a kind that has no bubble.
    bool SetInfoText();
    void Stop();

private:
    void OnFrame() override;

    void Follow();

    Ref<BubbleAnimationController> bubbleAnimationController;
    Ref<LocalizedTMP> titleTMP, infoTMP, possessTMP;
    Ref<Node> bodyRect;

    ItemCount itemData;
    Ref<Node> target;
    float offset = 0;
    /// The presses up to the tap that opened it; the next one closes it.
    int64_t pressesWhenOpened = 0;
};

/// Explains a tapped reward icon, with the scene's one bubble.
class BubbleTextManager : public WithFirstInstance<BubbleTextManager> {
public:
    static BubbleTextManager& Build(Node& parent);

    /// `onStop` runs when a touch or another bubble ends this one.
    void Play(const ItemCount& itemData, Ref<Node> target, Action onStop = {});
    void Stop() { rewardInfoBubble->Stop(); }

private:
    Ref<BubblePreset_RewardInfoText> rewardInfoBubble;
};

}  // namespace bf
