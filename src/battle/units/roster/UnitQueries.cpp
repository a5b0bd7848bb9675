// The roster's answers to who stands where. Every unit asks for a target in every frame, so these walk the lists in
// place.
#include <limits>

#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/UnitHitBox.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

/// What a measure answers for a unit that is no candidate.
constexpr float kLeftOut = std::numeric_limits<float>::max();

// Works on squares and takes no root, so a result may only be compared with other squared
// distances. With bounds 1 and 3, a unit 2 away gives 4, which lies within 1 to 9 and is returned;
// one 3.5 away gives 12.25 and is left out. The bounds must not be negative, as squaring would
// lose their sign.
float SqrDistanceWithin(Vec2 a, Vec2 b, float minRange, float maxRange) {
    const float squared = (a - b).SqrLength();
    return squared >= minRange * minRange && squared <= maxRange * maxRange ? squared : kLeftOut;
}

bool Flies(const BaseUnit& unit) { return unit.FieldType == Enums::FieldType::Sky; }

/// `BaseUnit::CenterAnchor` without the walk up the tree, for the searches of every frame: the roster's own children
/// stand in world coordinates.
inline Vec2 CenterOf(const BaseUnit& unit, const Node& roster) {
    // A local position equals a world position only for a direct child of the roster, and only
    // while the roster's parent stands unscaled at the origin.
    const Node& node = unit.GetNode();
    if (node.Parent() == &roster) [[likely]]
        return node.LocalPosition() + BaseUnit::kBodyOffset;
    return unit.CenterAnchor();
}

/// The distance if it beats `best` and the unit is a candidate, else `kLeftOut`. Most units of a crowd are no nearer
/// than the best so far, and so are spared the questions about what they are.
template <class IsCandidate>
float IfCandidate(float distance, float best, IsCandidate isCandidate) {
    // The comparison must stay in front of `isCandidate()`, since it is what spares the costly
    // questions. Being strict, it also turns away a unit exactly as near as the best, which keeps
    // the one listed first.
    return distance < best && isCandidate() ? distance : kLeftOut;
}

// Looks along the lane only, and both edges of the unit must lie strictly within. For a fortress
// from 0 to 2, a unit from 1.5 to 1.9 is inside, and one from 1.8 to 2.2 is not.
bool IsInside(const BaseUnit& unit, const Fortress& fortress) {
    return fortress.hitBoxCont->Right().x > unit.hitBoxCont->Right().x &&
           fortress.hitBoxCont->Left().x < unit.hitBoxCont->Left().x;
}

}  // namespace

// The order of the visits settles ties in every query, so changing it changes who is targeted.
// Only heroes are filtered here: for troops, walkers and logs the visitor itself must ask about
// death, burrowing or activity. The lists are walked in place, so a visitor must not place or
// remove units.
template <class Visit>
void UnitManager::VisitSide(bool isEnemy, Visit visit) const {
    for (const auto& troop : isEnemy ? enemyList : unitList) visit(*troop);
    if (isEnemy) {
        if (thief) visit(*thief);
        return;
    }
    for (const auto& hero : myHeroList) {
        if (!hero->IsDead() && hero->IsActiveSelf()) visit(*hero);
    }
    if (injuredSoldier) visit(*injuredSoldier);
    for (const auto& log : ninjaLogList) visit(*log);
}

/// `measure(unit, best)` is the unit's distance, or `kLeftOut` for one that is no candidate; it may also give that for
/// one that is no nearer than `best`.
template <class Measure>
Ref<BaseUnit> UnitManager::Nearest(bool isEnemySide, Measure measure) const {
    BaseUnit* nearest = nullptr;
    // Starting at `kLeftOut` with a strict comparison means that a unit left out can never win,
    // and that null comes back if nobody qualifies. For distances 4, 9 and 4 the first unit stays
    // the nearest.
    float best = kLeftOut;
    VisitSide(isEnemySide, [&](BaseUnit& unit) {
        if (const float distance = measure(unit, best); distance < best) {
            best = distance;
            nearest = &unit;
        }
    });
    return nearest;
}

// Unlike in `Nearest`, the measure gets no best so far, because every candidate is kept and a far
// one may not be skipped.
template <class Measure>
UnitManager::Units UnitManager::NearestFirst(bool isEnemySide, Measure measure) const {
    using Found = std::pair<float, BaseUnit*>;
    std::vector<Found> found;
    VisitSide(isEnemySide, [&](BaseUnit& unit) {
        if (const float distance = measure(unit); distance < kLeftOut) found.emplace_back(distance, &unit);
    });
    // Sorts by distance alone and must be stable: distances 9, 4, 9 give the second unit, then the
    // first, then the third.
    std::ranges::stable_sort(found, {}, &Found::first);
    Units units;
    for (const auto& [distance, unit] : found) units.emplace_back(unit);
    return units;
}

// The result is a list of its own, so the caller can go through it while the roster's lists
// change.
UnitManager::Units UnitManager::Side(bool isEnemy, const UnitTypes& excludeUnitType) const {
    Units units;
    VisitSide(isEnemy, [&](BaseUnit& unit) {
        if (!Contains(excludeUnitType, unit.UnitType)) units.emplace_back(unit);
    });
    return units;
}

Ref<BaseUnit> UnitManager::GetTargetUnit(bool isEnemy, Enums::AttackType attackType, Enums::FieldType fieldType,
                                         Vec2 pos) const {
    // Only a melee attacker on the ground is kept from fliers; a melee attacker that itself flies
    // can reach them.
    const bool reachesSky = attackType != Enums::AttackType::Melee || fieldType != Enums::FieldType::Ground;
    return Nearest(!isEnemy, [&](const BaseUnit& unit, float best) {
        return IfCandidate(field::SqrDepthDistance(pos, CenterOf(unit, GetNode())), best, [&] {
            // Burrowing hides a unit from the player's side only: when the asker is an enemy, the
            // burrowed test is passed over.
            return !unit.IsDead() && (reachesSky || !Flies(unit)) && (isEnemy || !unit.IsBurrowed()) &&
                   unit.GetNode().IsActiveSelf();
        });
    });
}

// Runs up to two full searches by plain distance. A shooter 5 away is therefore taken before a
// melee unit 1 away, and melee units count only if no shooter was found.
Ref<BaseUnit> UnitManager::GetTargetUnit(bool isEnemy, Vec2 pos) const {
    const auto nearest = [&](bool shootersOnly) {
        return Nearest(!isEnemy, [&](const BaseUnit& unit, float best) {
            return IfCandidate((CenterOf(unit, GetNode()) - pos).SqrLength(), best, [&] {
                const bool isMelee = unit.AttackType == Enums::AttackType::Melee;
                return !Flies(unit) && !(shootersOnly && isMelee) && unit.GetNode().IsActiveSelf();
            });
        });
    };
    const auto shooter = nearest(true);
    return shooter ? shooter : nearest(false);
}

Ref<BaseUnit> UnitManager::GetTargetUnit(const BaseUnit& unit) const {
    if (unit.UnitType == Enums::UnitType::Flytrap) return GetTargetUnit(unit.IsEnemy, unit.CenterAnchor());
    return GetTargetUnit(unit.IsEnemy, unit.AttackType, unit.FieldType, unit.CenterAnchor());
}

Ref<BaseUnit> UnitManager::GetTargetUnit(const BaseNeutral& neutral) const {
    const bool isEnemy = neutral.organizationType == Enums::OrganizationType::Enemy;
    // Passing a ranged attack makes fliers eligible, even though the field given is the ground. A
    // neutral of any organization but the enemy's asks as the player's side.
    return GetTargetUnit(isEnemy, Enums::AttackType::Range, Enums::FieldType::Ground, neutral.CenterAnchor());
}

Ref<BaseUnit> UnitManager::GetNearestEnemyUnit(const BaseUnit& unit, float minRange, float maxRange,
                                               const UnitTypes& excludeUnitType) const {
    const Vec2 center = unit.RealCenter();
    // Here the attack type alone decides about fliers; the field of the asking unit plays no part.
    const bool reachesSky = unit.AttackType != Enums::AttackType::Melee;
    return Nearest(!unit.IsEnemy, [&](const BaseUnit& other, float) {
        if (other.IsDead() || other.IsBurrowed() || (!reachesSky && Flies(other)) ||
            Contains(excludeUnitType, other.UnitType))
            return kLeftOut;
        return SqrDistanceWithin(center, other.RealCenter(), minRange, maxRange);
    });
}

Ref<BaseUnit> UnitManager::GetNearestEnemyUnit(bool isEnemy, Enums::FieldType fieldType, Vec2 point, float minRange,
                                               float maxRange, const Units& excludeUnitList) const {
    const auto modes = GameModeManager::Instance();
    // This is the asker's own fortress. Opponents who stand wholly within its width are passed
    // over, except in raid mode. Without a fortress `homeShelters` is false, which also guards the
    // dereference of `home` below.
    const auto home =
        isEnemy ? modes->CurrentModeController()->enemyFortress : modes->CurrentModeController()->myFortress;
    const bool homeShelters = home && modes->CurrentGameMode() != Enums::GameMode::RaidMode;
    return Nearest(!isEnemy, [&](const BaseUnit& other, float) {
        if (other.IsDead() || other.FieldType != fieldType || other.IsBurrowed() || Contains(excludeUnitList, &other) ||
            (homeShelters && IsInside(other, *home)))
            return kLeftOut;
        return SqrDistanceWithin(point, other.RealCenter(), minRange, maxRange);
    });
}

Ref<BaseUnit> UnitManager::GetRandomUnitInRange(bool isEnemy, Vec2 anchor, float range) const {
    Units candidates;
    VisitSide(!isEnemy, [&](BaseUnit& unit) {
        // HP is tested besides `IsDead()`, so a unit with none left is out whichever of the two
        // tells it first.
        if (unit.IsDead() || unit.stat->Hp.Value() <= 0 || !unit.IsActiveSelf() || unit.IsBurrowed()) return;
        // Height is ignored: for an anchor at x 5 and a range of 2, units from 3 to 7 qualify,
        // however far up or down they stand.
        if (std::abs(unit.RealCenter().x - anchor.x) <= range) candidates.emplace_back(unit);
    });
    return candidates.empty() ? nullptr : Random::Game().Pick(candidates);
}

UnitManager::Units UnitManager::GetNearAllyUnits(const BaseUnit& unit, float minRange, float maxRange,
                                                 const UnitTypes& excludeUnitType) const {
    const Vec2 center = unit.CenterAnchor();
    return NearestFirst(unit.IsEnemy, [&](const BaseUnit& ally) {
        // The unit is its own ally in the visit and would be the nearest at distance 0, so it is
        // dropped by its address.
        if (&ally == &unit || ally.IsDead() || Contains(excludeUnitType, ally.UnitType)) return kLeftOut;
        return SqrDistanceWithin(center, CenterOf(ally, GetNode()), minRange, maxRange);
    });
}

UnitManager::Units UnitManager::GetNearAllyUnits(bool isEnemy, Vec2 pos, float minRange, float maxRange,
                                                 const UnitTypes& excludeUnitType) const {
    // Nobody is excluded as the asker here, so with a minimum of 0 a unit standing right at `pos`
    // is in the result.
    return NearestFirst(isEnemy, [&](const BaseUnit& ally) {
        if (ally.IsDead() || Contains(excludeUnitType, ally.UnitType)) return kLeftOut;
        return SqrDistanceWithin(pos, ally.RealCenter(), minRange, maxRange);
    });
}

Ref<BaseUnit> UnitManager::GetNearestWoundedAlly(const BaseUnit& healer) const {
    const Vec2 center = healer.CenterAnchor();
    return Nearest(healer.IsEnemy, [&](const BaseUnit& ally, float best) {
        return IfCandidate(field::SqrDepthDistance(center, CenterOf(ally, GetNode())), best, [&] {
            const double hp = ally.stat->Hp.Value();
            // With a maximum of 100, an ally at 40 qualifies, while one at 100 needs nothing and
            // one at 0 is past healing. No range applies, so the ally found may be far off.
            const bool isWounded = hp > 0 && hp < ally.stat->MaxHp;
            return &ally != &healer && isWounded && !ally.IsDead() && ally.UnitType != Enums::UnitType::NinjaLog;
        });
    });
}

}  // namespace bf
