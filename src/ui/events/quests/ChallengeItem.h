#pragma once

#include "config/rewards/ItemConfig.h"
#include "engine/scene/Node.h"

namespace bf {

class Button;
class ChallengeTab;
class LocalizedTMP;
class RewardItem;
class ScrollView;
class SpriteChangeController;

/// The row of one daily quest, weekly quest or achievement: its title, progress and reward, and a button that leads to
/// where the quest is done or, once it is, claims the reward.
class ChallengeItem : public Component {
public:
    /// In progress, claimable, claimed.
    BF_NESTED_ENUM(ChallengeClearType, None = 0, Reward = 1, Clear = 2);

    static constexpr float kEmptyGauge = 35;
    static constexpr float kFullGauge = 400;

    static ChallengeItem& Build(Node& parent);

    /// Redraws the rows, groups them by state in this order and scrolls the list to its top.
    static void RefreshList(const std::vector<Ref<ChallengeItem>>& rows, ScrollView& list,
                            std::initializer_list<ChallengeClearType> order);

    Enums::ChallengeType Type = Enums::ChallengeType::Daily;
    ChallengeClearType ClearType = ChallengeClearType::None;

    void Initialize_DailyWeekly(Enums::ChallengeType challengeType, int questMission, Ref<ChallengeTab> ownTab,
                                Action onGaugeRefresh);
    void Initialize_Achievement(Enums::ChallengeClearType challengeType, Ref<ChallengeTab> ownTab);
    void RefreshUI();

private:
    bool IsAchievement() const { return Type == Enums::ChallengeType::Achievement; }
    void OnCreate() override;
    void RefreshUI_DailyWeekly();
    void RefreshUI_Achievement();
    void ShowQuestTitle(int progress, int target);
    void ShowAchievementTitle(int target);
    void ShowState(ChallengeClearType state, float fraction);
    void Claim();
    void ClaimQuest();
    void ClaimAchievement();
    void Go();

    Ref<LocalizedTMP> titleText;
    Ref<RewardItem> rewardItem;
    Ref<Node> gaugeRect;
    Ref<LocalizedTMP> progressText;
    Ref<SpriteChangeController> cardSpriteCont;
    Ref<Node> clearObject;
    Ref<Button> claimButton, goButton;

    ItemCount reward;
    Enums::DailyChallengeType questKind{};  ///< Weekly quests have the same kinds.
    Enums::ChallengeClearType achievementChallengeType{};
    Ref<ChallengeTab> tab;
    Action OnGaugeRefresh;
};

/// The key of an achievement's title, in its revised wording where there is one.
std::string AchievementTitleKey(Enums::ChallengeClearType type);
/// Hard stages are counted on from the last Normal one.
int NormalStageCount();

}  // namespace bf
