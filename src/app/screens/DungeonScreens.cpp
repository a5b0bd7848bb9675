/*
 * Puts the dungeon and raid screens in place, nearly all of them on the shared canvas.
 */
#include "app/screens/Screens.h"
#include "ui/events/dungeons/DungeonEnterUIController.h"
#include "ui/events/dungeons/DungeonExitUIController.h"
#include "ui/events/dungeons/DungeonResultUIController.h"
#include "ui/events/dungeons/DungeonTabUIController.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/events/raid/PVE_RankBoardUIController.h"
#include "ui/events/raid/PVE_RankRewardInfoPopupUIController.h"
#include "ui/events/raid/PVE_ResultPopupUIController.h"
#include "ui/events/raid/PVE_SeasonRewardPopupUIController.h"
#include "ui/lobby/router/MainUIController.h"

namespace bf {

void BuildDungeonScreens(Node& canvas) {
    // The dungeon tab belongs to the lobby's tab menu, not to the canvas. BuildLobbyScreens must
    // therefore have run in this scene already, since MainUIController and its TabMenuUI are used
    // here without a check. BuildGameScene keeps that order.
    DungeonTabUIController::Build(*MainUIController::Instance()->TabMenuUI);
    DungeonEnterUIController::Build(canvas);
    DungeonResultUIController::Build(canvas);
    DungeonExitUIController::Build(canvas);
    PVE_DungeonEnterPopupUIController::Build(canvas);
    PVE_RankBoardUIController::Build(canvas);
    PVE_RankRewardInfoPopupUIController::Build(canvas);
    PVE_ResultPopupUIController::Build(canvas);
    PVE_SeasonRewardPopupUIController::Build(canvas);
}

}  // namespace bf
