#include "battle/units/classes/Goblin.h"

namespace bf {

void Goblin::Attack(float attackSpeed) {
    const float speed = 2 * attackSpeed;
    SpendAttack();
    GetAttackAnim(speed);
    attackEnd = After(atkAnimLength / speed, [this] { EndStrike(); });
}

// The second strike of a pair is ready at once, and the next pair a whole interval after it.
void Goblin::EndStrike() {
    isDoubleAttack = isSpecialChoice_1 && !isDoubleAttack;
    if (isSpecialChoice_1) stat->CurrentAtkSpd = isDoubleAttack ? stat->AtkSpd : 0;
    SetState(State::Idle);
}

}  // namespace bf
