/*
 * Charges a summoning gauge alongside the hero's ordinary frame work and spends it on golden
 * knights. Initialized derives count and cooldown from the reached traits, OnFrame charges, and
 * SummonKnights places the units.
 */
#include "battle/combat/heroes/KnightHero.h"

#include "battle/combat/heroes/SkillTraits.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/QuenUtility.h"
#include "core/sound/SfxController.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr float kSummonSpread = 0.3f;

}  // namespace

void KnightHero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    Hero::Initialized(hero_type, spawnPos, own, target);
    const auto reached = SkillTraits();
    isSpecialSkill = !reached.empty();
    unit_summon_count = QuenUtility::RoundToInt(traits::Largest(reached, &traits::Trait::factor_1));
    unit_summon_cooldown = traits::ShortestCooldown(reached);
    // The gauge starts kFirstSkillDelay short of full, so only that remainder has to charge before
    // the first summons.
    current_unit_summon_cooldown = unit_summon_cooldown - kFirstSkillDelay;
}

void KnightHero::OnFrame() {
    Hero::OnFrame();
    if (!isSpecialSkill || IsDead() || !GameManager::IsPlaying()) return;
    if (ChargeSkill(current_unit_summon_cooldown, unit_summon_cooldown)) {
        // Emptied before the gauge is reported below, so the frame of a summons already shows 0.
        current_unit_summon_cooldown = 0;
        SummonKnights();
    }
    OnSkillGaugeChange(current_unit_summon_cooldown / unit_summon_cooldown);
}

void KnightHero::SummonKnights() const {
    PlaySfx(&SfxController::Sfx_Hero01_Skill_01);
    const int knightId = UnitConfig::GetUnitId(Enums::UnitType::Golden_Knight);
    for (int i = 0; i < unit_summon_count; ++i) {
        // Up to 0.3 to either side, but never a positive y offset.
        const Vec2 offset{Random::Range(-kSummonSpread, kSummonSpread), Random::Range(-kSummonSpread, 0.f)};
        if (const auto knight = UnitManager::Instance()->GetUnit(knightId, Position() + offset)) knight->SummonFx();
    }
}

}  // namespace bf
