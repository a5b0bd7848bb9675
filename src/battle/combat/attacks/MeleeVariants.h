#pragma once

#include "battle/combat/attacks/MeleeAttackModule.h"

namespace bf {

class DragonFighter;

/// Knocks its target back and hits it where it lands; with special choices it executes, or makes the fallen explode.
class DragonFighterAttackModule : public MeleeAttackModule {
public:
    void Attack(Action onAttackEnd = {}) override;

private:
    void StrikeUnit(DragonFighter& fighter, BaseUnit& target);
    void LandBlow(DragonFighter& fighter, BaseUnit& target);
};

/// Bites ground targets only, and shooters before anyone else.
class FlytrapAttackModule : public MeleeAttackModule {
public:
    void Attack(Action onAttackEnd = {}) override;
};

/// The blow of giants and golems, which always splashes around its target.
class GiantAttackModule : public MeleeAttackModule {
public:
    void Attack(Action onAttackEnd = {}) override;
};

/// Strikes on every "attack" event of a clip, and leaves the critical roll to each hit.
class KnightGoblinAttackModule : public MeleeAttackModule {
public:
    void Attack(Action onAttackEnd = {}) override;
};

/// Thrusts through every ground unit and fortress in a long box ahead.
class LancerAttackModule : public MeleeAttackModule {
public:
    void Attack(Action onAttackEnd = {}) override;
};

}  // namespace bf
