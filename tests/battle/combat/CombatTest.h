#pragma once

#include "battle/combat/attacks/AttackModule.h"
#include "battle/units/SkirmishTest.h"

namespace bf {

/// A staged battle whose units have 1000 HP and an attack of 100 before bonuses, and never hit critically.
class CombatTest : public SkirmishTest {
protected:
    static constexpr float kHp = 1000;
    static constexpr float kAttack = 100;
    /// The middle of the lane.
    static constexpr float kY = field::kLaneCenter.y;

    static constexpr int kMusketeer = 7, kWolfRider = 13, kDestroyer = 21, kDragonFighter = 32, kToad = 1021;

    static Fortress& MyFortress() { return *GameModeManager::Instance()->CurrentModeController()->myFortress; }

    /// A unit that goes about its business.
    template <class Class = BaseUnit>
    static Class& Place(int unitId, float x, float y = kY) {
        auto& unit = *Roster().GetUnit(unitId, {x, y}, kHp, kAttack).As<Class>();
        unit.stat->CriticalRate = 0;
        return unit;
    }

    /// A unit that stands still and does only what the test tells it to.
    template <class Class = BaseUnit>
    static Class& Pose(int unitId, float x, float y = kY) {
        auto& unit = Place<Class>(unitId, x, y);
        unit.SetEnabled(false);
        unit.circleColl->pushes = 0;
        unit.GetNode().SetPosition({x, y});
        return unit;
    }

    /// One strike, with time for a projectile to land.
    void Strike(BaseUnit& attacker, Vec2 aim = {}) {
        Frames(2);
        attacker.RealTargetPos = aim;
        attacker.attackModule->Attack();
        Wait(0.9);
    }

    using SkirmishTest::Lost;
    static double Lost(const Fortress& fortress) { return fortress.MaxHp - fortress.Hp.Value(); }

    /// Matches what the units have lost, in shares of the attacker's attack.
    static void ExpectShares(const BaseUnit& attacker,
                             std::initializer_list<std::pair<const BaseUnit*, double>> losses) {
        int index = 0;
        for (const auto& [unit, share] : losses) {
            EXPECT_NEAR(Lost(*unit), attacker.stat->AttackPower * share, 0.01) << "victim " << index++;
        }
    }
};

}  // namespace bf
