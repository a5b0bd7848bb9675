/*
 * Switches between the registered mode controllers and gives typed access to them. ChangeGameMode
 * is the one place that changes the current mode.
 */
#include "battle/flow/modes/GameModeManager.h"

#include "battle/flow/modes/BossMode.h"
#include "battle/flow/modes/ConquerorMode.h"
#include "battle/flow/modes/GoldRushMode.h"
#include "battle/flow/modes/NormalMode.h"
#include "battle/flow/modes/RaidMode.h"

namespace bf {

void GameModeManager::ChangeGameMode(Enums::GameMode gameMode) {
    // Looked up first, so a failed lookup comes before anything has changed.
    const Ref<GameMode> chosen = controllers.at(gameMode);
    currentGameMode = gameMode;
    // All go off before the chosen one goes on, because a mode being disabled hides its enemy
    // fortress and must not do so after the new mode has started.
    for (const auto& [mode, controller] : controllers) controller->SetActive(false);
    chosen->SetActive(true);
    chosen->Initialized();
}

Ref<NormalMode> GameModeManager::GetNormalModeController() const {
    // The cast is unchecked, so the type named here must be the one registered under this key.
    return ControllerOf<NormalMode>(Enums::GameMode::NormalMode);
}

Ref<GoldRushMode> GameModeManager::GetGoldRushModeController() const {
    return ControllerOf<GoldRushMode>(Enums::GameMode::GoldRushMode);
}

Ref<ConquerorMode> GameModeManager::GetConquerorModeController() const {
    return ControllerOf<ConquerorMode>(Enums::GameMode::ConquerorMode);
}

Ref<BossMode> GameModeManager::GetBossModeController() const {
    return ControllerOf<BossMode>(Enums::GameMode::BossMode);
}

Ref<RaidMode> GameModeManager::GetRaidModeController() const {
    return ControllerOf<RaidMode>(Enums::GameMode::RaidMode);
}

}  // namespace bf
