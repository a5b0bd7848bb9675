/*
 * Stores the chain lightning numbers of the third special choice, which stay at zero otherwise,
 * and swaps in that choice's clip names once the base has set up the skeleton.
 */
#include "battle/units/classes/Hawk.h"

namespace bf {

void Hawk::Forget() {
    chainLightningRange = chainLightningDamageFactor = 0;
    chainLightningCount = 0;
}

void Hawk::Learn(const SpecialChoice& choice) {
    if (choice.number != 3) return;
    chainLightningRange = choice.factor_1;
    chainLightningCount = RoundHalfToEven(choice.factor_2);
    chainLightningDamageFactor = choice.factor_3;
}

void Hawk::SetSkeleton() {
    SpecialUnit::SetSkeleton();
    if (isSpecialChoice_3) SetAnimNames("attack_l", "idle_l", "walk_l");
}

}  // namespace bf
