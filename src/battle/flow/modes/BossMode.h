#pragma once

#include "battle/flow/modes/DungeonMode.h"

namespace bf {

class BaseUnit;

/// The boss dungeon: a boss marches out with recurring waves and calls more as it weakens. Its death wins, not the fall
/// of the fortress behind it. It pays hero pieces for the share of its HP that was taken.
class BossMode : public DungeonMode {
public:
    BossMode();

    /// Of the latest battle.
    Ref<BaseUnit> boss;

    /// Draws the rewarded heroes anew on every call.
    RewardList GetReward() const override;

private:
    void StartEnemy() override;
    void SummonBoss();
    void CallWavesAtThresholds(double hp);

    double prevHp = 0;
};

}  // namespace bf
