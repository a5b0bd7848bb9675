/*
 * Replaces the damage of any hit with 1, then plays the hit effect at the skeleton.
 */
#include "battle/units/classes/DiamondGolem.h"

#include "battle/combat/effects/FxManager.h"

namespace bf {

void DiamondGolem::SetDamage(double) {
    BaseUnit::SetDamage(1.0);
    FxManager::Instance()->PlayDiamondGolemHitFx(IsFacingLeft(), skeleton->GetNode().Position());
}

}  // namespace bf
