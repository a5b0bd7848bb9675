/*
 * Gives battle tests an empty stage and short ways to fill it: units placed along the lane,
 * choices taken, HP read and lives ended. Spawn takes a unit from the roster as its design row
 * makes it, while Dummy goes through the skirmish driver with HP of the caller's choosing.
 */
#pragma once

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "drive/Skirmish.h"
#include "engine/physics/Collider.h"
#include "harness/GameTest.h"

namespace bf {

/// The ids of the design data's units.
enum UnitIds {
    kHalfling = 1,
    kArcher = 2,
    kKnight = 3,
    kRider = 4,
    kWizard = 5,
    kGiant = 6,
    kGoblin = 8,
    kHawk = 9,
    kSamurai = 11,
    kLancer = 12,
    kSapper = 14,
    kShielder = 15,
    kGolem = 16,
    kMiniGolem = 17,
    kPriest = 18,
    kNinja = 20,
    kGuardian = 22,
    kBlacksmith = 23,
    kTemplePriest = 28,
    kFreischutz = 30,
    kKnightGoblin = 35,
    kGoldenKnight = 36,
    kGrunt = 1001,
    kSkeleton = 1002,
    kOrc = 1003,
    kOgre = 1006,
    kBat = 1010,
    kFlytrap = 1023,
    kSpider = 1025,
    kDiamondGolem = 1029,
    kVampireBat = 1030,
    kOrcChampion = 5003,
    kOgreKing = 10001,
    kFrostTroll = 10006,
};

/// A battle in which a test stages everything itself.
class SkirmishTest : public GameTest {
protected:
    using State = BaseUnit::State;

    void SetUp() override { skirmish::Start(*this); }

    static UnitManager& Roster() { return *UnitManager::Instance(); }
    static Fortress& EnemyFortress() { return *GameModeManager::Instance()->CurrentModeController()->enemyFortress; }
    /// A point on the middle line of the lane, or beside it.
    static Vec2 At(float x, float across = 0) { return {x, field::kLaneCenter.y + across}; }

    // The result is cast and dereferenced at once, so Class has to fit the unit behind the id;
    // BaseUnit fits them all.
    template <class Class = BaseUnit>
    static Class& Spawn(int unitId, Vec2 position) {
        return *Roster().GetUnit(unitId, position).As<Class>();
    }
    template <class Class = BaseUnit>
    static Class& Dummy(int unitId, Vec2 position, float hp = 10000) {
        return *skirmish::Dummy(unitId, position, hp).As<Class>();
    }
    static const auto& Take(int unitId, int specialChoice) {
        return skirmish::TakeSpecialChoice(unitId, specialChoice);
    }

    static double Hp(const BaseUnit& unit) { return unit.stat->Hp.Value(); }
    static double Lost(const BaseUnit& unit) { return unit.stat->MaxHp - Hp(unit); }
    // Calls BaseUnit's own SetDamage by name, past an override in the unit's class that might
    // parry or absorb the blow. HP is already 0, so 1 damage is enough, and the frame after it
    // lets the death take effect before the caller looks.
    void Kill(BaseUnit& unit) {
        unit.stat->Hp.SetValue(0);
        unit.BaseUnit::SetDamage(1.0);
        Frames(1);
    }
};

}  // namespace bf
