/*
 * Heals in two ways: ordinary attacks pick patients around the hero, and the charged skill plants
 * a tree that heals by itself. Initialized copies the tree's numbers into the skill module, whose
 * Attack hands them over when the clip raises its event.
 */
#include "battle/combat/heroes/SeraphHero.h"

#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/WorldTree.h"
#include "battle/combat/heroes/SkillTraits.h"
#include "config/heroes/HeroConfig.h"
#include "core/QuenUtility.h"

namespace bf {

void SeraphSkillModule::Attack(Action) {
    // The old tree is reset while worldTree still refers to it; the assignment below would lose
    // it.
    if (worldTree) worldTree->WorldTreeReset();
    worldTree = FxManager::Instance()->PlaySeraphSkillFx(myUnit->CenterAnchor(), skillDuration);
    worldTree->Initialized(myUnit->IsEnemy, skillDuration, healAmount, healRange, healPeriod, false);
    worldTree->OnSkillEnd.Add(this, [this] { worldTree = {}; });
}

void SeraphHero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    Hero::Initialized(hero_type, spawnPos, own, target);
    const auto reached = SkillTraits();
    // Cooldown and heal period come from the last trait reached, whereas duration and amount take
    // the largest value among all of them.
    const traits::Trait latest = reached.empty() ? traits::Trait{} : reached.back();
    PrepareSkill(*skillModule, latest.factor_cool);
    skillModule->skillDuration = traits::Largest(reached, &traits::Trait::factor_1);
    skillModule->healPeriod = latest.factor_2;
    skillModule->healRange = skillRange;
    skillModule->healAmount = traits::Largest(reached, &traits::Trait::factor_3) * stat->AttackPower;
}

void SeraphHero::SetSkeleton() {
    Hero::SetSkeleton();
    SetAnimNames("heal");
}

void SeraphHero::Attack(float attackSpeed) {
    Hero::Attack(attackSpeed);
    SearchHealingTarget(stat->AttackDistance, QuenUtility::RoundToInt(HeroConfig::HeroDict.at(HeroType).factor_1));
}

float SeraphHero::PlaySkill() {
    skeleton->Play(skillModule->skillClip);
    // End instead of Play lets the next charge begin while the clip is still running.
    skillDir = SkillDir::End;
    return skeleton->Duration(skillModule->skillClip);
}

}  // namespace bf
