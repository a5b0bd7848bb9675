/*
 * Pairs battle screen names with actions that open them. The choice screens take their level from
 * the running ChoiceManager_AB at the moment of opening, and the hero choice passes its answer
 * back to the battle.
 */
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/hud/HeroChoiceUIController.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/scenery/AdCrow.h"
#include "drive/openers/Openers.h"

namespace bf {
namespace {

// Keeps the level at 1 or above, so the choice screens can be opened before a first choice has
// been counted: 0 gives 1, and 5 stays 5.
int Level() { return std::max(1, ChoiceManager_AB::Instance()->ChoiceLevel.Value()); }

void SummonIfPlaying(Enums::HeroType hero) {
    // Outside a running battle the chosen hero is dropped, so the screen can be opened and
    // answered from anywhere.
    if (GameManager::IsPlaying()) MainBattleUIController::Instance()->SelectHeroEvent(hero);
}

}  // namespace

Openers BattleOpeners() {
    return {
        {"ChoiceUIController_AB", [] { ChoiceUIController_AB::Instance()->SetOnUI(Level(), {}, false, 0); }},
        {"ChoiceUIController_AB:raid", [] { ChoiceUIController_AB::Instance()->SetOnUI(Level(), {}, false, 2); }},
        {"ChoiceUIController_AB_Boss", [] { ChoiceUIController_AB_Boss::Instance()->SetOnUI(Level(), {}); }},
        {"HeroChoiceUIController", [] { HeroChoiceUIController::Instance()->SetOnUI(SummonIfPlaying); }},
        {"AdCrow", [] { AdCrow::Instance()->Fly(12); }},
    };
}

}  // namespace bf
