// The routing and the back key. AutoPopups.cpp has the popup queue, GuideChain.cpp what follows it.

#include "ui/lobby/router/MainUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "core/Constants.h"
#include "core/panel/AndroidBackButtonManager.h"
#include "core/popups/ExitUIController.h"
#include "data/stage/StageDataArchive.h"
#include "ui/events/dungeons/DungeonExitUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"

namespace bf {

using Enums::GameState;

MainUIController& MainUIController::Build(Node& parent) {
    Node& node = parent.AddChild("MainUIController");
    node.SetAnchors({0, 0}, {1, 1});
    auto& self = node.Add<MainUIController>();
    self.TabMenuUI = node.AddChild("tabMenu");
    self.TabMenuUI->SetAnchors({0, 0}, {1, 1});
    self.MainBattleUI = MainBattleUIController::Instance();
    return self;
}

void MainUIController::OnCreate() {
    // Registered once and for every game state; OnBackKey itself ignores the key outside a battle.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(this, [this] { OnBackKey(); });
}

void MainUIController::SetGameState() {
    const GameState state = GameManager::Instance()->CurrentGameState();
    TabMenuUI->SetActive(state == GameState::Main);
    if (state == GameState::Play) {
        MainBattleUI->SetUI();
    } else {
        // Every state other than Play closes the battle HUD, not just Main.
        MainBattleUI->CloseUI();
    }

    // A queue that is still running would open its popups over the battle.
    FloatingUICoroutine.Stop();
    // Has to follow the Stop above, because EnterLobby may start a new queue in the same handle,
    // which would then be stopped at once.
    if (state == GameState::Main) EnterLobby();
}

void MainUIController::EnterLobby() {
    // A queue that was stopped midway still holds its entries, since FloatingUI clears them only
    // after its loop. Without this they would open again after a death tip, when the list is not
    // refilled.
    ResetFloatingPopupList();
    const auto tabs = BottomTabUIController::Instance();
    // GameEnter is read before FloatingUI clears it, so the second argument is false on the launch
    // visit and true on visits after the popups have run.
    tabs->SetTab(tabs->CurrentTab(), !GameEnter);
    if (StageDataArchive::Instance()->IsStagePlayed(BFR::Constants::FirstStage) &&
        !GameManager::Instance()->isRetry()) {
        FloatingUICoroutine = StartRoutine(FloatingUI());
    }
}

void MainUIController::OnBackKey() const {
    if (!GameManager::IsPlaying()) return;
    const Stage& stage = GameManager::Instance()->CurrentStage();
    // The first stage cannot be left with the back key until it has been cleared once.
    if (stage == BFR::Constants::FirstStage && !StageDataArchive::Instance()->IsStageClear(stage)) return;
    OpenExitConfirmation();
}

void MainUIController::OpenExitConfirmation() {
    // Every mode other than NormalMode gets the dungeon popup.
    if (GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode) {
        ExitUIController::Instance()->SetOnUI();
    } else {
        DungeonExitUIController::Instance()->SetOnUI();
    }
}

}  // namespace bf
