/*
 * Fills the reward table on its first opening, puts it back at the top on each one, and takes its
 * countdown from the entry popup's event.
 */
#include "ui/events/raid/PVE_RankRewardInfoPopupUIController.h"

#include "core/panel/Controls.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"

namespace bf {

using Table = PVE_RankRewardInfoPopupUIController;

void Table::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &Table::CloseUI);
    PVE_DungeonEnterPopupUIController::Instance()->OnRemainingTimeChange.Add(this, &Table::ChangeRemainingTime);
}

void Table::SetOnUI() {
    PanelController::SetOnUI();
    if (list->content->ChildCount() == 0) BuildLines();
    // A glide left over from the last opening would carry the list away from the top again, so it
    // is stopped first.
    list->StopMovement();
    list->content->SetAnchoredPosition({});
}

void Table::ChangeRemainingTime(const std::string& remainingTime, bool isRunning) {
    remainingTimeText->SetText(remainingTime);
    clockAnimation->SetEnabled(isRunning);
}

}  // namespace bf
