/*
 * Holds what battles of every mode share: the play record, the real-time clock, the outcome,
 * giving up and saving. PlayMode starts the clock, and both EndMode and Surrend stop it. Save and
 * WaitForSave work as a pair through a counter of unfinished saves, so a mode can save in the
 * background and wait only when it needs the result.
 */
#include "battle/flow/modes/GameMode.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/scenery/BackgroundController.h"
#include "core/popups/LoadingPopup.h"
#include "data/castle/CastleDataArchive.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/time/Time.h"
#include "ui/lobby/router/MainUIController.h"

namespace bf {

void GameMode::PlayMode() {
    json_playData = {};
    for (const int unitId : PlayerDataArchive::Instance()->Data_1_13.GetDeck(Mode)) {
        json_playData.cards_used.emplace_back(unitId);
    }
    // Stops a count left from an earlier battle; otherwise two routines would write realSeconds
    // from different starts.
    coroutineRealTimer.Stop();
    coroutineRealTimer = StartRoutine(CountRealSeconds());
}

// Read from the clock, not counted a second at a time: the first frame after the game was away, as long as the
// absence, ends one wait only.
Routine GameMode::CountRealSeconds() {
    const double start = Time::RealElapsed();
    for (;;) {
        realSeconds = static_cast<int>(Time::RealElapsed() - start);
        co_await WaitFrame();
    }
}

void GameMode::EndMode(bool isVictory) {
    victory = isVictory;
    MainUIController::Instance()->SetPreviousGameResult(isVictory);
    // The last count stays readable in realTimer until the next battle begins.
    coroutineRealTimer.Stop();
}

// Leaves the outcome as it was and does not go through EndMode, so what a subclass does there is
// skipped.
void GameMode::Surrend() {
    BrackenfellManager::Instance()->BgCont->ChangeDayImmediately(true);
    GameManager::Instance()->SetGameState(Enums::GameState::End, true);
    GameManager::Instance()->SetGameState(Enums::GameState::Main);
    coroutineRealTimer.Stop();
}

void GameMode::OnDisable() {
    if (enemyFortress) enemyFortress->SetActive(false);
}

void GameMode::RaiseOwnFortress(Action onFall) {
    myFortress->SetActive(true);
    myFortress->Initialized(false, CastleDataArchive::Instance()->GetHp());
    myFortress->OnExplosionFortress.Set(this, std::move(onFall));
}

void GameMode::CountGamePlayed() {
    CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::GamePlay, 1);
}

void GameMode::ReturnToLobby(bool isSkipped) {
    BrackenfellManager::Instance()->BgCont->ChangeDayImmediately(true);
    GameManager::Instance()->SetGameState(Enums::GameState::Main, isSkipped);
}

void GameMode::Save(Action onSaved) {
    // Raised before the request, so that a callback that came at once could not take the counter
    // below zero.
    ++savesUnderWay;
    const Action onSuccess = [this, onSaved] {
        // Only a success lowers the counter. While a save has not succeeded, WaitForSave keeps
        // waiting behind the popup.
        --savesUnderWay;
        if (onSaved) onSaved();
    };
    BFNetworkManager::Instance()->SaveData(this, onSuccess, false);
}

Routine GameMode::WaitForSave() {
    if (savesUnderWay == 0) co_return;
    LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    co_await WaitUntil([this] { return savesUnderWay == 0; });
    LoadingPopup::Instance()->CloseUI();
}

}  // namespace bf
