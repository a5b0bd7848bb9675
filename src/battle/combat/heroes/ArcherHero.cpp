/*
 * Lengthens the hero's range with each attack, by a step taken from the hero's traits, and shows a
 * wind aura if the hero has any skill traits.
 */
#include "battle/combat/heroes/ArcherHero.h"

#include "battle/combat/effects/Effect.h"

namespace bf {
namespace {

/// The range stops growing once it has reached this.
constexpr float kFullRange = 4.6f;

}  // namespace

void ArcherHero::BuildParts() { skillEffect = AddEffect(GetNode(), "fx_wind_aura", kFigureOrder - 1); }

void ArcherHero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    Hero::Initialized(hero_type, spawnPos, own, target);
    skillEffect->SetActive(!SkillTraits().empty());
    skillEffect->Play("idle", true);
    OnAttack.Add(this, [this, growth = HeroTraitConfig::GetAddAtkRange(hero_type)] {
        // Checked before adding, so the last step may overshoot: 4.5 with a growth of 0.2 ends at
        // 4.7.
        if (stat->AttackDistance < kFullRange) stat->AttackDistance += growth;
    });
}

}  // namespace bf
