#pragma once

#include "battle/combat/attacks/AttackModule.h"
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/fortress/TowerAttackModule.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "engine/physics/Collider.h"
#include "harness/GameTest.h"

namespace bf {

/// A real battle of stage 1-4 with nothing going on: no waves, choices, gimmicks or towers. Every unit that a test
/// places has 1000 HP and an attack of 100, and never hits critically.
class CombatTest : public GameTest {
protected:
    static constexpr float kHp = 1000;
    static constexpr float kAttack = 100;
    /// The middle of the lane.
    static constexpr float kY = 2.2f;

    // Unit ids
    static constexpr int kArcher = 2, kKnight = 3, kWizard = 5, kGiant = 6, kMusketeer = 7, kHawk = 9, kLancer = 12;
    static constexpr int kWolfRider = 13, kDestroyer = 21, kFreischutz = 30, kDragonFighter = 32;
    static constexpr int kGrunt = 1001, kSkeleton = 1002, kOrc = 1003, kBat = 1010, kToad = 1021, kFlytrap = 1023;

    void SetUp() override {
        StartAt({.chapter = 1, .stage = 3, .ownsEverything = true});
        ChoiceManager_AB::Instance()->OnChoiceLevelUp.Clear();
        StartBattle();
    }

    void StartBattle() {
        GameManager::Instance()->SetGameState(Enums::GameState::Main);
        GameManager::Instance()->SetGameState(Enums::GameState::Play);
        BrackenfellManager::Instance()->WaveMgr->StopWave();
        UnitManager::Instance()->Initialized();
        PathFindingManager::Instance()->PathSetting(0, 0);
        for (const auto& tower : scene::Root().GetAllInChildren<TowerAttackModule>()) tower->SetActive(false);
    }

    static Fortress& Mine() { return *GameModeManager::Instance()->CurrentModeController()->myFortress; }
    static Fortress& Theirs() { return *GameModeManager::Instance()->CurrentModeController()->enemyFortress; }

    /// A unit that goes about its business.
    template <class Class = BaseUnit>
    static Class& Place(int unitId, float x, float y = kY) {
        auto& unit = *UnitManager::Instance()->GetUnit(unitId, {x, y}, kHp, kAttack).As<Class>();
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

    static double Lost(const BaseUnit& unit) { return unit.stat->MaxHp - unit.stat->Hp.Value(); }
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
