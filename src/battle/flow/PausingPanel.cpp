#include "battle/flow/PausingPanel.h"

#include "battle/flow/BrackenfellManager.h"

namespace bf {

void PausingPanel::SetOnUI() {
    if (!IsOpen()) isGamePause = BrackenfellManager::Instance()->isGamePause();
    PanelController::SetOnUI();
    BrackenfellManager::Instance()->IsGamePause(true);
}

void PausingPanel::CloseUI() {
    if (!IsOpen()) return;
    PanelController::CloseUI();
    BrackenfellManager::Instance()->IsGamePause(isGamePause);
}

}  // namespace bf
