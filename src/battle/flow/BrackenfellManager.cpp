/*
 * Boots the game scene and turns the game state, the speed setting and the pause into one time
 * scale. SetGameSpeed picks the speed, IsGamePause writes the scale, and ApplyGameSpeed runs both
 * whenever the state or the setting changes. HoldPause and ReleasePause layer the pauses of popups
 * over the same flag.
 */
#include "battle/flow/BrackenfellManager.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "config/units/UnitConfig.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/time/Time.h"
#include "services/analytics/PollenEventController.h"

namespace bf {
namespace {

constexpr float kSpeedUp = 1.5f;
constexpr float kDeveloperSpeed = 3;

void UnlockUnitsOfPlayedStages() {
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        // Units without an unlock stage are skipped before the optional is read.
        if (!unit.unlock_stage || !StageDataArchive::Instance()->IsStagePlayed(*unit.unlock_stage)) continue;
        auto* record = UnitDataArchive::Instance()->UnitDict.Find(unit.unit_type);
        if (record && !record->is_unlocked) record->Unlock();
    }
}

}  // namespace

void BrackenfellManager::OnCreate() {
    PollenEventController::TrackApplicationLoaded();
    UnlockUnitsOfPlayedStages();
    ApplyGameSpeed();
    GameManager::Instance()->Initialized();
}

void BrackenfellManager::OnStart() {
    GameManager::Instance()->OnChangeGameState.Add(this, &BrackenfellManager::ApplyGameSpeed);
    PlayerDataArchive::Instance()->OnChangeIsSpeedOn.Add(this, &BrackenfellManager::ApplyGameSpeed);
    // Catches a change made between OnCreate and the two subscriptions above, which this object
    // did not hear.
    ApplyGameSpeed();
}

void BrackenfellManager::OnFocus(bool focused) {
    if (focused) PlayerDataArchive::Instance()->ChargeEnergy();
}

// A pause must not freeze the scene that comes next.
void BrackenfellManager::OnDestroy() { Time::SetScale(1); }

void BrackenfellManager::SetGameSpeed() {
    if (!GameManager::IsPlaying()) {
        gameSpeed = 1;
    } else if (MainBattleUIController::Instance()->IsCheatSpeedUp()) {
        gameSpeed = kDeveloperSpeed;
    } else {
        gameSpeed = PlayerDataArchive::Instance()->IsSpeedUpOn ? kSpeedUp : 1;
    }
}

void BrackenfellManager::IsGamePause(bool isPause) {
    paused = isPause;
    Time::SetScale(paused ? 0 : gameSpeed);
}

void BrackenfellManager::HoldPause(Owner holder) {
    // A second hold by the same holder keeps its first record; a new one would remember the pause
    // that the holder itself caused.
    if (std::ranges::find(pauseHolds, holder, &PauseHold::holder) == pauseHolds.end())
        pauseHolds.push_back({holder, paused});
    IsGamePause(true);
}

void BrackenfellManager::ReleasePause(Owner holder) {
    const auto hold = std::ranges::find(pauseHolds, holder, &PauseHold::holder);
    if (hold == pauseHolds.end()) return;
    const bool wasPaused = hold->wasPaused;
    const auto later = pauseHolds.erase(hold);
    if (later == pauseHolds.end()) return IsGamePause(wasPaused);
    // Popup A opens over a running battle and records false, then B opens and records true. If A
    // closes first, B takes over the false, and the battle runs again once B closes.
    later->wasPaused = wasPaused;
}

void BrackenfellManager::ApplyGameSpeed() {
    SetGameSpeed();
    // Passes the flag back unchanged, just to write the new speed to the time scale.
    IsGamePause(paused);
}

}  // namespace bf
