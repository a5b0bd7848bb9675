/*
 * Turns a charged gauge into one intensified attack. OnFrame raises attackIntensify, GetAttackAnim
 * copies it for the attack that starts, and CooldownReset lowers it and restarts the charge.
 */
#include "battle/combat/heroes/KreekHero.h"

namespace bf {

void KreekHero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    Hero::Initialized(hero_type, spawnPos, own, target);
    isSpecialSkill = !SkillTraits().empty();
    attackIntensify = intensifyStateAtAttack = false;
    attackIntensifyCooldown = isSpecialSkill ? kIntensifyCooldown : kIdleCooldown;
    currentCooldown = isSpecialSkill ? attackIntensifyCooldown - kFirstSkillDelay : 0;
}

void KreekHero::CooldownReset() {
    attackIntensify = false;
    currentCooldown = 0;
}

void KreekHero::OnFrame() {
    if (!IsFighting()) return;
    Hero::OnFrame();
    if (!isSpecialSkill) return;
    // Once set, the flag stops the charging, so the gauge keeps its value until CooldownReset.
    if (!attackIntensify) attackIntensify = ChargeSkill(currentCooldown, attackIntensifyCooldown);
    OnSkillGaugeChange(currentCooldown / attackIntensifyCooldown);
}

void KreekHero::SetSkeleton() {
    Hero::SetSkeleton();
    SetAnimNames("attack_1");
}

void KreekHero::GetAttackAnim(float attackSpeed) {
    // Latched here because attackIntensify can turn true halfway through an attack whose clip is
    // already the ordinary one.
    intensifyStateAtAttack = attackIntensify;
    PlayOnce(*skeleton, intensifyStateAtAttack ? "attack_2" : atkAnimName, attackSpeed);
}

}  // namespace bf
