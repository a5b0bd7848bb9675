#pragma once

#include "config/rewards/ItemConfig.h"
#include "engine/scene/Component.h"
#include "ui/kit/Theme.h"

namespace bf {

class Button;
class Image;
class Label;
class SkeletonGraphic;

/// One reward on a track of any pass: an item with its count or an idling figure, and the marks of its state.
class PassRewardCell : public Component {
public:
    enum class State { Unreached, Locked, Claimable, Taken };

    /// The name is the button's.
    static PassRewardCell& Build(Node& parent, std::string name, kit::Hue hue, Vec2 size);

    /// The state that these three facts give.
    static State StateOf(bool isReached, bool isOwned, bool isTaken);

    Ref<Button> button;
    Ref<Image> rewardImage;

    /// An empty reward leaves the cell dim and dead.
    void Show(const ItemCount& reward, State state);
    /// The bubble that tells what the reward is.
    void Explain() const;

private:
    void ShowReward();

    ItemCount reward;
    Ref<Label> rewardCount;
    Ref<SkeletonGraphic> unitSkeleton;
    Ref<Node> dimObject, activeObject, claimObject, checkObject, lockObject;
};

/// The number of a step on a pass's ladder, which turns gold once the step is reached.
class PassStepBadge : public Component {
public:
    static PassStepBadge& Build(Node& parent);

    void Show(int step, bool isReached);

private:
    Ref<Image> face;
    Ref<Label> stepText;
};

}  // namespace bf
