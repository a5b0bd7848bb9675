#pragma once

#include "config/quests/AttendantSevenDaysQuestConfig.h"
#include "core/QuenPool.h"

namespace bf {

class BubbleAnimationController;
class Button;
class Graphic;
class Label;
class LocalizedTMP;
class RewardItem;

/// Empty for an unknown type.
std::string SevenDaysTitleKey(Enums::AttendantQuestType type);

/// The tab of one day of the seven-day event: locked until the day comes, and ticked once its quests are all claimed.
class SevenDays_DayTabUI : public Component {
public:
    static SevenDays_DayTabUI& Build(Node& parent);

    std::function<void(int day)> OnClick;
    bool isSelected = false;

    void SetDayUI(int dayNumber);
    void RefreshUI();

private:
    Ref<Button> tabButton;
    Ref<LocalizedTMP> dayText;
    Ref<Node> selectedObject, completeObject, unlockObject, notiObject;
    int day = 0;
};

/// One quest of the seven-day event, with its rewards and the medals that it adds to the core track.
class SevenDays_QuestUI : public Component {
public:
    /// The gauge's width when empty and when full.
    static constexpr float kEmptyGauge = 17;
    static constexpr float kFullGauge = 600;

    static SevenDays_QuestUI& Build(Node& parent);

    void SetQuest(const AttendantSevenDaysQuestConfig::AttendantSevenDaysQuest& quest);
    void RefreshUI();
    bool IsReceivable() const;
    Ref<Node> GetReceiveButtonRect() const;

private:
    void OnCreate() override;
    int Progress() const;
    void SetTitle();
    void SetGauge();
    void SetButton();
    void Claim();

    Ref<Label> progressRewardText;
    QuenPool<RewardItem> rewardItemPool;
    Ref<LocalizedTMP> questTitleText;
    Ref<Node> gaugeRect;
    Ref<Button> receiveButton;
    Ref<Node> progressButtonObject;
    Ref<LocalizedTMP> progressButtonText;
    Ref<Node> completeObject;

    AttendantSevenDaysQuestConfig::AttendantSevenDaysQuest questData;
    std::vector<Ref<RewardItem>> rewardItemList;
};

/// A chest or the hero on the core track. A tap shows what it holds or, once the medals suffice, takes it.
class SevenDays_CoreRewardUI : public Component {
public:
    /// `x` counts from the left end of the parent, the core bar.
    static SevenDays_CoreRewardUI& Build(Node& parent, Enums::AttendantQuestCoreRewardType type, float x);

    void SetCoreReward(Enums::AttendantQuestCoreRewardType type, int index);
    void RefreshUI();

private:
    bool IsReached() const;
    bool IsTaken() const;
    void Preview();
    void Take();

    Ref<Button> button;
    /// The chest or the hero, grey until it is reached.
    Ref<Graphic> picture;
    Ref<Component> attentionAnimation;
    Ref<Node> notiObject, receivedCheckObject;
    Ref<Label> progressText;
    Ref<BubbleAnimationController> rewardBubbleController;
    QuenPool<RewardItem> rewardItemPool;

    std::vector<Ref<RewardItem>> rewardItemList;
    Enums::AttendantQuestCoreRewardType rewardType{};
    int coreRewardIndex = 0;
};

}  // namespace bf
