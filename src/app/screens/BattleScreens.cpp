/*
 * Puts the battle's own screens and the AdCrow on the shared canvas. BuildGameScene calls it after
 * BuildBattleWorld, so the managers and the field are already built by then.
 */
#include "app/screens/Screens.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/hud/HeroChoiceUIController.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/scenery/AdCrow.h"

namespace bf {

void BuildBattleScreens(Node& canvas) {
    AdCrow::Build(canvas);
    MainBattleUIController::Build(canvas);
    ChoiceUIController_AB::Build(canvas);
    ChoiceUIController_AB_Boss::Build(canvas);
    HeroChoiceUIController::Build(canvas);
}

}  // namespace bf
