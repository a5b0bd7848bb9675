#pragma once

#include <functional>

#include "battle/units/unit/BaseUnit.h"
#include "engine/physics/Physics.h"

namespace bf {
class BaseNeutral;
}  // namespace bf

/// The steps that all attacks share: finding the target among the colliders in reach, and walking over the victims of
/// an area hit.
namespace bf::strike {

/// Beyond any distance on the field, plain or squared.
inline constexpr float kFar = 12345;

/// The opponents of a side, and the neutral buildings.
uint32_t TargetMask(bool isEnemy);
/// Whether this is the one collider of its owner that takes hits.
bool TakesHits(const Collider& collider);
/// The unit that a collider belongs to, unless it is underground.
Ref<BaseUnit> ExposedUnit(const Collider& collider);
/// A share of some damage, to a thousandth.
double Share(double damage, float share);

/// What an attacker has in reach. With a fortress, which takes the whole strike, nothing else is filled in.
struct Reach {
    Ref<Fortress> fortress;
    Ref<BaseUnit> unit;
    Ref<BaseNeutral> building;
    float unitDistance = kFar;
    float buildingDistance = kFar;

    bool BuildingIsNearer() const { return building && buildingDistance < unitDistance; }
};

enum class Fields { Own, Both };
/// The nearest unit and the nearest building; of equally near ones, the first.
Reach Scan(const physics::Colliders& colliders, const BaseUnit& attacker, Fields fields);
/// The building that the unit has chosen to attack, if any.
Ref<BaseNeutral> ChosenBuilding(const BaseUnit& attacker);
/// Damages that building; false when there is none.
bool HitChosenBuilding(const BaseUnit& attacker, double damage);

/// The hit box of a fortress in the area, behind whose front units are safe. The raid's boss shelters nobody.
Ref<UnitHitBox> ShelteringFront(const physics::Colliders& area);

/// Visits the fortress and the exposed units of an area. Outside the raid, a fortress in the area shelters those who
/// stand behind its front, as seen by a blow that travels left or right.
void ForEachVictim(const physics::Colliders& area, bool leftwards, const std::function<void(Fortress&)>& onFortress,
                   const std::function<void(BaseUnit&)>& onUnit);
/// Visits the buildings of an area that the side can damage.
void ForEachBuilding(const physics::Colliders& area, bool isEnemy, const std::function<void(BaseNeutral&)>& visit);
/// The living enemies around a point, each once, to which a hit on `first` can jump.
std::vector<Ref<BaseUnit>> JumpTargets(Vec2 center, float radius, Ref<BaseUnit> first);

/// The unit as a `Class` that holds the special choice, or null: `WithChoice<Wizard>(unit, 1)`.
template <class Class>
Class* WithChoice(BaseUnit* unit, int number) {
    auto* special = dynamic_cast<Class*>(unit);
    if (!special) return nullptr;
    const bool held[] = {special->isSpecialChoice_1, special->isSpecialChoice_2, special->isSpecialChoice_3};
    return held[number - 1] ? special : nullptr;
}

/// A shielder with his first special choice slows whoever has hit him.
void ApplyShielderDebuff(BaseUnit& attacker, BaseUnit& target);
/// A lancer with his second special choice gains from a kill.
void ApplyLancerKill(BaseUnit& attacker, const BaseUnit& target);
/// Counts a Freischutz's shot towards his burst, and gives the share of full damage that it deals; 1 for anyone else.
float CountBurstShot(BaseUnit& shooter, int& attackCount);
/// The width of a lancer's thrust and of his spear's path.
float LanceWidth();

}  // namespace bf::strike
