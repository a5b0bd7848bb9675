/*
 * Fights whole stages that have a neutral building on the map and checks what the building does
 * for the side that wins it. Each test takes the first stage in the table with the wanted
 * building, plays on a second at a time until the building falls or changes hands, then plays the
 * battle out and expects a victory.
 */
#include "battle/combat/gimmicks/BaseNeutral.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/BattleTest.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/FieldMapConfig.h"
#include "config/battle/GimmickConfig.h"

namespace bf {
namespace {

using Enums::GimmickType;

bool Has(const BattleConfig::Battle& battle, GimmickType type) {
    // Index 0 stands for a stage without a field map, as cell 0 below stands for an empty cell;
    // both are passed over before at(), which throws for a key the table lacks.
    if (battle.field_map_idx == 0) return false;
    for (const auto& row : FieldMapConfig::FieldMapDict.at(battle.field_map_idx).field_map_content) {
        for (const int cell : row) {
            if (cell != 0 && GimmickConfig::GimmickDict.at(cell).gimmick_type == type) return true;
        }
    }
    return false;
}

/// Chapter stages with a building between the armies, played by taps.
class NeutralBuildings : public BattleTest {
protected:
    void SetUp() override { StartAt({.chapter = 2, .stage = 20, .ownsEverything = true, .cardLevel = 9}); }

    void StartFirstStageWith(GimmickType type) {
        for (const auto& [index, battle] : BattleConfig::StageIndexDict) {
            if (Has(battle, type)) return StartBattle(battle.ToStage());
        }
        throw std::runtime_error("no stage has such a building");
    }

    bool PlayUntil(const std::function<bool()>& condition) {
        for (int second = 0; second < 300 && GameManager::IsPlaying() && !condition(); ++second) PlayBattle(1);
        // Asked once more after the loop, so a condition met in the last step or as the battle
        // ends still counts.
        return condition();
    }

    static GimmickManager& Field() { return *GimmickManager::Instance(); }
};

TEST_F(NeutralBuildings, AnArmoryFallsAndStrengthensOneSide) {
    StartFirstStageWith(GimmickType::Neutral_Armory);
    const Ref<BaseNeutral> armory = Field().neutral.at(0);
    ASSERT_TRUE(PlayUntil([&] { return !armory->IsActiveSelf(); }));
    // The armory may strengthen attack or HP, so the two percentages of the side that brought it
    // down are added up.
    const bool isPlayers = armory->enemyHp <= 0;
    EXPECT_GT(isPlayers ? Field().humanAttackBuffPercent + Field().humanHpBuffPercent
                        : Field().enemyAttackBuffPercent + Field().enemyHpBuffPercent,
              0);
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(Mode().IsVictory());
}

TEST_F(NeutralBuildings, ATowerIsTakenOnTheWayToVictory) {
    StartFirstStageWith(GimmickType::Neutral_Tower);
    const Ref<BaseNeutral> tower = Field().neutral.at(0);
    ASSERT_EQ(tower->organizationType, Enums::OrganizationType::Neutral);
    ASSERT_TRUE(PlayUntil([&] { return tower->organizationType == Enums::OrganizationType::Human; }));
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(Mode().IsVictory());
}

}  // namespace
}  // namespace bf
