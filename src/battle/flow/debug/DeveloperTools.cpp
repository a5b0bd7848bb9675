// The developer buttons of the battle HUD.

#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/debug/CheatManager.h"
#include "battle/flow/debug/DisplayUnitSpecUI.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "core/panel/Controls.h"

namespace bf {

void MainBattleUIController::BindDeveloperTools() {
    OnTap(stageClearButton, this, [] { GameModeManager::Instance()->CurrentModeController()->EndMode(true); });
    OnTap(stageDefeatButton, this, [] { GameModeManager::Instance()->CurrentModeController()->EndMode(false); });
    OnTap(choiceLevelUpButton, this, [] { ChoiceManager_AB::Instance()->GetNextChoice(); });
    // The table's own active state is read and turned round, so the button needs no flag of its
    // own.
    OnTap(unitSpecButton, this, [this] { ShowUnitSpecs(!IsDisplayUnitSpecUI()); });
    OnTap(attackAreaButton, this, [this] {
        const auto game = GameManager::Instance();
        game->SetDisplayAreaAttack(!game->DisplayAreaAttack);
        DisplayUnitSpecUI::ShowSwitch(*attackAreaButtonImage, game->DisplayAreaAttack);
    });
    OnTap(speedUpButton, this, [this] {
        cheatSpeedUp = !cheatSpeedUp;
        SetCheatSpeedUpButton();
    });
    // This also sets the first state of the tools and the speed caption, because Watch runs the
    // callback at once.
    CheatManager::Instance()->Watch(this, [this] { SetCheatButton(); });
}

void MainBattleUIController::SetCheatButton() {
    developerTools->SetActive(CheatManager::Instance()->ShowsDeveloperButtons());
    // Each change of a switch therefore also applies the game speed again, not just the caption.
    SetCheatSpeedUpButton();
}

// The caption names what the next tap does, so it reads "Speed Off" while the speed-up is on. The
// flag must be changed before this call.
void MainBattleUIController::SetCheatSpeedUpButton() {
    speedUpText->SetText(cheatSpeedUp ? "Speed Off" : "Speed On");
    BrackenfellManager::Instance()->ApplyGameSpeed();
}

void MainBattleUIController::ShowUnitSpecs(bool isOn) {
    displayUnitSpecUI->SetActive(isOn);
    DisplayUnitSpecUI::ShowSwitch(*unitSpecButtonImage, isOn);
}

bool MainBattleUIController::IsDisplayUnitSpecUI() const { return displayUnitSpecUI->IsActiveSelf(); }

void MainBattleUIController::AddUnitSpecUI(const BaseUnit& unit) {
    // Every spawn comes through here, so a player's game is spared the texts.
    if (!CheatManager::Instance()->IsCheatable.Value()) return;
    // The guard above looks at IsCheatable alone, so with IsCheatShow off the table still fills
    // while its buttons are hidden, and is complete when they return.
    displayUnitSpecUI->AddUnitSpecItem(GameManager::Instance()->InGameTImer.Value(), unit.UnitId, *unit.stat);
}

}  // namespace bf
