/*
 * Strikes one opponent with lightning and splashes those around it, while effects on the hero show
 * the charge. The module's Attack offers the colliders in range to Strike until one accepts, and
 * AreaAttack then deals the splash. On the hero's side, SkillFx shows the charge, PlaySkillMotion
 * swaps it for the discharge, and OnSkillOver brings it back.
 */
#include "battle/combat/heroes/WizardHero.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/combat/heroes/SkillTraits.h"

namespace bf {
namespace {

constexpr std::string_view kChargeSkeleton = "fx_storm_charge";
// Paired by index with chargeFx, so both arrays need the same length and order.
constexpr std::array kChargeClips{"skill_ready_effect", "skill_ready_effect1", "skill_ready_effect2",
                                  "skill_ready_effect3"};

}  // namespace

void WizardLightningAttackModule::Attack(Action) {
    Damage = SnapToThousandth(myUnit->stat->AttackPower);
    const auto inRange = physics::OverlapCircle(myUnit->CenterAnchor(), myUnit->stat->AttackDistance,
                                                strike::TargetMask(myUnit->IsEnemy));
    // With nobody in range the skill is still spent, but without sound or bolt.
    if (inRange.empty()) return;
    PlaySfx(&SfxController::Sfx_Hero04_Attack_2);
    for (const auto& collider : inRange) {
        // Takes the first collider that accepts the strike, in the order the overlap returns them;
        // nothing here sorts by distance.
        if (Strike(*collider)) return;
    }
}

bool WizardLightningAttackModule::Strike(const Collider& collider) {
    // A Damage of 100 with a multiplier of 1.5 strikes for 150.
    const double damage = Damage * damage_multiply;
    if (const auto fortress = collider.GetNode().Get<Fortress>()) {
        fortress->SetDamage(damage);
        AreaAttack(fortress->GetBarricadePoint(), *fortress);
        return true;
    }
    if (const auto unit = strike::ExposedUnit(collider)) {
        // The splash goes first, so its centre is read before the unit's own damage can kill it.
        AreaAttack(unit->CenterAnchor(), *unit);
        unit->SetDamage(Enums::AttackType::Hitscan, damage);
        return true;
    }
    const auto building = collider.GetNode().Get<BaseNeutral>();
    // Returning false makes Attack try the next collider, so a building that is no target for this
    // side does not use up the bolt.
    if (!building || !building->IsTargetFor(myUnit->IsEnemy)) return false;
    AreaAttack(building->CenterAnchor(), *building);
    building->SetDamage(myUnit->IsEnemy, damage);
    return true;
}

void WizardLightningAttackModule::AreaAttack(Vec2 point, const Component& struck) {
    const bool isEnemy = myUnit->IsEnemy;
    FxManager::Instance()->PlayHeroWizardSkillFx(point);
    AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(isEnemy, point, radius);

    // Starts from the unmultiplied Damage, so the multiplier is applied once and not on top of the
    // strike's.
    const double splash = strike::Share(Damage, damage_multiply);
    const auto area = physics::OverlapCircle(point, radius, field::OpponentMask(isEnemy));
    const auto hitFortress = [&](Fortress& fortress) {
        // The struck object lies inside its own splash circle and has its damage from Strike;
        // comparing addresses keeps it from being hit twice.
        if (&fortress != &struck) fortress.SetDamage(splash);
    };
    const auto hitUnit = [&](BaseUnit& unit) {
        if (&unit != &struck) unit.SetDamage(Enums::AttackType::Hitscan, splash);
    };
    strike::ForEachVictim(area, myUnit->IsFacingLeft(), hitFortress, hitUnit);
    strike::ForEachBuilding(area, isEnemy, [&](BaseNeutral& building) {
        if (&building != &struck) building.SetDamage(isEnemy, splash);
    });
}

void WizardHero::BuildParts() {
    skillAttackModule = GetNode().Add<WizardLightningAttackModule>();
    lightningObj = GetNode().AddChild("Lightning");
    for (auto& fx : chargeFx) {
        fx = AddEffect(*lightningObj, kChargeSkeleton, kFigureOrder);
        // All four share one sorting order, so depth separates the first effect from the other
        // three.
        fx->GetNode().depth = fx == chargeFx.front() ? 0.1f : -0.1f;
    }
    lightning_ready_end_fx = AddEffect(*lightningObj, kChargeSkeleton, kFigureOrder + 1);
}

void WizardHero::Initialized(Enums::HeroType hero_type, Vec2 spawnPos, Ref<Fortress> own, Ref<Fortress> target) {
    Hero::Initialized(hero_type, spawnPos, own, target);
    const auto reached = SkillTraits();
    PrepareSkill(*skillAttackModule, traits::ShortestCooldown(reached));
    skillAttackModule->damage_multiply = traits::Largest(reached, &traits::Trait::factor_1);
    lightningObj->SetActive(false);
    // Without the skill the whole Lightning node stays hidden, which also clears what an earlier
    // deployment left showing.
    if (UsableSkill()) SkillFx(false);
}

void WizardHero::SkillFx(bool unscaledTime) {
    lightningObj->SetActive(true);
    // Hides the discharge, which may still be visible from the last strike.
    lightning_ready_end_fx->SetActive(false);
    for (size_t i = 0; i < chargeFx.size(); ++i) {
        chargeFx[i]->unscaledTime = unscaledTime;
        ShowEffect(*chargeFx[i], kChargeClips[i], true);
    }
}

void WizardHero::PlaySkillMotion(bool unscaledTime) {
    // Only the four charge effects go; their parent node must stay active, since the discharge
    // hangs under it too.
    for (const auto& fx : chargeFx) fx->SetActive(false);
    lightning_ready_end_fx->unscaledTime = unscaledTime;
    ShowEffect(*lightning_ready_end_fx, "skill_ready_effect_end");
}

float WizardHero::PlaySkill() {
    skeleton->Play(skillAttackModule->skillClip);
    PlaySkillMotion(false);
    // Charging resumes during the strike. CastingHero's timer changes skillDir only if it is still
    // Play, so a charge that has begun by then survives.
    skillDir = SkillDir::End;
    return skeleton->Duration(skillAttackModule->skillClip);
}

}  // namespace bf
