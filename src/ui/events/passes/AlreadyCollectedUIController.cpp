/*
 * Looks up the duplication reward of a unit and shows its first entry, with a close button as the
 * only control.
 */
#include "ui/events/passes/AlreadyCollectedUIController.h"

#include "config/units/UnitConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardItem.h"

namespace bf {

void AlreadyCollectedUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &AlreadyCollectedUIController::CloseUI);
}

void AlreadyCollectedUIController::SetOnUI(Enums::UnitType unit) {
    PanelController::SetOnUI();
    const RewardList& exchange = UnitConfig::GetDuplicationReward(UnitConfig::GetUnitId(unit, true));
    exchangeItem->SetActive(!exchange.empty());
    // Some units may have no such reward; front() on an empty list is undefined.
    if (!exchange.empty()) exchangeItem->SetReward(exchange.front());
}

}  // namespace bf
