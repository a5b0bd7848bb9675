/*
 * Drives the dungeon tab and its banners. Opening the tab redraws each slot, which looks up its
 * dungeon's offer to choose between the lock and the way in, and a tap on an open slot leads to
 * the enter popup. The tab redraws on ticket changes while it is open, and each slot also on its
 * own when the VIP time changes.
 */
#include "ui/events/dungeons/DungeonTabUIController.h"

#include "battle/flow/debug/CheatManager.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/widgets/UIGrayscaleManager.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "ui/events/dungeons/DungeonEnterUIController.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/events/dungeons/FirstVisitGuide.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"

namespace bf {

void DungeonSlotUI::OnCreate() {
    OnTap(enterButton, this, &DungeonSlotUI::Enter);
    OnTap(lockButton, this, &DungeonSlotUI::TellUnlockStage);
    // The time passed in is not used: it only prompts a redraw, which reads the tickets anew.
    PurchaseDataArchive::Instance()->OnTimeChangeVip.Add(this, [this](TimeSpan) { RefreshUI(); });
}

// A locked slot is grey, with the lock button and no tickets. An unlocked one shows its tickets,
// and its enter button goes dead at 0 free ones.
void DungeonSlotUI::RefreshUI() {
    const auto& offer = DungeonOffer::Of(DungeonType);
    const bool isUnlocked = offer.IsUnlocked();
    bestLevelText->Localize("text_level", offer.NextLevel());
    bannerEffect->SetGrayscale(!isUnlocked);
    lockButton->SetActive(!isUnlocked);
    enterButton->SetActive(isUnlocked);
    enterButton->interactable = offer.FreeTickets() > 0;
    ticketObject->SetActive(isUnlocked);
    // 2 free tickets against a daily 3 read "2/3".
    ticketText->SetText(fmt::format("{}/{}", offer.FreeTicketsText(), DungeonDataArchive::DailyTickets(DungeonType)));
}

void DungeonSlotUI::Enter() {
    // Asked again on the tap, since the button only shows how things stood at the last redraw.
    if (DungeonDataArchive::Instance()->AvailableDungeon(DungeonType)) {
        DungeonEnterUIController::Instance()->SetOnUI(DungeonType);
    }
}

void DungeonSlotUI::TellUnlockStage() const {
    // The gold rush opens with the tab itself.
    if (DungeonType == Enums::Dungeon::GoldRush) return;
    const StageState& gate = DungeonOffer::Of(DungeonType).unlockStage;
    InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_dungeon_open_time", gate.chapter, gate.stage);
}

void DungeonTabUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(addTicketButton, this, &DungeonTabUIController::AddTickets);
    CheatManager::Instance()->ShowToDevelopers(addTicketButton->GetNode());
    DungeonDataArchive::Instance()->OnTicketChange.Add(this, [this] {
        if (IsOpen()) RefreshUI();
    });
}

void DungeonTabUIController::SetOnUI_CustomSortingOrder() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::DungeonTab);
    // Choosing the tab while it is already open must not open it or track the screen twice. The
    // top bar, the guide and the slots are still brought up to date.
    if (!IsOpen()) {
        SetOnPanelImmediate_CustomSortingOrder();
        PollenEventController::TrackScreen("extra_modes");
    }
    // The front slot is the gold rush, which Build adds first, and the flags passed here are the
    // gold dungeon's own.
    GuideFirstVisit(slots.front()->enterButton, &PlayerData_1_13::is_gold_dungeon_slot_guide,
                    &PlayerData_1_13::SetIsGoldDungeonSlotGuide);
    RefreshUI();
}

void DungeonTabUIController::RefreshUI() {
    for (const auto& slot : slots) slot->RefreshUI();
    // The mark on the bottom bar is brought up to date together with the slots, so the two do not
    // drift apart.
    BottomTabUIController::Instance()->DungeonTabNotiShowable();
}

void DungeonTabUIController::AddTickets() {
    // Goes by the slots, so each dungeon with a banner gets one ticket.
    for (const auto& slot : slots) DungeonDataArchive::Of(slot->DungeonType).AddFreeTicket(1, "cheat");
}

}  // namespace bf
