/*
 * Runs the deck editor from opening to saving. Opening copies the mode's stored deck into
 * CurrentDeck, the menu edits that copy, and Commit writes it back before the panel closes or a
 * battle starts. The game mode set at opening decides which deck is loaded, whether bans apply and
 * which button is shown. Slots and menu both draw from CurrentDeck, so they have to be refreshed
 * after each change to it.
 */
#include "ui/progression/deck/DeployUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "core/panel/Controls.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUnitMenuUI.h"

namespace bf {
namespace {

// Below every slot index, so MarkSlot with it clears all marks and brings back the hint.
constexpr int kNoSlot = -1;

PlayerData_1_13& Decks() { return PlayerDataArchive::Instance()->Data_1_13; }

}  // namespace

void DeployUIController::OnCreate() {
    PanelController::OnCreate();
    // Closing is handed to Commit instead of being called after it, because a save may finish
    // later.
    OnTap(okButton, this, [this] { Commit([this] { CloseUI(); }); });
    OnTap(battleButton, this, &DeployUIController::StartBattle);
    for (int index = 0; index < Count(unitSlots); ++index) {
        unitSlots[index]->slot_index = index;
        unitSlots[index]->AddOnClick([this, index] { SelectSlot(index); });
    }
}

bool DeployUIController::IsBanned(int unitId) const {
    return currentGameMode == Enums::GameMode::RaidMode && Contains(GameManager::Instance()->RaidBanUnitIdList, unitId);
}

void DeployUIController::SetOnUI(Enums::GameMode mode) {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    GameModeManager::Instance()->ChangeGameMode(mode);
    // Must be set before the deck is loaded and the cells are drawn, since both ask for the deck
    // and bans of this mode.
    currentGameMode = mode;

    const bool isStageDeck = mode == Enums::GameMode::NormalMode;
    okButton->SetActive(isStageDeck);
    battleButton->SetActive(!isStageDeck);
    // StartBattle switched it off to stop a second tap, so each opening has to switch it on again.
    battleButton->interactable = true;
    onClose = {};
    if (isStageDeck && PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser() && !Decks().is_deploy_tutorial) {
        onClose = [] { PollenEventController::TutorialStep("020_shop_used_key_and_deck_menu", "150_deck_save_ok"); };
    }

    LoadDeck();
    RefreshUnitsInfo();
    MarkSlot(kNoSlot);
    // The menu is hidden at this point; 0 only gives its cells an index to draw with until
    // SelectSlot passes the real one.
    unitMenuUI->RefreshUI(0);
}

// The raid deck is written on every opening, without the units banned since, and a dungeon's on its first, as a copy of
// the stage deck: both go with the next save of anything.
void DeployUIController::LoadDeck() {
    auto& decks = Decks();
    if (currentGameMode == Enums::GameMode::RaidMode) {
        std::vector<int> deck = decks.raid_deck.empty() ? decks.stage_deck : decks.raid_deck;
        // Later units move up: {3, 5, 8} with 5 banned becomes {3, 8}, leaving the free slot at
        // the end.
        std::erase_if(deck, [this](int unitId) { return IsBanned(unitId); });
        decks.SetDeck(currentGameMode, std::move(deck));
    } else if (currentGameMode != Enums::GameMode::NormalMode && decks.GetDeck(currentGameMode).empty()) {
        decks.SetDeck(currentGameMode, decks.stage_deck);
    }
    CurrentDeck = decks.GetDeck(currentGameMode);
    // Kept unedited, so that Commit can tell whether anything changed.
    PrevDeck = CurrentDeck;
}

void DeployUIController::RefreshUnitsInfo() {
    // The deck has no gaps, so with 3 units slots 0 to 2 are filled and the rest get 0, meaning
    // empty.
    for (size_t i = 0; i < unitSlots.size(); ++i) unitSlots[i]->SetUnit(i < CurrentDeck.size() ? CurrentDeck[i] : 0);
}

void DeployUIController::RefreshUnitMenuUI() { unitMenuUI->RefreshUI(unitMenuUI->SelectedIndex()); }

void DeployUIController::SelectSlot(int index) {
    SfxController::PlayButtonSound();
    MarkSlot(index);
    unitMenuUI->RefreshUI(index);
}

void DeployUIController::MarkSlot(int index) {
    for (const auto& slot : unitSlots) slot->selectedObj->SetActive(slot->slot_index == index);
    unitMenuUI->SetActive(index != kNoSlot);
    hintObj->SetActive(index == kNoSlot);
}

void DeployUIController::Commit(Action then) {
    Decks().SetDeck(currentGameMode, CurrentDeck);
    // An unchanged deck goes straight on without a save. The comparison includes the order of the
    // units.
    if (CurrentDeck == PrevDeck) return then();
    BFNetworkManager::Instance()->SaveData(this, std::move(then), true);
}

void DeployUIController::StartBattle() {
    battleButton->interactable = false;
    Commit([this] {
        CloseUI();
        if (currentGameMode == Enums::GameMode::RaidMode &&
            !PVE_DungeonEnterPopupUIController::Instance()->AdmitsBattle())
            return;
        GameManager::Instance()->SetGameState(Enums::GameState::Play);
    });
}

void DeployUIController::CloseUI() {
    backButtonType = BackButtonType::None;
    PanelController::CloseUI();
    // Emptied before it is called, so that the step is reported once per opening.
    if (const Action closed = std::exchange(onClose, {})) closed();
    // The lobby button pictures the stage deck only, so other modes need no redraw.
    if (currentGameMode == Enums::GameMode::NormalMode) MainMenuUIController::Instance()->RefreshDeckButtonInfo();
}

}  // namespace bf
