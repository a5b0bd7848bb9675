#pragma once

#include "engine/scene/Node.h"

namespace bf {

class CannonFortress;
class Fortress;
class GoldMine;
class RaidBossFortress;

/// The fortresses of the battlefield, standing at the two ends of the lane. All are built hidden: a game mode shows
/// and initialises the two that it fights with.
struct CombatField {
    /// Also adds the managers of missiles, gimmicks and battle effects. `parent` stands at the world's origin.
    static CombatField Build(Node& parent);

    Ref<Fortress> myFortress;
    Ref<Fortress> enemyFortress;
    Ref<CannonFortress> cannonFortress;
    Ref<GoldMine> goldMine;
    Ref<RaidBossFortress> raidBoss;
};

}  // namespace bf
