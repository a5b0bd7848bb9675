#pragma once

#include "engine/scene/Node.h"

namespace bf {

class AchievementUI;
class Button;
class LocalizedTMP;
class RewardItem;
class SkeletonGraphic;

/// The chapter's landmark in the middle of the lobby, as the way into the chapter pass. A plate below it says whether
/// rewards wait, or else how far the chapter has come and what its next stage pays.
class ChapterPassIcon : public Component {
public:
    /// The landmark stands on the middle of the parent.
    static ChapterPassIcon& Build(Node& parent);

    Ref<Node> receivableRewardObject;

    /// Also shows or hides the widget.
    void RefreshUI(int chapter);
    /// The lowest point of its plate, in world units.
    float Bottom() const;

private:
    static constexpr float kGaugeLength = 380;

    void OnCreate() override;
    void ShowProgress(int chapter);

    Ref<Button> chapterPassButton;
    Ref<SkeletonGraphic> currentChapterImage;
    Ref<Node> chapterPassObject, completeObject;
    Ref<Node> chapterPassProgress;
    Ref<LocalizedTMP> chapterPassProgressTMP;
    Ref<RewardItem> nextRewardItem;
    Ref<AchievementUI> achievementUI, achievementHardUI;
};

}  // namespace bf
