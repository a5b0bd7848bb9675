#pragma once

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"

namespace bf {

/// A game test with short names for the battle's managers.
class BattleTest : public GameTest {
protected:
    BattleTest() = default;
    explicit BattleTest(DriverOptions options) : GameTest(std::move(options)) {}

    using Row = NewChoiceConfig_AB::ChoiceAll;
    using State = Enums::GameState;

    static Stage Normal(int chapter, int stage) { return {Enums::StageDifficulty::Normal, chapter, stage}; }
    static GameManager& Flow() { return *GameManager::Instance(); }
    static GameMode& Mode() { return *GameModeManager::Instance()->CurrentModeController(); }
    static ChoiceManager_AB& Choices() { return *ChoiceManager_AB::Instance(); }
    static MainBattleUIController& Hud() { return *MainBattleUIController::Instance(); }
    static UnitManager& Roster() { return *UnitManager::Instance(); }
    static bool IsPaused() { return BrackenfellManager::Instance()->isGamePause(); }

    /// The first choice of this type for a unit, or for a skill, that a card of level 0 is offered.
    static int ChoiceFor(int target, Enums::NewChoiceType type, int composition = NewChoiceConfig_AB::kUnitChoice,
                         Enums::ChoiceTier tier = Enums::ChoiceTier::Normal) {
        for (const auto& [id, row] : NewChoiceConfig_AB::ChoiceAllDict) {
            const bool isOfTier = row.choice_tier == tier || row.IsUnlock();
            if (row.require_unit_id == target && row.choice_type == type && row.composition == composition && isOfTier)
                return id;
        }
        throw std::runtime_error("there is no such choice");
    }
    static void UnlockUnit(int unitId) { Choices().GetChoice(ChoiceFor(unitId, Enums::NewChoiceType::Choice_Unlock)); }
    static void UnlockSkill(Enums::Skill skill) {
        Choices().GetChoice(
            ChoiceFor(static_cast<int>(skill), Enums::NewChoiceType::Choice_Unlock, NewChoiceConfig_AB::kSkillChoice));
    }

    void WaitForChoice() {
        WaitForPanel("ChoiceUIController_AB");
        Wait(1);
    }

    /// Starts the stage with its opening choice put aside, so that the test decides what is taken.
    void StartBare(const Stage& stage) {
        StartBattle(stage);
        WaitForChoice();
        ChoiceUIController_AB::Instance()->CloseUI();
        Wait(0.5);
    }
    /// A battle without waves or troops, of a player who owns everything, so that nothing happens but what the test
    /// does.
    void StartWithoutWaves() {
        StartAt({.chapter = 1, .stage = 8, .ownsEverything = true});
        StartBare(Normal(1, 2));
        BrackenfellManager::Instance()->WaveMgr->StopWave();
        Roster().ClearUnits(true);
    }

    /// The seconds of the game's unscaled time until the condition holds, waiting for it at most `patience` of them.
    double SecondsUntil(const std::function<bool()>& condition, double patience = 200) {
        const double start = Time::RealElapsed();
        EXPECT_TRUE(WaitUntil(condition, patience));
        return Time::RealElapsed() - start;
    }
};

}  // namespace bf
