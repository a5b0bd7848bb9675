/*
 * Holds a pause in the panel's own name while it is open; closing a closed panel releases nothing.
 */
#include "battle/flow/PausingPanel.h"

#include "battle/flow/BrackenfellManager.h"

namespace bf {

void PausingPanel::SetOnUI() {
    PanelController::SetOnUI();
    BrackenfellManager::Instance()->HoldPause(this);
}

void PausingPanel::CloseUI() {
    if (!IsOpen()) return;
    PanelController::CloseUI();
    BrackenfellManager::Instance()->ReleasePause(this);
}

}  // namespace bf
