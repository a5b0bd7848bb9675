/*
 * Pairs the names of lobby and stage screens with actions that open them on sample values. The
 * chapter screen is the exception: it asks GameManager for the current stage when it is opened, so
 * it follows the state of the game.
 */
#include "battle/flow/GameManager.h"
#include "drive/openers/Openers.h"
#include "ui/events/profile/TrophyInfoUIController.h"
#include "ui/lobby/main_menu/ChapterSelectUIController.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"
#include "ui/lobby/stage/StagePlayRewardUIController.h"
#include "ui/lobby/widgets/AccountLevelUpUIController.h"
#include "ui/progression/deck/DeployUIController.h"

namespace bf {
namespace {

// Victory and defeat share one reward list, so the two looks differ in the flag alone. The flag is
// copied into the action, which runs long after this call has returned.
Action StageRewards(bool isVictory) {
    using enum Enums::ItemIndex;
    return [isVictory] {
        StagePlayRewardUIController::Instance()->SetOnUI(isVictory, {{Gold, 600}, {Diamond, 10}, {Silver_key, 1}}, {});
    };
}

}  // namespace

Openers LobbyOpeners() {
    return {
        {"AccountLevelUpUIController", [] { AccountLevelUpUIController::Instance()->SetOnUI(7, 8); }},
        {"ChapterSelectUIController",
         [] { ChapterSelectUIController::Instance()->Open(GameManager::Instance()->CurrentStage()); }},
        {"DeathTipUIcontroller",
         [] { DeathTipUIcontroller::Instance()->SetOnUI(DeathTipUIcontroller::MainCallback()); }},
        {"DeployUIController", [] { DeployUIController::Instance()->SetOnUI(Enums::GameMode::NormalMode); }},
        {"StagePlayRewardUIController", StageRewards(true)},
        {"StagePlayRewardUIController:defeat", StageRewards(false)},
        {"TrophyInfoUIController", [] { TrophyInfoUIController::Instance()->SetOnUI(1003); }},
    };
}

}  // namespace bf
