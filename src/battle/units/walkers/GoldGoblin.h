#pragma once

#include "battle/units/walkers/Walker.h"
#include "config/dungeons/DungeonGoldConfig.h"

namespace bf {

/// A walker for the gold dungeon, who carries its loot off to the right. Each share of his HP that is broken earns the
/// player a choice.
class GoldGoblin : public Walker {
public:
    void Initialized(int dungeonLevel, bool isEnemy, Vec2 spawnPos, Vec2 startPosition, Vec2 endPosition, double hp);
    /// Grants a choice and moves on to the next breakpoint.
    void BreakHp();
    void UpdateExpState();

    /// The damage since the last breakpoint, and the damage that the next one takes.
    Event<float, float> OnExpUpdate;
    double totalDamage = 0;
    float breakHp = 0;
    bool maxExp = false;

private:
    using Walker::Initialized;
    float HpAtBreakpoint() const;

    const DungeonGoldConfig::DungeonGold* config = nullptr;
    int breakHpIndex = 0;
    float previousBreakHp = 0;
};

}  // namespace bf
