/*
 * Stores the burn, ward and blast numbers of the choices, shows the matching effects, and lets the
 * wards swallow hits before they reach the base.
 */
#include "battle/units/classes/Wizard.h"

#include "core/QuenUtility.h"

namespace bf {

void Wizard::BuildParts() {
    attackFx = AddFx(*unitObj, "fx_unit_fire_aura", -1);
    specialDefence_shieldFx = AddFx(*unitObj, "fx_unit_ward");
}

void Wizard::Forget() {
    AttackFx(false);
    specialDefence_shieldFx->SetActive(false);
    BurnDamagePer = increaseRangeFactor = 0;
    BurnCount = shieldCount = 0;
}

void Wizard::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        BurnCount = QuenUtility::RoundToInt(choice.factor_1);
        BurnDamagePer = choice.factor_2;
    } else if (choice.number == 2) {
        shieldCount = QuenUtility::RoundToInt(choice.factor_1);
        ShowFx(specialDefence_shieldFx, "idle", true);
    } else {
        increaseRangeFactor = choice.factor_1;
    }
}

void Wizard::AttackFx(bool isOn) { KeepFx(attackFx, "attack_FX1", isOn); }

void Wizard::Attack(float attackSpeed) {
    SpecialUnit::Attack(attackSpeed);
    if (!IsEnemy) AttackFx(true);
}

void Wizard::SetDamage(double damage) {
    // A ward takes one whole hit, whatever its size. With a count of 2, two hits cost no HP and
    // the third goes through to the base.
    if (shieldCount <= 0) return SpecialUnit::SetDamage(damage);
    --shieldCount;
    specialDefence_shieldFx->SetActive(false);
}

}  // namespace bf
