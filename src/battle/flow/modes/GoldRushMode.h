#pragma once

#include "battle/flow/modes/DungeonMode.h"
#include "support/event/Event.h"

namespace bf {

/// The gold dungeon: two minutes to tear down a gold mine that nobody defends. It pays gold for the share destroyed.
class GoldRushMode : public DungeonMode {
public:
    static constexpr int kSeconds = 120;

    GoldRushMode();

    /// The seconds left, after each one has passed. Every battle starts without listeners.
    Event<float> OnUpdateTimer;

    RewardList GetReward() const override;
    void Surrend() override;
    void EndMode(bool isVictory) override;

private:
    void StartEnemy() override;
    Routine CountDown();

    RoutineHandle timer;
};

}  // namespace bf
