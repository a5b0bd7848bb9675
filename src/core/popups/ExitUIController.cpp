/*
 * Holds the battle's pause while the question is open, and surrenders if the player confirms.
 */
#include "core/popups/ExitUIController.h"

#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "core/panel/Controls.h"

namespace bf {

void GiveUpPopup::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &GiveUpPopup::CloseUI);
    OnTap(exitButton, this, &GiveUpPopup::GiveUp);
}

void GiveUpPopup::SetOnUI() {
    // Read before opening, which sets it. A second SetOnUI on an open popup therefore does not
    // hold the pause again.
    const bool wasOpen = IsOpen();
    PanelController::SetOnUI();
    const auto game = BrackenfellManager::Instance();
    if (wasOpen || !game) return;

    // The pause that the unit-spec panel holds is not given back on closing.
    const auto hud = MainBattleUIController::Instance();
    if (hud && hud->IsDisplayUnitSpecUI() && game->isGamePause()) game->IsGamePause(false);
    game->HoldPause(this);
}

void GiveUpPopup::CloseUI() {
    // Read before closing, so that only a close that really ends an opening releases the pause.
    const bool wasOpen = IsOpen();
    PanelController::CloseUI();
    if (const auto game = BrackenfellManager::Instance(); game && wasOpen) game->ReleasePause(this);
}

void GiveUpPopup::GiveUp() {
    // Closing first releases the pause before the battle is told to surrender.
    CloseUI();
    if (const auto battle = GameManager::Instance()) battle->Surrend();
}

}  // namespace bf
