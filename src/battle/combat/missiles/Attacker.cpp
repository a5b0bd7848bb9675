/*
 * Carries damage from a missile to what its collider touches. The missile is reset, given an owner
 * by SetMyUnit or SetMyFortress, and then OnContact filters each contact and passes it to a Hit
 * overload. The plain attacker stops at its first hit, with isHit as the latch, and may add burn,
 * chain lightning and splash. Spear attackers count their hits in spearCount and let CountHit
 * decide when onHit fires, while the skill attacker hits everything it may touch.
 */
#include "battle/combat/missiles/Attacker.h"

#include "battle/combat/attacks/Strike.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/flow/GameManager.h"
#include "battle/units/classes/Freischutz.h"
#include "battle/units/classes/Hawk.h"
#include "battle/units/classes/Lancer.h"
#include "battle/units/classes/Wizard.h"
#include "battle/units/classes/WolfRider.h"
#include "engine/time/Random.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Enums::TargetingType;

// Empty unless the owner is a Class with choice 3, so a value also proves that the owner can be
// cast to Class.
template <class Class>
std::optional<int> SpearCountOf(Ref<BaseUnit> owner) {
    const auto* thrower = strike::WithChoice<Class>(owner.Get(), 3);
    return thrower ? std::optional(thrower->spearCount) : std::nullopt;
}

}  // namespace

void Attacker::OnAttach() { GetNode().Get<Collider>()->OnTriggerEnter.Add(this, &Attacker::OnContact); }

// Clears what belongs to one flight: owner, latch, listeners and marks. Damage and the area
// settings are not touched here, so whoever launches the missile has to set them.
void Attacker::ResetAttacker() {
    isHit = isCritical = false;
    myUnit = {};
    myFortress = {};
    targetNeutral = {};
    onHit.Clear();
    MarkHit({}, {});
    targetingType = TargetingType::All;
}

void Attacker::SetMyUnit(Ref<BaseUnit> unit) {
    myUnit = unit;
    // Rolled once per owner assignment, so everyone this missile damages shares the result. A rate
    // of 0.2 makes a roll of 0.15 critical and one of 0.5 not.
    isCritical = unit && Random::Value() <= unit->stat->CriticalRate;
    if (!unit) return;
    isEnemy = unit->IsEnemy;
    targetNeutral = strike::ChosenBuilding(*unit);
}

void Attacker::SetMyFortress(Ref<Fortress> fortress) {
    myFortress = fortress;
    isCritical = false;
    if (fortress) isEnemy = fortress->isEnemy;
}

void Attacker::SetIsAreaAttack(bool isArea, float areaRadius, float damagePercent) {
    isAreaAttack = isArea;
    // Radius and share keep their old values, which AreaAttack does not read while isAreaAttack is
    // false.
    if (!isArea) return;
    radius = areaRadius;
    damage_percent = damagePercent;
}

bool Attacker::IsHittable(const Collider& other) const {
    // Things on the missile's own layer are passed through.
    return GameManager::IsPlaying() && other.GetNode().layer != GetNode().layer && strike::TakesHits(other);
}

void Attacker::OnContact(Collider& other) {
    // A spear that has spent its hits is back in its pool, while this step's other contacts are still to come.
    if (isHit || !IsActiveInHierarchy() || !IsHittable(other)) return;
    if (const auto unit = BaseUnit::Of(other)) {
        if (Accepts(*unit)) Hit(*unit);
    } else if (AcceptsStructures()) {
        if (const auto fortress = other.GetNode().Get<Fortress>()) Hit(*fortress);
        // A building is hit only if the owner had chosen it when the missile was assigned; others
        // are flown past.
        if (targetNeutral && targetNeutral->collider == &other) Hit(*targetNeutral);
    }
}

bool Attacker::Accepts(const BaseUnit& unit) const {
    if (unit.IsBurrowed()) return false;
    switch (targetingType) {
        case TargetingType::All:
        case TargetingType::Only_Unit: return true;
        // Both field filters exclude the opposite type instead of naming their own, so a unit that
        // is neither Ground nor Sky passes either one.
        case TargetingType::Only_SkyUnit: return unit.FieldType != Enums::FieldType::Ground;
        case TargetingType::Only_GroundUnit: return unit.FieldType != Enums::FieldType::Sky;
        case TargetingType::Only_RangeUnit: return unit.AttackType != Enums::AttackType::Melee;
        default: return false;
    }
}

bool Attacker::AcceptsStructures() const {
    return targetingType != TargetingType::Only_Unit && targetingType != TargetingType::Only_SkyUnit &&
           targetingType != TargetingType::Only_GroundUnit;
}

void Attacker::MarkHit(Ref<BaseUnit> unit, Ref<Fortress> fortress, Ref<BaseNeutral> building) {
    hitUnit = unit;
    hitFortress = fortress;
    hitNeutral = building;
}

void Attacker::Hit(BaseUnit& unit) {
    if (isHit || unit.IsDead()) return;
    // Latch and marks are set before onHit, so listeners can read what was hit and a nested
    // contact cannot hit again.
    isHit = true;
    MarkHit(unit, {});
    onHit();

    Burn(unit);
    DealDamage(unit, Damage);
    if (myUnit) {
        if (const auto* hawk = strike::WithChoice<Hawk>(myUnit.Get(), 3)) ChainLightning(*hawk, unit);
        strike::ApplyLancerKill(*myUnit, unit);
        strike::ApplyShielderDebuff(*myUnit, unit);
    }
    // Splash comes last, centred on the struck unit, which AreaAttack leaves out because it has
    // taken the full damage.
    AreaAttack(unit, unit.RealCenter());
}

void Attacker::Hit(Fortress& fortress) {
    if (isHit) return;
    isHit = true;
    MarkHit({}, fortress);
    onHit();
    fortress.SetDamage(Damage);
}

void Attacker::Hit(BaseNeutral& building) {
    if (isHit) return;
    isHit = true;
    MarkHit({}, {}, building);
    onHit();
    building.SetDamage(isEnemy, Damage);
}

void Attacker::DealDamage(BaseUnit& unit, double damage) const {
    if (myUnit) {
        unit.SetDamage(myUnit, damage, isCritical ? 1 : 0);
    } else {
        // Without an owning unit, as with a fortress's missile, the hit counts as plain ranged
        // damage and cannot be critical.
        unit.SetDamage(Enums::AttackType::Range, damage);
    }
}

void Attacker::Burn(BaseUnit& unit) const {
    if (const auto* wizard = strike::WithChoice<Wizard>(myUnit.Get(), 1)) {
        // The burn is a share of the missile's damage: 100 with a BurnDamagePer of 0.1 passes 10.
        unit.SetBurn(Damage * wizard->BurnDamagePer, wizard->BurnCount);
    }
}

void Attacker::ChainLightning(const Hawk& hawk, BaseUnit& first) const {
    Vec2 from = first.RealCenter();
    // Candidates are gathered once, around the first victim. Later links start from the last unit
    // struck but draw from this same list, so the chain does not reach beyond it.
    auto candidates = strike::JumpTargets(from, hawk.chainLightningRange, first);
    for (int link = 0; link < hawk.chainLightningCount && !candidates.empty(); ++link) {
        const Ref<BaseUnit> next = Random::Game().Pick(candidates);
        // Removing the pick keeps a unit from being struck twice; the chain ends early when the
        // list runs out.
        RemoveFirst(candidates, next);
        // Each link takes the factor from the full Damage, without compounding: 100 at 0.5 gives
        // 50 for every link.
        DealDamage(*next, Damage * hawk.chainLightningDamageFactor);

        const Vec2 to = next->RealCenter();
        // The bolt is placed at the midpoint, with direction and length to span both units.
        FxManager::Instance()->PlayHawkChainLightningFx((from + to) / 2, (to - from).Normalized(), Distance(from, to));
        FxManager::Instance()->PlayHawkLightningCoreFx(to);
        from = to;
    }
}

void Attacker::AreaAttack(Ref<BaseUnit> unit, Vec2 position) {
    if (!isAreaAttack) return;
    // Searches the struck unit's side, or the side opposing the missile when no unit is given.
    const auto area = physics::OverlapCircle(position, radius, field::SideMask(unit ? unit->IsEnemy : !isEnemy));
    if (myUnit) AreaAttackSpriteManager::Instance()->DrawAttackArea_Circle(isEnemy, position, radius);

    const double damage = strike::Share(Damage, damage_percent);
    const auto splashFortress = [&](Fortress& fortress) { fortress.SetDamage(damage); };
    strike::ForEachVictim(area, GetNode().Right().x < 0, splashFortress, [&](BaseUnit& other) {
        if (unit == &other) return;
        DealDamage(other, damage);
        Burn(other);
        if (myUnit) strike::ApplyShielderDebuff(*myUnit, other);
    });
}

void SpearAttacker::ResetAttacker() {
    Attacker::ResetAttacker();
    spearCount = 0;
}

void SpearAttacker::Hit(BaseUnit& unit) {
    const auto limit = PierceLimit();
    if ((limit && spearCount > *limit) || unit.IsDead()) return;
    MarkHit(unit, {});
    // Must precede DealDamage, because CountHit may lower Damage for this very hit.
    CountHit(limit);
    DealDamage(unit, Damage);
    if (myUnit) strike::ApplyLancerKill(*myUnit, unit);
}

std::optional<int> FreischutzMissileAttacker::PierceLimit() const { return SpearCountOf<Freischutz>(myUnit); }

void FreischutzMissileAttacker::CountHit(std::optional<int> limit) {
    // Without a limit the spear flies on through units at full damage, and onHit is not raised
    // here.
    if (!limit) return;
    // With a limit of 2, a factor of 0.2 and a Damage of 100, the hits deal 100, 80 and 64; the
    // third brings the count to 3, past the limit, and raises onHit.
    if (spearCount > 0) Damage *= 1 - myUnit.As<Freischutz>()->spearDecreaseDamageFactor;
    if (++spearCount > *limit) onHit();
}

std::optional<int> LancerMissileAttacker::PierceLimit() const { return SpearCountOf<Lancer>(myUnit); }

void LancerMissileAttacker::CountHit(std::optional<int> limit) {
    // With a limit of 3, onHit comes with the third hit, and Damage stays the same throughout.
    if (limit && ++spearCount >= *limit) onHit();
}

std::optional<int> WolfRiderMissileAttacker::PierceLimit() const { return SpearCountOf<WolfRider>(myUnit); }

void WolfRiderMissileAttacker::CountHit(std::optional<int> limit) {
    // Lowered once, before the first hit is dealt: 100 with a factor of 0.3 gives 70 for that hit
    // and for all later ones.
    if (limit && spearCount == 0) Damage *= 1 - myUnit.As<WolfRider>()->spearDecreaseDamageFactor;
    // Without a limit the first hit ends the flight, unlike the other two spears.
    isHit = !limit || ++spearCount >= *limit;
    if (isHit) onHit();
}

void SkillAttacker::OnContact(Collider& other) {
    // There is no isHit check, so one skill missile can hit several targets, and onHit fires for
    // each of them.
    if (!IsHittable(other)) return;
    if (const auto unit = strike::ExposedUnit(other)) Hit(*unit);
    // A ruined fortress is passed over without raising onHit.
    if (const auto fortress = other.GetNode().Get<Fortress>(); fortress && !fortress->isRuined) Hit(*fortress);
}

void SkillAttacker::Hit(BaseUnit& unit) {
    onHit();
    unit.SetDamage(Enums::AttackType::Range, Damage);
}

void SkillAttacker::Hit(Fortress& fortress) {
    onHit();
    fortress.SetDamage(Damage);
}

}  // namespace bf
