#pragma once

#include "battle/flow/modes/DungeonMode.h"

namespace bf {

/// The conqueror dungeon: a cannon fortress fires at the player's castle while waves defend it. It pays trait points
/// for the share destroyed.
class ConquerorMode : public DungeonMode {
public:
    ConquerorMode();

    RewardList GetReward() const override;

private:
    void StartEnemy() override;
};

}  // namespace bf
