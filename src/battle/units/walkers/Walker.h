#pragma once

#include <deque>

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// A figure that neither targets nor attacks, but crosses the field in equal legs with a rest after each. When it
/// arrives, its side has won. It belongs to the scene and is never pooled.
class Walker : public BaseUnit {
protected:
    struct Journey {
        Vec2 spawnPos;
        Vec2 start;
        Vec2 end;
        int legs = 1;
        /// Of one leg, and of one rest.
        float seconds = 1;
    };

    void SetOut(Enums::UnitType type, bool isEnemy, double hp, const Journey& journey);

    void OnFrame() override {}
    void OnPhysicsStep() override;
    void Death() override;

private:
    void Rest();
    void Advance();
    bool HasPassed(Vec2 waypoint) const;

    /// Those still ahead, nearest first.
    std::deque<Vec2> waypoints;
    Vec2 previousPosition;
    float moveSpeed = 0;
    float timer_onePart = 0;
    float standbyTimer = 0;
};

}  // namespace bf
