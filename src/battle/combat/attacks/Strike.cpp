/*
 * These helpers settle what a blow hits. Attack code passes in the colliders of a physics query;
 * one route reduces them to the nearest candidates for a single strike, and the other calls back
 * for each victim of an area. Buildings are kept apart from units and fortresses in the area
 * walks, so an attack that should harm both has to ask for both. Nothing is stored here between
 * calls: the burst counter belongs to the caller, and the effects of special choices act on the
 * units passed in.
 */
#include "battle/combat/attacks/Strike.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/classes/Freischutz.h"
#include "battle/units/classes/Lancer.h"
#include "battle/units/classes/Shielder.h"
#include "battle/units/unit/UnitHitBox.h"
#include "core/Constants.h"

namespace bf::strike {
namespace {

const UnitConfig::Unit& PlayersRow(Enums::UnitType type) {
    return UnitConfig::UnitDict.at(UnitConfig::GetUnitId(type));
}

// A blow travelling left meets the right edge of the fortress first. With that edge at 5, a unit
// whose right edge is at 4 is sheltered, while one at exactly 5 is still exposed.
bool IsBehind(const UnitHitBox& front, const BaseUnit& unit, bool leftwards) {
    return leftwards ? front.Right().x > unit.hitBoxCont->Right().x : front.Left().x < unit.hitBoxCont->Left().x;
}

}  // namespace

uint32_t TargetMask(bool isEnemy) { return field::OpponentMask(isEnemy) | field::kNeutralMask; }

bool TakesHits(const Collider& collider) { return collider.GetNode().tag == BFR::Constants::Tag_Unit; }

Ref<BaseUnit> ExposedUnit(const Collider& collider) {
    const auto unit = BaseUnit::Of(collider);
    return unit && !unit->IsBurrowed() ? unit : nullptr;
}

double Share(double damage, float share) { return SnapToThousandth(static_cast<float>(damage) * share); }

Reach Scan(const physics::Colliders& colliders, const BaseUnit& attacker, Fields fields) {
    const Vec2 center = attacker.CenterAnchor();
    Reach reach;
    for (const auto& collider : colliders) {
        if (const auto unit = ExposedUnit(*collider)) {
            // Only units are filtered by field; fortresses and buildings count for every attacker.
            if (fields == Fields::Own && unit->FieldType != attacker.FieldType) continue;
            const float distance = Distance(center, unit->CenterAnchor());
            // The strict comparison keeps the first of two equally near units.
            if (distance < reach.unitDistance) reach.unit = unit, reach.unitDistance = distance;
        } else if (const auto fortress = collider->GetNode().Get<Fortress>()) {
            // A fresh result drops any unit or building found earlier in the loop, so the outcome
            // doesn't depend on the order of the colliders.
            Reach onlyFortress;
            onlyFortress.fortress = fortress;
            return onlyFortress;
        } else if (const auto building = collider->GetNode().Get<BaseNeutral>()) {
            if (!building->IsTargetFor(attacker.IsEnemy)) continue;
            const float distance = Distance(center, GimmickManager::GetNearestAnchor(center, *building));
            if (distance < reach.buildingDistance) reach.building = building, reach.buildingDistance = distance;
        }
    }
    return reach;
}

Ref<BaseNeutral> ChosenBuilding(const BaseUnit& attacker) {
    const auto gimmicks = GimmickManager::Instance();
    if (!gimmicks) return {};
    const Vec2 aim = attacker.RealTargetPos;
    for (const auto& building : gimmicks->neutral) {
        // A building counts as chosen only when the aim point equals one of its anchors. With an
        // anchor at (4, 1), an aim of (4, 1) selects it and (5, 1) doesn't.
        if (building->IsTargetFor(attacker.IsEnemy) && GimmickManager::GetNearestAnchor(aim, *building) == aim) {
            return building;
        }
    }
    return {};
}

bool HitChosenBuilding(const BaseUnit& attacker, double damage) {
    const auto building = ChosenBuilding(attacker);
    if (!building) return false;
    building->SetDamage(attacker.IsEnemy, damage);
    return true;
}

Ref<UnitHitBox> ShelteringFront(const physics::Colliders& area) {
    for (const auto& collider : area) {
        if (const auto fortress = collider->GetNode().Get<Fortress>()) {
            const bool isRaid = GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::RaidMode;
            return isRaid ? nullptr : fortress->hitBoxCont;
        }
    }
    return {};
}

void ForEachVictim(const physics::Colliders& area, bool leftwards, const std::function<void(Fortress&)>& onFortress,
                   const std::function<void(BaseUnit&)>& onUnit) {
    // The front is settled before any hit lands, so it shelters units that come earlier in the
    // list than the fortress, and goes on doing so whatever the hits change.
    const auto front = ShelteringFront(area);
    for (const auto& collider : area) {
        // An earlier hit of the same blow may have taken it off the field.
        if (!collider || !collider->IsActiveInHierarchy() || !TakesHits(*collider)) continue;
        if (const auto unit = ExposedUnit(*collider)) {
            if (!front || !IsBehind(*front, *unit, leftwards)) onUnit(*unit);
        } else if (const auto fortress = collider->GetNode().Get<Fortress>()) {
            onFortress(*fortress);
        }
    }
}

void ForEachBuilding(const physics::Colliders& area, bool isEnemy, const std::function<void(BaseNeutral&)>& visit) {
    for (const auto& collider : area) {
        const auto building = collider->GetNode().Get<BaseNeutral>();
        if (building && building->IsTargetFor(isEnemy)) visit(*building);
    }
}

std::vector<Ref<BaseUnit>> JumpTargets(Vec2 center, float radius, Ref<BaseUnit> first) {
    std::vector<Ref<BaseUnit>> targets;
    for (const auto& collider : physics::OverlapCircle(center, radius, field::SideMask(true))) {
        const auto unit = ExposedUnit(*collider);
        // The first target has already been hit, and units that are dead or out of health can't
        // receive a jump.
        if (!unit || unit == first || unit->IsDead() || unit->stat->Hp.Value() <= 0) continue;
        const bool isFighter = unit->UnitType != Enums::UnitType::None || unit->IsHero();
        // A unit can own several colliders, and without this check it would be listed once for
        // each.
        if (isFighter && !Contains(targets, unit)) targets.push_back(unit);
    }
    return targets;
}

// The roles are reversed here: the target holds the special choice, and the attacker suffers the
// effect.
void ApplyShielderDebuff(BaseUnit& attacker, BaseUnit& target) {
    if (const auto* shielder = WithChoice<Shielder>(&target, 1)) {
        attacker.GetShielderAttack(shielder->debuffAtkSpd, shielder->debuffAtkSpdSec);
    }
}

void ApplyLancerKill(BaseUnit& attacker, const BaseUnit& target) {
    // Call this after the damage, because a target that still has health ends it here.
    if (!target.IsDead() && target.stat->Hp.Value() > 0) return;
    if (auto* lancer = WithChoice<Lancer>(&attacker, 2)) lancer->SetKill();
}

float CountBurstShot(BaseUnit& shooter, int& attackCount) {
    auto* marksman = dynamic_cast<Freischutz*>(&shooter);
    if (!marksman) return 1;
    if (marksman->shotState == Freischutz::ShotState::MultiShot) {
        // Shots within a burst don't add to the count.
        marksman->MultiShotAttack();
        return PlayersRow(Enums::UnitType::Freischutz).factor_3;
    }
    // With `factor_1` at 5 the threshold is 4: three shots only count, and the fourth clears the
    // counter and starts the burst. That fourth shot still deals full damage; the reduced or
    // raised share begins with the next one.
    if (marksman->Row().factor_1 - 1 <= static_cast<float>(++attackCount)) {
        attackCount = 0;
        marksman->SetShotState(Freischutz::ShotState::MultiShot);
    }
    return 1;
}

// The width comes from the table row for the kind, so it is the same for every lancer.
float LanceWidth() { return PlayersRow(Enums::UnitType::Lancer).factor_1; }

}  // namespace bf::strike
