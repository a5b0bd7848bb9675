#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CardItem;

/// Confirms a card's level-up for which master cards of its tier stand in for the cards that are missing. The opener
/// offers it only when they and the gold suffice.
class UseMasterCardUIController : public SinglePanel<UseMasterCardUIController> {
public:
    static UseMasterCardUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// `onUpgrade` runs once the level-up is saved.
    void SetOnUI(int cardId, Enums::Tier tier, Action onUpgrade);

protected:
    void OnCreate() override;

private:
    void Confirm();

    Ref<CardItem> beforeCardItem, afterCardItem;
    Ref<LocalizedTMP> beforeLevelText, afterLevelText;
    Ref<Image> masterCardImage;
    Ref<Label> masterCardCountText;
    Ref<Button> upgradeButton, closeButton;
    Ref<Label> costText;

    int card_id = 0;
    Enums::Tier unit_tier{};
    Action OnUpgrade;
    int currentGauge = 0;
};

}  // namespace bf
