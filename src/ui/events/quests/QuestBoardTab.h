#pragma once

#include "support/time/TimeSpan.h"
#include "ui/events/quests/ChallengeTab.h"

namespace bf {

class Button;
class ChallengeItem;
class Image;
class Label;
class LocalizedTMP;
class RewardItem;
class ScrollView;

/// The counter of a quest family's points, which stops at what the last box needs.
class ChallengePointStateObject : public Component {
public:
    static ChallengePointStateObject& Build(Node& parent);

    void Initialize(Enums::ChallengeType challengeType);
    void RefreshUI();

private:
    Ref<Image> iconImage;
    Ref<Label> pointText;
    Enums::ChallengeType family = Enums::ChallengeType::Daily;
};

/// A box on the point gauge. A tap tells what is inside or, once the points suffice, opens it.
class DailyWeeklyRewardItem : public Component {
public:
    static DailyWeeklyRewardItem& Build(Node& parent, int needPoint);

    void Initialize(Enums::ChallengeType family, int number, Ref<ChallengeTab> ownTab);
    void RefreshUI();

private:
    bool IsReached() const;
    void Open();

    Ref<RewardItem> rewardItem;
    Ref<Node> noti;
    Ref<Node> receivedObject;

    Enums::ChallengeType challengeType = Enums::ChallengeType::Daily;
    int rewardNumber = 0;
    Ref<ChallengeTab> tab;
};

/// The tab of the daily or of the weekly quests: their rows, the gauge that claimed quests fill with points, the boxes
/// along it and the time until all starts again.
class QuestBoardTab : public ChallengeTab {
public:
    static constexpr float kEmptyGauge = 36;
    static constexpr float kFullGauge = 700;

    void Initialize() override;
    void RefreshUI() override;
    void SetOnOff(bool isOn) override;
    bool HasReward() const override;
    /// Lets the gauge grow to the present points.
    void GaugeRefresh();
    void UpdateRemainingTime(TimeSpan remaining);

protected:
    explicit QuestBoardTab(Enums::ChallengeType family) : family(family) {}

    /// Lays the tab out on its node, a column.
    void OnAttach() override;
    void RefreshAfterClaim() override;

private:
    bool IsDaily() const { return family == Enums::ChallengeType::Daily; }
    float GaugeWidth() const;
    void ShowPointsAtOnce();

    Ref<ScrollView> list;
    std::vector<Ref<DailyWeeklyRewardItem>> rewardItemList;
    Ref<ChallengePointStateObject> pointStateObject;
    Ref<Node> progressGaugeRect;
    Ref<LocalizedTMP> remainTimeText;

    Enums::ChallengeType family;
    std::vector<Ref<ChallengeItem>> rows;
};

class DailyChallengeTab : public QuestBoardTab {
public:
    DailyChallengeTab() : QuestBoardTab(Enums::ChallengeType::Daily) {}
};

class WeeklyChallengeTab : public QuestBoardTab {
public:
    WeeklyChallengeTab() : QuestBoardTab(Enums::ChallengeType::Weekly) {}
};

}  // namespace bf
