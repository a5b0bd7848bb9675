/*
 * Resets the heal to a single target, lets the choices change its strength or target count, and on
 * each attack searches for that many allies within the attack distance.
 */
#include "battle/units/classes/Priest.h"

#include "core/QuenUtility.h"

namespace bf {

void Priest::BuildParts() { priestAttackFx = AddFx(*unitObj, "fx_unit_prayer"); }

void Priest::Forget() {
    Healer::Forget();
    healCount = 1;
    priestAttackFx->SetActive(false);
}

void Priest::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) healFactor = choice.factor_1;
    if (choice.number == 3) healCount = QuenUtility::RoundToInt(choice.factor_1);
}

void Priest::Attack(float attackSpeed) {
    Healer::Attack(attackSpeed);
    SearchHealingTarget(stat->AttackDistance, healCount);
}

}  // namespace bf
