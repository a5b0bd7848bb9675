/*
 * Deals area damage in beats while the hero keeps walking. PlaySkill loops the clip, each attack
 * event in it runs the module's Attack, and the timer in CastingHero ends the spin after
 * whirlwind_time. Targeting goes on meanwhile with state changes muted, and OnPhysicsStep moves
 * her although she is in the Attack state.
 */
#include "battle/combat/heroes/WhirlwindHero.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/combat/heroes/SkillTraits.h"
#include "battle/flow/GameManager.h"

namespace bf {
namespace {

constexpr float kSpinRadius = 1;
/// Of her attack, at each beat.
constexpr float kSpinShare = 0.15f;

}  // namespace

void WhirlwindSkillAttackModule::Attack(Action) {
    // Read anew at each beat, so a change of attack power counts from the next one; a power of 200
    // gives about 30.
    Damage = strike::Share(myUnit->stat->AttackPower, kSpinShare);
    const bool isEnemy = myUnit->IsEnemy;
    const auto area = physics::OverlapCircle(myUnit->CenterAnchor(), kSpinRadius, strike::TargetMask(isEnemy));
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(isEnemy, myUnit->CenterAnchor(), kSpinRadius);

    const auto hitFortress = [this](Fortress& fortress) { fortress.SetDamage(Damage); };
    const auto hitUnit = [this](BaseUnit& unit) {
        // The overlap can also return units that are not on the ground; they are passed over here.
        if (unit.FieldType == Enums::FieldType::Ground) unit.SetDamage(Enums::AttackType::Hitscan, Damage);
    };
    strike::ForEachVictim(area, myUnit->IsFacingLeft(), hitFortress, hitUnit);
    strike::ForEachBuilding(area, isEnemy, [&](BaseNeutral& building) { building.SetDamage(isEnemy, Damage); });
}

void WhirlwindHero::BuildParts() {
    skillAttackModule = GetNode().Add<WhirlwindSkillAttackModule>();
    whirlFx = AddEffect(GetNode(), "fx_whirl");
    whirlFx->Play("idle", true);
    auto& overCrowd = whirlFx->GetNode().Add<SortingGroup>();
    // A sorting group of its own, sorted at the root, lifts the effect out of the hero's own
    // drawing order.
    overCrowd.sortingOrder = kBurstFxOrder;
    overCrowd.sortAtRoot = true;
}

void WhirlwindHero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    Hero::Initialized(hero_type, spawnPos, own, target);
    whirlFx->SetActive(false);
    const auto reached = SkillTraits();
    whirlwind_time = traits::Largest(reached, &traits::Trait::factor_1);
    PrepareSkill(*skillAttackModule, traits::ShortestCooldown(reached));
}

void WhirlwindHero::GetTargetPos() {
    // Outside an attack the ordinary search may change her state freely. During one, ChooseTarget
    // runs with keepsState set, so that any SetState it leads to is dropped and the spin is not
    // cut short.
    if (CurrentState != State::Attack) return Hero::GetTargetPos();
    keepsState = true;
    ChooseTarget();
    keepsState = false;
}

void WhirlwindHero::SetState(State next) {
    if (!keepsState) CastingHero::SetState(next);
}

// Unlike other units, she also walks while she is knocked back.
void WhirlwindHero::OnPhysicsStep() {
    if (!GameManager::IsPlaying() || !targetFortress || IsCC()) return;
    // A zero TargetPos stands for having no target.
    const bool hasTarget = TargetPos != Vec2{};
    if (hasTarget && (CurrentState == State::Move || skillDir == SkillDir::Play)) Walk(StepSpeed());
}

void WhirlwindHero::OnLateFrame() {
    // Tied to the clip and not to skillDir, so the whirl also shows in GetSkill and vanishes as
    // soon as another clip takes over.
    whirlFx->SetActive(skeleton->IsPlaying(skillAttackModule->skillClip));
    whirlFx->unscaledTime = skeleton->unscaledTime;
}

float WhirlwindHero::PlaySkill() {
    skeleton->Play(skillAttackModule->skillClip, true);
    // skillDir stays at Play for the whole spin, so neither the attack timer nor the next charge
    // advances until it is over.
    return whirlwind_time;
}

void WhirlwindHero::GetSkill() {
    skeleton->Play("skill_start");
    skeleton->Queue(skillAttackModule->skillClip, true);
}

}  // namespace bf
