/*
 * Keeps the stun time of the first choice, and counts the player's dead giants before refreshing
 * the HUD, if there is one.
 */
#include "battle/units/classes/Giant.h"

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"

namespace bf {

void Giant::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) StunTime = choice.factor_1;
}

void Giant::Death() {
    SpecialUnit::Death();
    if (IsEnemy) return;
    ++ChoiceManager_AB::Instance()->giantDeathCount;
    if (const auto hud = MainBattleUIController::Instance()) hud->RefreshUI();
}

}  // namespace bf
