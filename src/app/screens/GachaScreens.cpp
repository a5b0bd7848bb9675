/*
 * Puts the summon, roulette, album and boost pack screens on the shared canvas, each through its
 * class's own static Build. Nothing is returned or kept here, and no call takes anything from
 * another. Fifteen screens come from eleven controller and popup headers, so a class without an
 * include of its own name, such as CardInfoUIController, is declared in one of the others.
 */
#include "app/screens/Screens.h"
#include "ui/gacha/album/AlbumInfoUIController.h"
#include "ui/gacha/album/AlbumUIController.h"
#include "ui/gacha/boost_packs/BoostPackEpicMissionUIController.h"
#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/gacha/result/GachaResultUIController.h"
#include "ui/gacha/summon/DrawInfoUIController.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/gacha/unit_roulette/TokenUIController.h"

namespace bf {

void BuildGachaScreens(Node& canvas) {
    GachaResultUIController::Build(canvas);
    GachaInfoUIController::Build(canvas);
    SummonResultUIController::Build(canvas);
    DrawInfoUIController::Build(canvas);
    GrandRoulleteProbabilityUIController::Build(canvas);
    RouletteUIController::Build(canvas);
    TokenUIController::Build(canvas);
    AlbumUIController::Build(canvas);
    AlbumInfoUIController::Build(canvas);
    CardInfoUIController::Build(canvas);
    CollectionDuplicatedUIController::Build(canvas);
    CollectionCompleteUIController::Build(canvas);
    CollectionProbabilityUIController::Build(canvas);
    BoostPackEpicMissionUIController::Build(canvas);
    BoostPackResultUIController::Build(canvas);
}

}  // namespace bf
