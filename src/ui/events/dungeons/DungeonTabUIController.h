#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class UIGrayscaleManager;

/// One dungeon's banner on the tab: its next level, its tickets and the way in, or its lock.
class DungeonSlotUI : public Component {
public:
    static DungeonSlotUI& Build(Node& parent, Enums::Dungeon dungeon);

    Enums::Dungeon DungeonType{};
    Ref<Button> enterButton;

    void RefreshUI();

private:
    void OnCreate() override;
    void Enter();
    void TellUnlockStage() const;

    Ref<UIGrayscaleManager> bannerEffect;
    Ref<LocalizedTMP> bestLevelText;
    Ref<Node> ticketObject;
    Ref<Label> ticketText;
    Ref<Button> lockButton;
};

/// The lobby's Dungeon tab, with a banner for each of the three daily dungeons.
class DungeonTabUIController : public SinglePanel<DungeonTabUIController> {
public:
    static DungeonTabUIController& Build(Node& parent);

    void SetOnUI_CustomSortingOrder() override;
    void CloseUI() override { ClosePanelImmediate(); }
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    void AddTickets();

    /// In the order of `Enums::Dungeon`.
    std::vector<Ref<DungeonSlotUI>> slots;
    /// For developers.
    Ref<Button> addTicketButton;
};

}  // namespace bf
