/*
 * Plays an attack as two clips in a row, with two flashes shown one after the other. Forget
 * returns the special values to their base and Learn fills in those of the second or third choice;
 * this class only stores them.
 */
#include "battle/units/classes/DragonFighter.h"

namespace bf {

namespace {

// Seconds, at normal speed
constexpr float kFirstStroke = 1.4f;
constexpr float kSecondStroke = 0.833f;
constexpr float kFlash = 0.167f;

constexpr float kExecutionDamage = 99999;

}  // namespace

void DragonFighter::BuildParts() {
    firstFlash = AddFx(*unitObj, "fx_unit_fist");
    secondFlash = AddFx(*unitObj, "fx_unit_fist");
}

void DragonFighter::Forget() {
    // The knockback comes from the unit's own row, so he has it without any special choice.
    knockbackFactor = Row().factor_1;
    explosionRangeFactor = explosionDamageFactor = executionRate = executionDamage = 0;
    firstFlash->SetActive(false);
    secondFlash->SetActive(false);
}

void DragonFighter::Learn(const SpecialChoice& choice) {
    if (choice.number == 2) {
        explosionRangeFactor = choice.factor_1;
        explosionDamageFactor = choice.factor_2;
    } else if (choice.number == 3) {
        executionRate = choice.factor_1;
        executionDamage = kExecutionDamage;
    }
}

void DragonFighter::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    SetAnimNames("attack_A");
}

void DragonFighter::Attack(float attackSpeed) {
    SpendAttack();
    GetAttackAnim(attackSpeed);
    // Both strokes shrink with speed: at 2, the second begins after 0.7 seconds and the attack
    // ends about 0.42 seconds later.
    After(kFirstStroke / attackSpeed, [this, attackSpeed] {
        PlayOnce(*skeleton, "attack_B", attackSpeed);
        EndAttackAfter(kSecondStroke / attackSpeed);
    });
}

void DragonFighter::PlayAttackFx() {
    ShowFx(firstFlash, "strike");
    After(kFlash, [this] {
        firstFlash->SetActive(false);
        ShowFx(secondFlash, "wave");
        HideFxAfter(secondFlash, kFlash);
    });
}

}  // namespace bf
