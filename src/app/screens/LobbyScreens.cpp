/*
 * Builds the lobby around the tab menu that MainUIController makes, then adds the popups, guides
 * and tutorial to the shared canvas.
 */
#include "app/screens/Screens.h"
#include "ui/events/profile/TrophyInfoUIController.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/main_menu/ChapterSelectUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"
#include "ui/lobby/stage/PauseUIController.h"
#include "ui/lobby/stage/StageInfoUIController.h"
#include "ui/lobby/stage/StagePlayRewardUIController.h"
#include "ui/lobby/tutorial/TutorialManager.h"
#include "ui/lobby/widgets/AccountLevelUpUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"
#include "ui/progression/deck/DeployUIController.h"

namespace bf {

void BuildLobbyScreens(Node& canvas) {
    // MainUIController comes first because the next two calls need its tab menu as their parent.
    // BuildDungeonScreens later reaches the same menu through MainUIController::Instance(), so
    // this has to run before it.
    Node& tabMenu = *MainUIController::Build(canvas).TabMenuUI;
    MainMenuUIController::Build(tabMenu);
    BottomTabUIController::Build(tabMenu);
    // From here on the parent is the canvas, so the top bar is a sibling of the lobby's main
    // screen and not a part of its tab menu.
    TopUIController::Build(canvas);

    ChapterSelectUIController::Build(canvas);
    StageInfoUIController::Build(canvas);
    DeployUIController::Build(canvas);
    PauseUIController::Build(canvas);
    StagePlayRewardUIController::Build(canvas);
    DeathTipUIcontroller::Build(canvas);
    AccountLevelUpUIController::Build(canvas);
    TrophyInfoUIController::Build(canvas);

    BubbleTextManager::Build(canvas);
    TouchBlockUIController::Build(canvas);
    GuideManager::Build(canvas);
    TutorialManager::Build(canvas);
}

}  // namespace bf
