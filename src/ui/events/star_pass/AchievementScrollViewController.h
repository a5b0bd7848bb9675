#pragma once

#include "core/Enums.h"
#include "ui/events/passes/PassRewardCell.h"

namespace bf {

class ScrollView;

/// One row of the star pass: its star count between its free and its premium reward. Every row counts as reached.
class AchievementItem : public Component {
public:
    static constexpr float kHeight = 250;

    static AchievementItem& Build(Node& parent);

    Ref<PassRewardCell> reward_normal, reward_premium;

    void Initialized(Enums::StageDifficulty difficulty, int achievement_idx);

private:
    void OnCreate() override;
    void RefreshUI();
    PassRewardCell::State StateOf(bool isFree) const;
    void Claim(bool isFree);

    Ref<Image> star_obj;
    Ref<Label> star_text;
    Enums::StageDifficulty difficulty = Enums::StageDifficulty::Normal;
    int achievement_idx = 0;
};

/// The list of the star pass. However long the table, it holds only a few more rows than fit the screen, and moves
/// them along as it scrolls.
class AchievementScrollViewController : public Component {
public:
    static AchievementScrollViewController& Build(Node& parent);

    /// Makes the rows, the first time.
    void Initialize(Enums::StageDifficulty difficulty);
    /// Scrolls to the first row beyond the player's stars and redraws the rows.
    void FocusMaximumAchievement();
    /// The free reward of the first row, while the list is at its top.
    Ref<Button> FirstAchievementButton() const;

private:
    static constexpr int extraSize = 4;

    void BindRows();

    Ref<ScrollView> scrollRect;
    Ref<Node> contentRect, emptyGauge, fillGauge;
    std::vector<Ref<AchievementItem>> achievementItemList;
    Enums::StageDifficulty stageDifficulty = Enums::StageDifficulty::Normal;
    int contentMaxCount = 0;
    int visibleContentCount = 0;
    int firstBoundRow = -1;
};

}  // namespace bf
