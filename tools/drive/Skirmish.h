#pragma once

#include "config/battle/NewChoiceConfig_AB.h"
#include "support/math/Geometry.h"
#include "support/object/Ref.h"

namespace bf {

class BaseUnit;
class Driver;

/// A real battle in which nothing happens unless it is staged: no waves, choice popups, tower shots or champions, and
/// fortresses that outlast any test.
namespace skirmish {

/// Starts the game as a player who owns everything, and enters such a battle on a bare field.
void Start(Driver& driver);
/// Gives the running battle up and enters a new one.
void StartOver();

/// A unit that stands where it is put, does nothing and has this much HP.
Ref<BaseUnit> Dummy(int unitId, Vec2 position, float hp = 10000);
/// Takes the unit's special choice 1, 2 or 3, and gives its row.
const NewChoiceConfig_AB::ChoiceAll& TakeSpecialChoice(int unitId, int number);

}  // namespace skirmish
}  // namespace bf
