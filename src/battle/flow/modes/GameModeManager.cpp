#include "battle/flow/modes/GameModeManager.h"

#include "battle/flow/modes/NormalMode.h"

namespace bf {

void GameModeManager::ChangeGameMode(Enums::GameMode gameMode) {
    const Ref<GameMode> chosen = controllers.at(gameMode);
    currentGameMode = gameMode;
    for (const auto& [mode, controller] : controllers) controller->SetActive(false);
    chosen->SetActive(true);
    chosen->Initialized();
}

Ref<NormalMode> GameModeManager::GetNormalModeController() const {
    return ControllerOf<NormalMode>(Enums::GameMode::NormalMode);
}

}  // namespace bf
