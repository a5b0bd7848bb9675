#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class DeployUnitMenuUI;
class DeployUnitSlotUI;

/// The deck editor. Every game mode has a deck of its own; a slot can be filled or given another unit, but not emptied.
/// The stage deck is left with OK, and the others only by starting their battle.
class DeployUIController : public SinglePanel<DeployUIController> {
public:
    static DeployUIController& Build(Node& parent);

    Ref<DeployUnitMenuUI> unitMenuUI;
    /// The copy that is being edited: unit ids, by slot.
    std::vector<int> CurrentDeck;

    Enums::GameMode CurrentGameMode() const { return currentGameMode; }
    /// Whether the deck being edited may not hold the unit.
    bool IsBanned(int unitId) const;

    using PanelController::SetOnUI;
    void SetOnUI(Enums::GameMode mode);
    void CloseUI() override;

    void RefreshUnitsInfo();
    void RefreshUnitMenuUI();
    Ref<DeployUnitSlotUI> GetUnitSlot(int position) const { return unitSlots.at(position); }

protected:
    void OnCreate() override;

private:
    void LoadDeck();
    void SelectSlot(int index);
    void MarkSlot(int index);
    void Commit(Action then);
    void StartBattle();

    Ref<Button> okButton, battleButton;
    std::vector<Ref<DeployUnitSlotUI>> unitSlots;
    /// Stands in the menu's place until a slot is chosen.
    Ref<Node> hintObj;

    Enums::GameMode currentGameMode = Enums::GameMode::NormalMode;
    std::vector<int> PrevDeck;
    Action onClose;
};

}  // namespace bf
