/*
 * Keeps the splash numbers of the current life, and answers the first hit that he survives with a
 * leap away from the opponents, which ends in the idle state.
 */
#include "battle/units/classes/Ninja.h"

#include "battle/combat/effects/FxManager.h"
#include "core/sound/SfxController.h"

namespace bf {

void Ninja::Forget() {
    isFirstDamaged = true;
    areaRangeFactor = areaDamageFactor = 0;
}

void Ninja::Learn(const SpecialChoice& choice) {
    if (choice.number != 3) return;
    areaRangeFactor = choice.factor_1;
    areaDamageFactor = choice.factor_2;
}

void Ninja::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    SetAnimNames("attack", "idle", "run");
}

void Ninja::SetDamage(double damage) {
    SpecialUnit::SetDamage(damage);
    // The base lowers the HP first, so a fatal hit starts no leap. The flag is tested last and is
    // therefore spent only when the leap fires.
    if (stat->Hp.Value() > 0 && !IsDead() && std::exchange(isFirstDamaged, false)) FireNinjaSkill();
}

void Ninja::FireNinjaSkill() {
    FxManager::Instance()->PlayNinjaSkillFx(Position());
    PlaySfx(&SfxController::Sfx_Unit20_Skill_1);
    PlaceAt(Position() + Vec2{IsEnemy ? Row().factor_1 : -Row().factor_1, 0});
    CurrentState = State::Death;
    skeleton->Play("skill_B1");
    After(skeleton->Duration("skill_B1"), [this] {
        CurrentState = State::Idle;
        GetIdleAnim();
        DieIfSpent();
    }).RealTime();
}

}  // namespace bf
