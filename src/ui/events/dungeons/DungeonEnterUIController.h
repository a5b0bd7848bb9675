#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class BubbleAnimationController;
class RewardRow;

/// Shows a dungeon's next level and what it pays. Entering leads to the deck editor; sweeping spends a ticket on the
/// full reward of the level below.
class DungeonEnterUIController : public SinglePanel<DungeonEnterUIController> {
public:
    static DungeonEnterUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::Dungeon dungeon);
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    bool CanSpendTicket() const;
    void Enter();
    void Sweep();
    void ExplainBossReward();

    Enums::Dungeon SelectedDungeon{};
    /// The level to play next.
    int BestLevel = 1;

    Ref<LocalizedTMP> nameText, descriptionText, rewardLabelText;
    Ref<Image> picture, ticketIcon;
    Ref<Label> levelText, ticketText;
    Ref<RewardRow> rewardRow;
    Ref<Button> closeButton, enterButton, sweepButton, bossInfoButton;
    Ref<BubbleAnimationController> bossInfoBubble;
};

}  // namespace bf
