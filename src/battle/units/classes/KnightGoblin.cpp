/*
 * Chooses between a normal and a double attack clip, setting the name just before the base plays
 * it.
 */
#include "battle/units/classes/KnightGoblin.h"

namespace bf {

void KnightGoblin::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    SetAnimNames(normalAttackAnimName);
}

void KnightGoblin::GetAttackAnim(float attackSpeed) {
    SetAnimNames(isSpecialChoice_1 ? doubleAttackAnimName : normalAttackAnimName);
    SpecialUnit::GetAttackAnim(attackSpeed);
}

}  // namespace bf
