/*
 * Runs a timed dungeon battle: felling the enemy fortress wins it, running out of time loses it,
 * and giving up stops the countdown before the dungeon's own handling.
 */
#include "battle/flow/modes/GoldRushMode.h"

#include "battle/combat/fortress/Fortress.h"
#include "config/dungeons/DungeonGoldConfig.h"

namespace bf {

GoldRushMode::GoldRushMode()
    : DungeonMode({.mode = Enums::GameMode::GoldRushMode,
                   .dungeon = Enums::Dungeon::GoldRush,
                   .nameKey = "text_dungeon_gold_name",
                   .landscape = 4,
                   .victoryXp = Enums::AccountXpType::GoldDungeon_Clear,
                   .defeatXp = Enums::AccountXpType::GoldDungeon_Failed,
                   .challenge = Enums::ChallengeClearType::GoldRushDungeonClear,
                   .rewardSource = "dungeon_gold_reward"}) {}

void GoldRushMode::StartEnemy() {
    enemyFortress->Initialized(true, DungeonGoldConfig::dungeonGoldDict.at(Level).goldmine_hp);
    enemyFortress->OnExplosionFortress.Set(this, [this] { EndMode(true); });
    OnUpdateTimer.Clear();
    timer.Stop();
    timer = StartRoutine(CountDown());
}

/// 00:00 shows for a whole second too.
Routine GoldRushMode::CountDown() {
    // With kSeconds at 120, listeners get 119 after the first second and 0 after the 120th; the
    // extra wait below puts the defeat at 121 seconds.
    for (int remainingTime = kSeconds - 1; remainingTime >= 0; --remainingTime) {
        co_await WaitSeconds(1);
        OnUpdateTimer(static_cast<float>(remainingTime));
    }
    co_await WaitSeconds(1);
    // Goes past this class's own EndMode, which would stop the very routine that is running here.
    DungeonMode::EndMode(false);
}

RewardList GoldRushMode::GetReward() const {
    return DungeonGoldConfig::GetReward(Level, static_cast<int>(enemyFortress->Hp.Value()));
}

void GoldRushMode::Surrend() {
    // Stopped first, so that the countdown cannot add a defeat to a battle already given up.
    timer.Stop();
    DungeonMode::Surrend();
}

void GoldRushMode::EndMode(bool isVictory) {
    timer.Stop();
    DungeonMode::EndMode(isVictory);
}

}  // namespace bf
