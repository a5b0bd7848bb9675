#pragma once

#include "battle/units/walkers/Walker.h"

namespace bf {

/// The walker of a special stage: the player's injured soldier, who limps left to safety, or the enemy's thief, who
/// makes off to the right. Build one with `BuildWalker`.
class InjuredSoldier : public Walker {
public:
    /// Shows it and sets it walking, to arrive after `totalTime` seconds.
    void Initialized(bool isEnemy, Vec2 spawnPos, Vec2 startPosition, Vec2 endPosition, double hp, float totalTime);

    void GetHealed(float amount, Ref<BaseUnit> healer = {}) override;
    void GetHealedByWorldTree(float amount, bool unscaledTime) override;

private:
    using Walker::Initialized;
};

}  // namespace bf
