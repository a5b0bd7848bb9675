/*
 * Gives both typed damage overloads a chance to parry; a parried blow never reaches the base, so
 * it costs nothing and starts an attack instead.
 */
#include "battle/units/classes/Samurai.h"

#include "battle/combat/effects/FxManager.h"
#include "engine/time/Random.h"

namespace bf {

void Samurai::SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) {
    if (!attacker || !Counters(attacker->AttackType)) SpecialUnit::SetDamage(attacker, damage, criticalRate);
}

void Samurai::SetDamage(Enums::AttackType attackType, double damage) {
    if (!Counters(attackType)) SpecialUnit::SetDamage(attackType, damage);
}

bool Samurai::Counters(Enums::AttackType attackType) {
    // The roll comes last. With CountAtkPer at 0.3, a roll of 0.2 parries and 0.5 does not.
    if (attackType != Enums::AttackType::Melee || !isSpecialChoice_3 || Random::Value() > stat->CountAtkPer)
        return false;
    FxManager::Instance()->PlaySamuraiTextFx(Position());
    isAttackable = true;
    SetState(State::Attack);
    return true;
}

}  // namespace bf
