#pragma once

#include <vector>

#include "core/Enums.h"

namespace bf {

class BaseUnit;
class GoldGoblin;
class Hero;
class InjuredSoldier;
class Node;

// The templates of all who fight or walk on the field. Each builds its object hidden, from one row of a table: class,
// melee module, body and anchors.

/// The kinds that the roster keeps a pool of.
std::vector<Enums::UnitType> PooledUnitTypes();
BaseUnit& BuildUnit(Node& parent, Enums::UnitType type);
Hero& BuildHero(Node& parent, Enums::HeroType type);
/// The enemy's thief, or the player's injured soldier.
InjuredSoldier& BuildWalker(Node& parent, bool isThief);
GoldGoblin& BuildGoldGoblin(Node& parent);

}  // namespace bf
