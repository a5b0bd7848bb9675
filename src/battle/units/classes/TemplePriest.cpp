/*
 * Heals a number of allies taken from the unit's row on each attack, and with the third choice
 * heals those around him as he dies. Forget restores the row's count and clears the death heal
 * before the choices are learnt again.
 */
#include "battle/units/classes/TemplePriest.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/QuenUtility.h"

namespace bf {

void TemplePriest::BuildParts() { templePriestAttackFx = AddFx(*unitObj, "fx_unit_sun_circle", -1); }

void TemplePriest::Forget() {
    Healer::Forget();
    healCount = QuenUtility::RoundToInt(Row().factor_1);
    deathHealArea = deathHealFactor = 0;
    templePriestAttackFx->SetActive(false);
}

void TemplePriest::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) healFactor = choice.factor_1;
    if (choice.number == 2 && choice.isFresh) healFactor = choice.factor_2;
    if (choice.number == 3) {
        deathHealFactor = choice.factor_1;
        deathHealArea = choice.factor_2;
    }
}

void TemplePriest::Attack(float attackSpeed) {
    Healer::Attack(attackSpeed);
    AttackFx();
    SearchHealingTarget(stat->AttackDistance, healCount);
}

void TemplePriest::Death() {
    // The area heal goes out before the base deals with the death.
    if (isSpecialChoice_3) HealSurroundingArea();
    Healer::Death();
}

void TemplePriest::HealSurroundingArea() {
    FxManager::Instance()->PlayTemplePriestSpecialHealFx(Position());
    // Logs are left out of the heal. With a factor of 1.5 and an attack power of 20, each ally
    // found gets 30.
    for (const auto& ally :
         UnitManager::Instance()->GetNearAllyUnits(*this, 0, deathHealArea, {Enums::UnitType::NinjaLog})) {
        ally->GetHealed(deathHealFactor * stat->AttackPower, this);
    }
}

}  // namespace bf
