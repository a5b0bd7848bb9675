#pragma once

#include "core/QuenPool.h"
#include "support/time/TimeSpan.h"
#include "ui/events/quests/ChallengeTab.h"

namespace bf {

class Button;
class Image;
class Label;
class LocalizedTMP;
class SpriteChangeController;

/// One reward of a login day; a tap tells what it is.
class AttendanceChallengeItemReward : public Component {
public:
    static AttendanceChallengeItemReward& Build(Node& parent);

    void Initialize(const ItemCount& item);

private:
    void OnCreate() override;

    Ref<Image> rewardImage;
    Ref<Label> rewardAmount;
    Ref<Button> button;
    ItemCount itemData;
};

/// One day of the login cycle: still to come, due or claimed.
class AttendanceChallengeItem : public Component {
public:
    /// The cycle's last day is the grand one.
    static AttendanceChallengeItem& Build(Node& parent, bool isGrand);

    void Initialize(int dayNumber, Ref<ChallengeTab> ownTab);
    void RefreshUI();
    /// Claims every due day, not only this one.
    void ReceiveReward();

private:
    Ref<LocalizedTMP> titleText;
    Ref<Button> rewardButton;
    Ref<Node> receivedObject;
    Ref<SpriteChangeController> frameSpriteController;
    Ref<Node> notiObject;
    QuenPool<AttendanceChallengeItemReward> rewardItemPool;

    std::vector<Ref<AttendanceChallengeItemReward>> shownRewards;
    Ref<ChallengeTab> tab;
    int day = 0;
};

/// The Login tab: the seven days of the cycle and the time until the next. Showing it claims every day that is due.
class AttendanceChallengeTab : public ChallengeTab {
public:
    void Initialize() override;
    void RefreshUI() override;
    void SetOnOff(bool isOn) override;
    bool HasReward() const override;
    void ReceiveReward();
    void UpdateRemainingTime(TimeSpan remaining);

private:
    /// Lays the tab out on its node, a column.
    void OnAttach() override;
    Routine ShowAfterOtherRewards(RewardList rewards);

    std::vector<Ref<AttendanceChallengeItem>> attendanceChallengeItemList;
    Ref<LocalizedTMP> timeLeftText;
};

}  // namespace bf
