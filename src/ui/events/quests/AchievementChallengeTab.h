#pragma once

#include "ui/events/quests/ChallengeTab.h"

namespace bf {

class Button;
class ChallengeItem;
class ScrollView;

/// The tab of the achievements, each at its current step. One button claims every step that has been reached.
class AchievementChallengeTab : public ChallengeTab {
public:
    void Initialize() override;
    void RefreshUI() override;
    void SetOnOff(bool isOn) override;
    bool HasReward() const override;

private:
    /// Lays the tab out on its node, a column.
    void OnAttach() override;
    void ReceiveAll();

    Ref<ScrollView> list;
    Ref<Button> receiveAllButton;

    std::vector<Ref<ChallengeItem>> achievementItemList;
};

}  // namespace bf
